#pragma once
// Puzzle 24 of chapter 1: the food-chain crossing with two sheep, two wolves and two snakes, with a
// bait cheese on the left bank.
#include "iq/wideriver/Game17.h"

class Game24 : public Game17 {
public:
    static Game24* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game24"; }

protected:
    GameScr* createAgain() override { return create(); }
};
