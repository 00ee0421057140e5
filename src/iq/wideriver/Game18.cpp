/*
 * Sets up puzzle 18 through initLevel: three animals start on the right bank, a sheep on the
 * island and the wolf on the left.
 */
#include "iq/wideriver/Game18.h"

#include "app/SceneOf.h"


Game18* Game18::create() { return tw::createNode<Game18>(); }

tw::Scene* Game18::createScene() { return sceneWith(create()); }

bool Game18::init() {
    if (!GameScr::init()) return false;
    return initLevel(17, "gameLayer/help_18%s.png", 2,
                     {{Item17::kSnake, 1}, {Item17::kHyena, 1}, {Item17::kSheep, 1}, {Item17::kSheep, 0},
                      {Item17::kWolf, -1}},
                     false);
}
