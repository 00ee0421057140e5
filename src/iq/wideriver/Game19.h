#pragma once
// Puzzle 19 of chapter 1: the food-chain crossing with a cabbage, a sheep, two buffaloes and two
// tigers.
#include "iq/wideriver/Game17.h"

class Game19 : public Game17 {
public:
    static Game19* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game19"; }

protected:
    GameScr* createAgain() override { return create(); }
};
