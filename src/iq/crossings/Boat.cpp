/*
 * Keeps a boat, its back picture and its riders moving as one, and tracks who sits where. Seats
 * are booked after a jump, a move given to runAction() reaches the riders seated at that moment,
 * and land() switches sides on arrival.
 */
#include "iq/crossings/Boat.h"

#include <new>

#include "engine/action/Action.h"
#include "iq/Item.h"

namespace {
// Seats are matched by tag, not by pointer, so the passengers of one crossing need distinct tags.
bool sameTag(Item* a, Item* b) { return a && a->getTag() == b->getTag(); }
}  // namespace

Boat2* Boat2::create(tw::Sprite* back) { return tw::createNodeWith<Boat2>(&Boat2::initBoat, back, kFrontPicture, 2); }
Boat* Boat::create(tw::Sprite* back) { return tw::createNodeWith<Boat>(&Boat::initBoat, back, kFrontPicture, 1); }

bool Boat2::initBoat(tw::Sprite* back, const char* front, int seats) {
    if (!initWithFile(front)) return false;  // the texture cache logged the picture
    backSprite = back;
    item1OnBoat = nullptr;
    item2OnBoat = nullptr;
    status = 1;
    seatCount = seats;
    return true;
}

bool Boat2::seated(Item* p) { return sameTag(getItem1OnBoat(), p) || sameTag(getItem2OnBoat(), p); }

// Freeing seat 1 does not move the rider of seat 2 up, so the next to board gets seat 1.
void Boat2::freeSeatOf(Item* p) {
    if (sameTag(getItem1OnBoat(), p)) setItem1OnBoat(nullptr);
    else if (sameTag(getItem2OnBoat(), p)) setItem2OnBoat(nullptr);
}

void Boat2::bookSeat(Item* p) {
    const int s = p->getStatus();
    if (s == Item::kInBoatRight || s == Item::kInBoatLeft) {
        if (seated(p)) return;
        if (!getItem1OnBoat()) setItem1OnBoat(p);
        else if (seatCount > 1 && !getItem2OnBoat()) setItem2OnBoat(p);
    } else if (s == Item::kRightBank || s == Item::kLeftBank) {
        freeSeatOf(p);
    }
}

// Each call flips the side, so call it once per crossing: 1 becomes -1, and a rider's next jump
// then leads to the left bank.
void Boat2::land() {
    const int side = getStatus() == Item::kInBoatLeft ? Item::kInBoatRight : Item::kInBoatLeft;
    setStatus(side);
    if (Item* a = getItem1OnBoat()) a->setStatus(side);
    if (Item* b = getItem2OnBoat()) b->setStatus(side);
}

tw::Action* Boat2::runAction(tw::Action* action) {
    if (!action) return nullptr;
    tw::Sprite::runAction(action);
    // Each node gets its own clone, since an action runs on one node.
    for (tw::Node* n : {static_cast<tw::Node*>(backSprite), static_cast<tw::Node*>(item1OnBoat),
                        static_cast<tw::Node*>(item2OnBoat)})
        if (n) n->runAction(action->clone());
    return action;
}

// Stopping a rider also drops a pending processWhenJumpFinish() call, which runs as an action on
// the rider.
void Boat2::stopGMAllAction() {
    stopAllActions();
    if (backSprite) backSprite->stopAllActions();
    if (item1OnBoat) item1OnBoat->stopAllActions();
    if (item2OnBoat) item2OnBoat->stopAllActions();
}
