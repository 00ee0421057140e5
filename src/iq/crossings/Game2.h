#pragma once
// Puzzle 2 of chapter 1: three monks and three natives cross in a two-seat boat. Wherever monks
// are outnumbered by natives, the natives attack them.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/crossings/Boat.h"
#include "iq/GameScr.h"
#include "iq/crossings/MonksNatives.h"

class Game2 : public GameScr {
public:
    static Game2* create();
    bool init() override;
    const char* className() const override { return "Game2"; }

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

    Boat2* boat = nullptr;
    // The three monks in creation order, then the three natives.
    std::vector<tw::RefPtr<Item>> passengers;

private:
    void attackOn(int side);
};
