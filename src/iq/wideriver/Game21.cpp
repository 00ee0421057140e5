/*
 * Sets up puzzle 21 through initLevel, with all five animals on the right bank.
 */
#include "iq/wideriver/Game21.h"

#include "app/SceneOf.h"


Game21* Game21::create() { return tw::createNode<Game21>(); }

tw::Scene* Game21::createScene() { return sceneWith(create()); }

bool Game21::init() {
    // initLevel does not run GameScr::init itself, so it has to come first.
    if (!GameScr::init()) return false;
    return initLevel(20, "gameLayer/help_21%s.png", 2,
                     {{Item17::kSnake, 1}, {Item17::kSheep, 1}, {Item17::kSheep, 1}, {Item17::kWolf, 1},
                      {Item17::kTiger, 1}},
                     false);
}
