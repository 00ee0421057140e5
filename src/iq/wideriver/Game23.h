#pragma once
// Puzzle 23 of chapter 1: the food-chain crossing with a snake, two sheep, a wolf, a tiger and a
// cabbage, with a bait cheese on the left bank.
#include "iq/wideriver/Game17.h"

class Game23 : public Game17 {
public:
    static Game23* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game23"; }

protected:
    GameScr* createAgain() override { return create(); }
};
