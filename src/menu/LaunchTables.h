#pragma once
// Which screen each entry of the start screen opens. Puzzles and games that are not built yet
// open nothing.
#include "engine/scene/Scene.h"

namespace LaunchTables {
// The arcade menu's scene, or null while it does not exist.
tw::Scene* createArcadeMenu();
}  // namespace LaunchTables
