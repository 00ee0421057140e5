/*
 * Sets up one food-chain crossing: init runs the base screen first, then passes the level's
 * number, help picture and six starting pieces to initLevel.
 */
#include "iq/wideriver/Game24.h"

#include "app/SceneOf.h"
#include "engine/base/Log.h"

Game24* Game24::create() { return tw::createNode<Game24>(); }

tw::Scene* Game24::createScene() { return sceneWith(create()); }

bool Game24::init() {
    if (!GameScr::init()) return false;
    return initLevel(23, "gameLayer/help_24%s.png", 15,
                     {{Item17::kSheep, 1}, {Item17::kSheep, 1}, {Item17::kWolf, 1}, {Item17::kWolf, 1},
                      {Item17::kSnake, 1}, {Item17::kSnake, 0}},
                     true);
}
