#pragma once
// Puzzle 16 of chapter 1: four couples cross a wide river with an island in the middle, in a
// two-seat boat that moves one landing at a time and never empty. No wife may be at a landing
// with a man unless her own husband is there too.
#include <vector>

#include "iq/PuzzleScreen.h"
#include "iq/wideriver/Item16.h"
#include "iq/wideriver/WideRiver.h"

class Game16 : public PuzzleScreen<Game16, WideRiverCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game16"; }

    void checkWin() override;
    Item16* findWifeFor(Item16* man);
    // Both arrows stay bright while the boat is empty; at the island both may row.
    void updateStatusButton() override;

    std::vector<Item16*> passengers;

protected:
    // The boat never leaves empty.
    bool mayCross() override { return !boat->empty(); }
    // The rules hold after every jump too.
    void riderMoved() override { checkWin(); }
};
