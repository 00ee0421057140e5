#pragma once
// Puzzle 4 of chapter 1: three couples cross in a two-seat boat. No wife may be on a side
// without her husband while another man is there.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/Couples.h"
#include "iq/crossings/RiverCrossing.h"

class Game4 : public PuzzleScreen<Game4, RiverCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game4"; }

    void checkWin() override;
    // The first person whose tag follows the husband's; null when there is none.
    Item4* findWifeFor(Item4* husband);

    std::vector<tw::RefPtr<Item4>> people;
};
