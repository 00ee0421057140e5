/*
 * Starts the inherited sliding game on its single fixed map.
 */
#include "block/box/Box_wallMedium.h"

bool Box_wallMedium::init() {
    if (!GMScene::init()) return false;
    return initWithMap(kMap);
}

