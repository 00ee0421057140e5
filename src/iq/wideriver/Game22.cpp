/*
 * Sets up puzzle 22 through initLevel: four animals start on the right bank, the snake alone on
 * the island and a tiger on the left.
 */
#include "iq/wideriver/Game22.h"

#include "app/SceneOf.h"


Game22* Game22::create() { return tw::createNode<Game22>(); }

tw::Scene* Game22::createScene() { return sceneWith(create()); }

bool Game22::init() {
    if (!GameScr::init()) return false;
    return initLevel(21, "gameLayer/help_22%s.png", 2,
                     {{Item17::kCabbage, 1}, {Item17::kCabbage, 1}, {Item17::kSheep, 1}, {Item17::kTiger, 1},
                      {Item17::kSnake, 0}, {Item17::kTiger, -1}},
                     false);
}
