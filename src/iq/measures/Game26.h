#pragma once
// Puzzle 26 of chapter 1: the hourglasses again, of 7 and 11 units, to measure exactly 24.
#include "iq/PuzzleScreen.h"
#include "iq/measures/Game25.h"

class Game26 : public PuzzleScreen<Game26, Game25> {
public:
    bool init() override;
    const char* className() const override { return "Game26"; }
};
