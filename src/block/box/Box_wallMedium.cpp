#include "block/box/Box_wallMedium.h"

bool Box_wallMedium::init() {
    if (!GMScene::init()) return false;
    return initWithMap(kMap);
}

GMScene* Box_wallMedium::createGMReset() { return tw::createNode<Box_wallMedium>(); }
