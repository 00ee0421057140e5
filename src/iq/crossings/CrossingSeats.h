#pragma once
// Seat booking shared by the two-seat river crossings. Any boat with the two-seat interface
// (getItem1OnBoat ... setStatus) works: the plain two-seat boat and the mother's boat alike.

#include "engine/action/Actions.h"
#include "iq/Item.h"

namespace crossing {

// Boat positions on the two banks are 350 apart, on either side of the middle of the screen.
constexpr float kMiddleX = 640;
constexpr float kCrossingWidth = 350;
constexpr float kCrossingSeconds = 2.0f;

template <class B>
bool seated(B* boat, Item* p) {
    Item* a = boat->getItem1OnBoat();
    Item* b = boat->getItem2OnBoat();
    return (a && a->getTag() == p->getTag()) || (b && b->getTag() == p->getTag());
}

// A passenger may move when it stands on the boat's side and, with both seats taken, is one of
// the two seated.
template <class B>
bool mayMove(B* boat, Item* p) {
    if (oppositeSides(boat->getStatus(), p->getStatus())) return false;
    if (boat->getItem1OnBoat() && boat->getItem2OnBoat() && !seated(boat, p)) return false;
    return true;
}

template <class B>
void freeSeatOf(B* boat, Item* p) {
    if (Item* a = boat->getItem1OnBoat(); a && a->getTag() == p->getTag()) boat->setItem1OnBoat(nullptr);
    else if (Item* b = boat->getItem2OnBoat(); b && b->getTag() == p->getTag()) boat->setItem2OnBoat(nullptr);
}

// After a jump: a passenger now in the boat takes the first free seat, one back on a bank gives
// its seat up.
template <class B>
void bookSeat(B* boat, Item* p) {
    const int s = p->getStatus();
    if (s == Item::kInBoatRight || s == Item::kInBoatLeft) {
        if (seated(boat, p)) return;  // booked already: never hold two seats
        if (!boat->getItem1OnBoat()) boat->setItem1OnBoat(p);
        else if (!boat->getItem2OnBoat()) boat->setItem2OnBoat(p);
    } else if (s == Item::kRightBank || s == Item::kLeftBank) {
        freeSeatOf(boat, p);
    }
}

// The free seat's place: seat 1 at boat + first, seat 2 at boat + second; (0, 0) when full.
template <class B>
tw::Vec2 seatPlace(B* boat, tw::Vec2 first, tw::Vec2 second) {
    if (!boat) return {0, 0};
    if (!boat->getItem1OnBoat()) return boat->getPosition() + first;
    if (!boat->getItem2OnBoat()) return boat->getPosition() + second;
    return {0, 0};
}

// On arrival the boat and its riders change side.
template <class B>
void land(B* boat) {
    const int side = boat->getStatus() == Item::kInBoatLeft ? Item::kInBoatRight : Item::kInBoatLeft;
    boat->setStatus(side);
    if (Item* a = boat->getItem1OnBoat()) a->setStatus(side);
    if (Item* b = boat->getItem2OnBoat()) b->setStatus(side);
}

template <class B>
bool empty(B* boat) {
    return !boat->getItem1OnBoat() && !boat->getItem2OnBoat();
}

// The move that takes the boat to the other bank.
template <class B>
tw::MoveBy* crossingMove(B* boat, float seconds) {
    const bool fromRight = boat->getPositionX() > kMiddleX;
    return tw::MoveBy::create(seconds, {fromRight ? -kCrossingWidth : kCrossingWidth, 0});
}

}  // namespace crossing
