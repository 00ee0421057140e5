#pragma once
// Jugs 17, 13 and 19 start empty beside a fountain that fills a jug dropped on it and a drain
// that empties one: measure 5 in a jug.
#include "block/BlockPuzzle.h"
#include "block/h2o/H2O_nor_Sence.h"

class H2O_ext1_Scene : public BlockPuzzle<H2O_ext1_Scene, H2O_nor_Sence> {
public:
    const char* className() const override { return "H2O_ext1_Scene"; }
    bool IsFinishAchievement() override { return achievementFlag; }
    bool createPot() override;
    void checkWin() override;
    bool getAchievementFlag() const { return achievementFlag; }
};
