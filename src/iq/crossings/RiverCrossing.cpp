/*
 * Builds a river screen around one boat and a second picture at the same landing, then drives each
 * trip. Go slides the boat while a timer on the screen waits out the same seconds, lands the
 * riders and marks Go as ready again. A finished jump updates the seats before the rules are
 * checked. Both endings set gameOver first, then settle the riders and boat through endLook, then
 * hand over to GameScr.
 */
#include "iq/crossings/RiverCrossing.h"

#include "engine/action/Actions.h"
#include "iq/crossings/MotherChildren.h"

namespace {
struct FerryLook {
    const char* otherPicture;
    int otherZ;
    int boatZ;
    bool flipped;
};
// Indexed by Ferry. The riders stand at z 4, between the boat's two pictures.
constexpr FerryLook kFerries[] = {
    {"gameLayer/thuyen1_1.png", 3, 5, true},
    {"gameLayer/thuyen2_1.png", 3, 5, false},
    {"gameLayer/thuyen2_2.png", 5, 3, false},
};
constexpr tw::Vec2 kRightLanding{830, 250};
}  // namespace

bool RiverCrossing::initCrossing(int index, const char* helpPattern, tw::Vec2 helpAt, Ferry ferry) {
    if (!GameScr::init()) return false;
    puzzleIndex = index;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture(helpPattern, helpAt)) return false;
    if (!initAutoDisPlayhelp()) return false;

    // The enum value is the table index, so kFerries must keep the order of Ferry. For
    // kMothersBoat, index 2, the boat is drawn at z 3, the riders at 4 and the other picture at 5.
    const FerryLook& look = kFerries[static_cast<int>(ferry)];
    tw::Sprite* other = tw::Sprite::create(look.otherPicture);
    if (!other) return false;
    other->setPosition(kRightLanding);
    other->setFlippedX(look.flipped);
    addChild(other, look.otherZ);
    switch (ferry) {
        case Ferry::kOneSeat: boat = Boat::create(other); break;
        case Ferry::kTwoSeats: boat = Boat2::create(other); break;
        case Ferry::kMothersBoat: boat = Boat12::create(other); break;
    }
    if (!boat) return false;
    boat->setPosition(kRightLanding);
    boat->setFlippedX(look.flipped);
    addChild(boat, look.boatZ);
    return true;
}

bool RiverCrossing::addRider(Item* rider) {
    if (!rider) return false;
    addChild(rider, 4);
    riders.push_back(rider);
    return true;
}

bool RiverCrossing::processBTGo() {
    if (!boatLeaves()) return false;
    const float seconds = crossingSeconds();
    // From 830, right of 640, the boat moves by -350 to 480; from 480 it moves by +350 back to
    // 830.
    const bool fromRight = boat->getPositionX() > kMiddleX;
    boat->runAction(tw::MoveBy::create(seconds, {fromRight ? -kCrossingWidth : kCrossingWidth, 0}));
    // Landing runs before Go is marked ready, so the rules are checked on the new bank before
    // another trip can be asked for.
    runAction(tw::Sequence::create(tw::DelayTime::create(seconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool RiverCrossing::mayBoard(Item* rider) {
    // The seated test lets a rider step out of a full boat, while one on the bank has to wait for
    // a seat.
    return !oppositeSides(boat->getStatus(), rider->getStatus()) && (!boat->full() || boat->seated(rider));
}

void RiverCrossing::processWhenJumpFinish(tw::Node* item) {
    boat->bookSeat(static_cast<Item*>(item));
    checkWin();
    itemReady = true;
}

void RiverCrossing::processWhenBoatGoBegan() {
    boat->land();
    checkWin();
}

bool RiverCrossing::allAshoreLeft() const {
    for (Item* p : riders)
        if (p->getStatus() != Item::kLeftBank) return false;
    return true;
}

void RiverCrossing::endLook(bool won) {
    const EndLook& look = won ? lookOnWin : lookOnLoss;
    if (look.stopBoat) boat->stopGMAllAction();
    for (Item* p : riders) {
        if (look.stopRiders) p->stopAllActions();
        if (look.dimRiders) p->setOpacity(170);
    }
}

void RiverCrossing::runEffectLoss() {
    gameOver = true;
    endLook(false);
    GameScr::runEffectLoss();
}

void RiverCrossing::runEffectWin() {
    gameOver = true;
    endLook(true);
    GameScr::runEffectWin();
}
