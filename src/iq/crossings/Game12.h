#pragma once
// Puzzle 12 of chapter 1: a mother rows her five children, aged 6 to 10, across two at a time.
// Children a year apart fight on the side she is not on.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/GameScr.h"
#include "iq/crossings/MotherChildren.h"

class Game12 : public GameScr {
public:
    static Game12* create();
    bool init() override;
    const char* className() const override { return "Game12"; }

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

    Boat12* boat = nullptr;
    std::vector<tw::RefPtr<Item12>> children;  // aged 6 to 10

private:
    void stopChildren();
};
