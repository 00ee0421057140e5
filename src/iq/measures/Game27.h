#pragma once
// Puzzle 27 of chapter 1: with jugs of 6, 11 and 16 (the 16 full), leave exactly 8 in the 16 or
// the 11 in fourteen pours.
#include "iq/PuzzleScreen.h"
#include "iq/measures/Item27.h"
#include "iq/measures/Jugs.h"

class Game27 : public PuzzleScreen<Game27, JugsPuzzle> {
public:
    static constexpr int kPours = 14;
    static constexpr int kGoal = 8;

    bool init() override;
    const char* className() const override { return "Game27"; }

    // Only the two larger vessels count, wherever they stand.
    bool reachedGoal() override;
};
