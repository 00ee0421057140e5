#pragma once
// Puzzle 21 of chapter 1: the food-chain crossing with a snake, two sheep, a wolf and a tiger.
#include "iq/wideriver/Game17.h"

class Game21 : public Game17 {
public:
    static Game21* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game21"; }

protected:
    GameScr* createAgain() override { return create(); }
};
