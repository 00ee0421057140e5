#include "menu/LaunchTables.h"

namespace LaunchTables {
tw::Scene* createArcadeMenu() { return nullptr; }
}  // namespace LaunchTables
