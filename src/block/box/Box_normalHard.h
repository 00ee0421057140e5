#pragma once
// The harder push-box maps; also the filler entries of the block table.
#include "block/BlockPuzzle.h"
#include "block/box/Box_normalMedium.h"

class Box_normalHard : public BlockPuzzle<Box_normalHard, Box_normalMedium> {
public:
    static constexpr const char* kMap1 = "Box_normal/boxnormalHard1.tmx";
    static constexpr const char* kMap2 = "Box_normal/boxnormalHard2.tmx";

    const char* className() const override { return "Box_normalHard"; }
    bool init() override;
    // True when this is the last of the four box puzzles still without stars.
    bool IsFinishAchievement() override { return achievementFlag; }

protected:
    bool achievementFlag = false;
};
