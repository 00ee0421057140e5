#pragma once
// Sliding tiles on a board of 3 rows by 5 columns.
#include "block/BlockPuzzle.h"
#include "block/tranh/Tranh_ghep3x3.h"

class Tranh_ghep3x5 : public BlockPuzzle<Tranh_ghep3x5, Tranh_ghep3x3> {
public:
    const char* className() const override { return "Tranh_ghep3x5"; }
    bool init() override;
    bool IsFinishAchievement() override { return false; }
    void setPositionPiece(tw::Sprite* tile, int col, int row) override;
};
