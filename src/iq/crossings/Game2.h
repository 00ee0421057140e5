#pragma once
// Puzzle 2 of chapter 1: three monks and three natives cross in a two-seat boat. Wherever monks
// are outnumbered by natives, the natives attack them.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/MonksNatives.h"
#include "iq/crossings/RiverCrossing.h"

class Game2 : public PuzzleScreen<Game2, RiverCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game2"; }

    void checkWin() override;

    // The three monks in creation order, then the three natives.
    std::vector<tw::RefPtr<Item>> passengers;

private:
    void attackOn(int side);
};
