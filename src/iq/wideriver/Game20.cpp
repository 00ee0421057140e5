/*
 * Sets up puzzle 20 through initLevel, with one tiger at each landing, a cabbage beside the
 * island's tiger and no bait.
 */
#include "iq/wideriver/Game20.h"

#include "app/SceneOf.h"


Game20* Game20::create() { return tw::createNode<Game20>(); }

tw::Scene* Game20::createScene() { return sceneWith(create()); }

bool Game20::init() {
    if (!GameScr::init()) return false;
    return initLevel(19, "gameLayer/help_20%s.png", 2,
                     {{Item17::kSheep, 1}, {Item17::kCabbage, 1}, {Item17::kTiger, 1}, {Item17::kTiger, 0},
                      {Item17::kCabbage, 0}, {Item17::kTiger, -1}},
                     false);
}
