#pragma once
// The larger sliding-box map.
#include "block/box/Box_wallEasy.h"

class Box_wallMedium : public Box_wallEasy {
public:
    static constexpr const char* kMap = "Box_normal/boxwallMedium.tmx";

    const char* className() const override { return "Box_wallMedium"; }
    bool init() override;
    GMScene* createGMReset() override;
};
