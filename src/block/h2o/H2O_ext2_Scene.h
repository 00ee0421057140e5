#pragma once
// Jugs 16 (holding 10), 10 (holding 10) and 44 (holding 30) and a cutter that halves one jug
// once, spilling what no longer fits: gather 41 in a jug.
#include "block/BlockPuzzle.h"
#include "block/h2o/H2O_nor_Sence.h"

class H2O_ext2_Scene : public BlockPuzzle<H2O_ext2_Scene, H2O_nor_Sence> {
public:
    const char* className() const override { return "H2O_ext2_Scene"; }
    bool createPot() override;
    void checkWin() override;
};
