#pragma once
// The rotation puzzle on a 4 x 4 board with a 2 x 2 window.
#include "block/BlockPuzzle.h"
#include "block/rubik/Rubik3_3_Scene.h"

class Rubik2_2_Scene : public BlockPuzzle<Rubik2_2_Scene, Rubik3_3_Scene> {
public:
    // Fewer turns than this earn the (unshown) achievement.
    static constexpr int kAchievementTurns = 21;

    const char* className() const override { return "Rubik2_2_Scene"; }
    bool init() override;
    bool IsFinishAchievement() override { return moveCount < kAchievementTurns; }
    bool setPathHelpAndAchievement() override;
};
