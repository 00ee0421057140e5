/*
 * Supplies the pieces and the goal for the cutter puzzle; the base screen does the dragging and
 * pouring.
 */
#include "block/h2o/H2O_ext2_Scene.h"

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"

// The jugs hold 50 in all, and 41 fits only in the uncut jug of 44.
bool H2O_ext2_Scene::createPot() {
    setPathImageHelp(withLanguage("H2O_nor/help_ext2%s.png"));
    return addPieces({{H2O_CUTTER, {640, 640}, 0, 0},
                      {H2O_POT_2, {320, 200}, 16, 10},
                      {H2O_POT_1, {640, 200}, 10, 10},
                      {H2O_POT_4, {960, 200}, 44, 30}});
}

void H2O_ext2_Scene::checkWin() {
    for (H2O_nor_Pot* pot : pots) {
        if (pot->getVolume() == 41) {
            winSoon();
            return;
        }
    }
}
