/*
 * Runs the inherited push-box game on its own pair of maps, after working out from stored values
 * whether a win would complete the achievement.
 */
#include "block/box/Box_normalHard.h"

#include "block/box/BoxMap.h"
#include "engine/platform/KeyValueStore.h"

bool Box_normalHard::init() {
    // Calls GMScene::init directly, since the parent's init would also open the parent's map.
    if (!GMScene::init()) return false;
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    achievementFlag = store->getIntegerForKey("DayHopThuongHard", 0) == 0 &&
                      store->getIntegerForKey("DayHopThuongMedium", 0) != 0 &&
                      store->getIntegerForKey("DayhopChamTuongEasy", 0) != 0 &&
                      store->getIntegerForKey("DayHopChamTuongMedium", 0) != 0;
    setPathImageAchievement("Box_normal/achi5.png");
    return initWithMap(boxmap::pickMap(kMap1, kMap2));
}

