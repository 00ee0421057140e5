/*
 * Sets up a fountain, a drain and three empty jugs, then checks the volumes after each finished
 * move. A jug holding 5 wins; one holding 10 earns the achievement.
 */
#include "block/h2o/H2O_ext1_Scene.h"

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"

bool H2O_ext1_Scene::createPot() {
    const std::string language = LibUserDefautl::getInstance()->getLanguage();
    setPathImageHelp(tw::formatString("H2O_nor/help_ext1%s.png", language.c_str()));
    setPathImageAchievement(tw::formatString("H2O_nor/achi_ext1%s.png", language.c_str()));
    achievementFlag = false;
    dragged = nullptr;
    return addPieces({{H2O_FOUNTAIN, {160, 90}, 0, 0},
                      {H2O_DRAIN, {1066.6666f, 90}, 0, 0},
                      {H2O_POT_2, {426.66666f, 200}, 17, 0},
                      {H2O_POT_1, {640, 200}, 13, 0},
                      {H2O_POT_3, {853.3333f, 200}, 19, 0}});
}

// The flag stays set once a jug has held 10, even if that water is poured away before the win.
void H2O_ext1_Scene::checkWin() {
    for (H2O_nor_Pot* pot : pots) {
        if (pot->getVolume() == 10) achievementFlag = true;
        if (pot->getVolume() == 5) winSoon();
    }
}
