#pragma once
// The screens the start screen opens besides the puzzles (whose tables are in
// LaunchTablesIQ.cpp and LaunchTablesBlock.cpp).
#include "engine/scene/Scene.h"

namespace LaunchTables {
// The arcade menu's scene.
tw::Scene* createArcadeMenu();
}  // namespace LaunchTables
