/*
 * Changes only the map of the sliding-box game: touches, sliding and the win test are all
 * inherited.
 */
#pragma once
// The larger sliding-box map.
#include "block/BlockPuzzle.h"
#include "block/box/Box_wallEasy.h"

class Box_wallMedium : public BlockPuzzle<Box_wallMedium, Box_wallEasy> {
public:
    static constexpr const char* kMap = "Box_normal/boxwallMedium.tmx";

    const char* className() const override { return "Box_wallMedium"; }
    bool init() override;
};
