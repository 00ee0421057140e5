/*
 * Fits the rotation puzzle to a 4 x 4 board by replacing the setup step that the base init()
 * calls, and starts the turn count at zero.
 */
#include "block/rubik/Rubik2_2_Scene.h"

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"

bool Rubik2_2_Scene::init() {
    if (!Rubik3_3_Scene::init()) return false;
    moveCount = 0;
    return true;
}

bool Rubik2_2_Scene::setPathHelpAndAchievement() {
    const std::string language = LibUserDefautl::getInstance()->getLanguage();
    setPathImageHelp(tw::formatString("Rubik3_3/help2_2%s.png", language.c_str()));
    setPathImageAchievement(tw::formatString("Rubik3_3/achi2_2%s.png", language.c_str()));
    // Must precede createRubik(), which already uses the board size to collect the first window.
    boardSize = 4;
    return createRubik(4);
}
