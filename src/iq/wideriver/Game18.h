#pragma once
// Puzzle 18 of chapter 1: the food-chain crossing with a snake, a hyena, two sheep and a wolf
// spread over the three landings.
#include "iq/wideriver/Game17.h"

class Game18 : public Game17 {
public:
    static Game18* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game18"; }

protected:
    GameScr* createAgain() override { return create(); }
};
