#pragma once
// Puzzle 3 of chapter 1: five walkers of 1, 3, 6, 8 and 12 seconds cross in a two-seat boat. A
// crossing lasts as long as its slowest rider, and 30 seconds of crossing are all there is.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/RiverCrossing.h"
#include "iq/crossings/Walkers.h"

class Game3 : public PuzzleScreen<Game3, RiverCrossing> {
public:
    static constexpr int kTimeAllowed = 30;

    bool init() override;
    const char* className() const override { return "Game3"; }

    // The crossing also starts the clock.
    bool processBTGo() override;
    // A walker back on a bank turns to face its way.
    void processWhenJumpFinish(tw::Node* item) override;
    void checkWin() override;
    // The crossing's last tick is counted before the riders land.
    void processWhenBoatGoBegan() override;
    // Counts `seconds` ticks of the crossing clock, one a second.
    void startScheduleUpdateTime(int seconds);
    void updateTime(float dt);

    std::vector<tw::RefPtr<Item3>> walkers;
    int timeLeft = kTimeAllowed;
    int tripTicks = 0;
    tw::Label* timeLabel = nullptr;

protected:
    // The slowest rider's time.
    float crossingSeconds() override;
    void endLook(bool won) override;
};
