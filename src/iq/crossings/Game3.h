#pragma once
// Puzzle 3 of chapter 1: five walkers of 1, 3, 6, 8 and 12 seconds cross in a two-seat boat. A
// crossing lasts as long as its slowest rider, and 30 seconds of crossing are all there is.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "iq/crossings/Boat.h"
#include "iq/GameScr.h"
#include "iq/crossings/Walkers.h"

class Game3 : public GameScr {
public:
    static constexpr int kTimeAllowed = 30;

    static Game3* create();
    bool init() override;
    const char* className() const override { return "Game3"; }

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
    // Counts `seconds` ticks of the crossing clock, one a second.
    void startScheduleUpdateTime(int seconds);
    void updateTime(float dt);

    Boat2* boat = nullptr;
    std::vector<tw::RefPtr<Item3>> walkers;
    int timeLeft = kTimeAllowed;
    int tripTicks = 0;
    tw::Label* timeLabel = nullptr;

private:
    void endOfPuzzle();
};
