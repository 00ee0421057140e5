#pragma once
// Puzzle 32 of chapter 1: the same peg solitaire on the 37-hole board (a 7 x 7 square without
// three holes at each corner), with the third hole of the lowest row empty.
#include "iq/PuzzleScreen.h"
#include "iq/timed/Game31.h"

class Game32 : public PuzzleScreen<Game32, Game31> {
public:
    Game32();
    bool init() override;
    const char* className() const override { return "Game32"; }

    bool initPosBox() override;
    // The shared win alone: the screen waits on the win panel, and Next goes on.
    void runEffectWin() override;
};
