/*
 * Sets up puzzle 19 through initLevel, with every animal on the right bank.
 */
#include "iq/wideriver/Game19.h"

#include "app/SceneOf.h"


Game19* Game19::create() { return tw::createNode<Game19>(); }

tw::Scene* Game19::createScene() { return sceneWith(create()); }

bool Game19::init() {
    if (!GameScr::init()) return false;
    // Two tigers do not outnumber two buffaloes, so no buffalo is eaten while all four share a
    // landing.
    return initLevel(18, "gameLayer/help_19%s.png", 2,
                     {{Item17::kCabbage, 1}, {Item17::kBuffalo, 1}, {Item17::kSheep, 1}, {Item17::kTiger, 1},
                      {Item17::kBuffalo, 1}, {Item17::kTiger, 1}},
                     false);
}
