#pragma once
// Puzzle 12 of chapter 1: a mother rows her five children, aged 6 to 10, across two at a time.
// Children a year apart fight on the side she is not on.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/MotherChildren.h"
#include "iq/crossings/RiverCrossing.h"

class Game12 : public PuzzleScreen<Game12, RiverCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game12"; }

    void checkWin() override;

    std::vector<tw::RefPtr<Item12>> children;  // aged 6 to 10

protected:
    // The mother rows: the boat crosses with or without children.
    bool mayCross() override { return true; }
};
