#pragma once
// Puzzle 4 of chapter 1: three couples cross in a two-seat boat. No wife may be on a side
// without her husband while another man is there.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/crossings/Boat.h"
#include "iq/crossings/Couples.h"
#include "iq/GameScr.h"

class Game4 : public GameScr {
public:
    static Game4* create();
    bool init() override;
    const char* className() const override { return "Game4"; }

    void resetGame() override;
    bool processBTGo() override;
    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    void disPlayGameOver() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    void checkWin();
    // The first person whose tag follows the husband's; null when there is none.
    Item4* findWifeFor(Item4* husband);
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();

    Boat2* boat = nullptr;
    std::vector<tw::RefPtr<Item4>> people;
};
