/*
 * Sets up puzzle 23 through initLevel, with the cabbage alone on the island.
 */
#include "iq/wideriver/Game23.h"

#include "app/SceneOf.h"


Game23* Game23::create() { return tw::createNode<Game23>(); }

tw::Scene* Game23::createScene() { return sceneWith(create()); }

bool Game23::init() {
    if (!GameScr::init()) return false;
    // The final true lays the bait cheese on the left bank, and the help picture is shown at 15.
    return initLevel(22, "gameLayer/help_23%s.png", 15,
                     {{Item17::kSnake, 1}, {Item17::kSheep, 1}, {Item17::kSheep, 1}, {Item17::kWolf, 1},
                      {Item17::kTiger, 1}, {Item17::kCabbage, 0}},
                     true);
}
