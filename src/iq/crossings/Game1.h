#pragma once
// Puzzle 1 of chapter 1: a wolf, a sheep and a cabbage cross the river in a one-seat boat. Left
// alone on a bank, the wolf eats the sheep and the sheep eats the cabbage.
#include "iq/crossings/Boat.h"
#include "iq/GameScr.h"
#include "iq/crossings/WolfSheepCabbage.h"

class Game1 : public GameScr {
public:
    static Game1* create();
    // The puzzle in a scene of its own.
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game1"; }

    void resetGame() override;
    bool processBTGo() override;
    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    void disPlayGameOver() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    void checkWin();
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();

    Wolf* wolf = nullptr;
    Sheep* sheep = nullptr;
    Cabbage* cabbage = nullptr;
    Boat* boat = nullptr;
};
