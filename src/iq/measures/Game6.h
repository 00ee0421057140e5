#pragma once
// Puzzle 6 of chapter 1: with jugs of 3, 5 and 8 (the 8 full), measure exactly 4 in ten pours.
#include "iq/PuzzleScreen.h"
#include "iq/measures/Jugs.h"

class Game6 : public PuzzleScreen<Game6, JugsPuzzle> {
public:
    static constexpr int kPours = 10;
    static constexpr int kGoal = 4;

    bool init() override;
    const char* className() const override { return "Game6"; }

    // A vessel in either slot holding the goal wins.
    bool reachedGoal() override;
};
