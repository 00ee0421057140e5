#pragma once
// The frame of the two-landing river crossings (puzzles 1 to 4, 7, 11 and 12): riders on the
// right bank, a boat that takes them over and back, Go to cross, and the common ends. A crossing
// names its boat, its riders, its seats and its rules (checkWin); the rest is here.
#include "iq/crossings/Boat.h"
#include "iq/crossings/CrossingOn.h"

class RiverCrossing : public CrossingOn<Boat2> {
public:
    // Boat positions on the two banks are 350 apart, on either side of the middle of the screen.
    static constexpr float kMiddleX = 640;
    static constexpr float kCrossingWidth = 350;
    static constexpr float kCrossingSeconds = 2.0f;

    // Go: the boat crosses when mayCross() allows it; the riders land after crossingSeconds().
    bool processBTGo() override;
    // A rider in the boat takes a seat, one on a bank gives it up; then the rules are checked.
    void processWhenJumpFinish(tw::Node* item) override;
    void runEffectLoss() override;
    void runEffectWin() override;

    virtual void processWhenBoatGoBegan();
    void processWhenBoatGoFinish() { goReady = true; }

protected:
    enum class Ferry {
        kOneSeat,      // the plain one-seat boat, facing left
        kTwoSeats,     // the plain two-seat boat
        kMothersBoat,  // the mother's boat, drawn below the riders
    };
    // How the riders are left when the puzzle ends.
    struct EndLook {
        bool stopRiders;
        bool dimRiders;
        bool stopBoat;
    };

    // GameScr's set-up, the river and the help picture, then the boat at the right landing.
    bool initCrossing(int index, const char* helpPattern, tw::Vec2 helpAt, Ferry ferry);
    // A new rider on the right bank (null: its picture is missing).
    bool addRider(Item* rider);

    // A rider may move when it stands on the boat's side and, with every seat taken, is seated.
    bool mayBoard(Item* rider) override;
    bool mayCross() override { return !boat->empty(); }
    virtual float crossingSeconds() { return kCrossingSeconds; }
    // Every rider is out on the left bank.
    bool allAshoreLeft() const;
    // Called as the puzzle ends, before the shared win or loss effects.
    virtual void endLook(bool won);

    EndLook lookOnWin{true, true, false};
    EndLook lookOnLoss{true, true, false};
};
