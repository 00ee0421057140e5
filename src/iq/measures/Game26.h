#pragma once
// Puzzle 26 of chapter 1: the hourglasses again, of 7 and 11 units, to measure exactly 24.
#include "iq/measures/Game25.h"

class Game26 : public Game25 {
public:
    static Game26* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game26"; }

    void resetGame() override;
};
