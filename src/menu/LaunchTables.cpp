/*
 * Builds the arcade menu's scene by forwarding to MiniMainmenu.
 */
#include "menu/LaunchTables.h"

#include "arcade/MiniMainmenu.h"

namespace LaunchTables {
tw::Scene* createArcadeMenu() { return MiniMainmenu::createScene(); }
}  // namespace LaunchTables
