#pragma once
// What the two kinds of river crossing share, whatever their boat: the riders, the seats'
// places on the boat, the gate a rider's jump and the boat's leaving pass, and a broken rule's
// loss shown a moment later. RiverCrossing (two landings) and WideRiverCrossing (three) build
// on it with their own boat.
#include <vector>

#include "iq/GameScr.h"
#include "iq/Item.h"

template <class BoatT>
class CrossingOn : public GameScr {
public:
    // A broken rule shows its loss this much later, so the player sees what happened.
    static constexpr float kLossDelay = 1.0f;

    // A rider may jump while the puzzle runs and nothing moves, when mayBoard() lets it.
    bool checkFocusForItem(Item* item) override {
        if (gameOver || !goReady || !itemReady || !item || !mayBoard(item)) return false;
        itemReady = false;
        return true;
    }
    // The free seat's place; (0, 0) when the boat is full.
    tw::Vec2 getPostionBoat() override {
        if (!boat) return {0, 0};
        if (!boat->getItem1OnBoat()) return boat->getPosition() + seatOffsets[0];
        if (!boat->full()) return boat->getPosition() + seatOffsets[1];
        return {0, 0};
    }
    // The rules, after every move that can break them.
    virtual void checkWin() = 0;

    BoatT* boat = nullptr;

protected:
    // Whether the rider may jump now (into the boat or out of it), the gate aside.
    virtual bool mayBoard(Item* rider) = 0;
    // Whether the boat may leave now.
    virtual bool mayCross() = 0;
    // Go's gate and mayCross(): true when the boat leaves now. When it may not, Go stays ready.
    bool boatLeaves() {
        if (!GameScr::processBTGo()) return false;
        if (mayCross()) return true;
        goReady = true;
        return false;
    }
    // The puzzle is lost; the loss shows kLossDelay later.
    void loseSoon() {
        gameOver = true;
        resultAfter(kLossDelay, [this] { disPlayGameOver(); });
    }

    // Stopped and dimmed as the puzzle ends.
    std::vector<Item*> riders;
    // Where seats 1 and 2 are, from the boat's position.
    tw::Vec2 seatOffsets[2] = {{-30, 30}, {30, 30}};
};
