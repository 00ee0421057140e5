#pragma once
// Puzzle 22 of chapter 1: the food-chain crossing with two cabbages, a sheep, a snake and two
// tigers spread over the three landings.
#include "iq/wideriver/Game17.h"

class Game22 : public Game17 {
public:
    static Game22* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game22"; }

protected:
    GameScr* createAgain() override { return create(); }
};
