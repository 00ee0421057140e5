#pragma once
// Puzzle 20 of chapter 1: the food-chain crossing with a sheep, two cabbages and three tigers
// spread over the three landings.
#include "iq/wideriver/Game17.h"

class Game20 : public Game17 {
public:
    static Game20* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game20"; }

protected:
    GameScr* createAgain() override { return create(); }
};
