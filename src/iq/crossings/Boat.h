#pragma once
// The boats of the two-landing river crossings. A boat is its front picture, a second picture
// the crossing creates (drawn on the other side of the riders) and its seats: whatever action the
// boat is given runs on all of them, so they cross together.
#include "engine/scene/Sprite.h"

class Item;

// Two seats; item1 is served before item2. The one-seat boat and the mother's boat are this boat
// with other pictures and, for the first, one seat.
class Boat2 : public tw::Sprite {
public:
    static constexpr const char* kFrontPicture = "gameLayer/thuyen2_2.png";

    static Boat2* create(tw::Sprite* back);
    const char* className() const override { return "Boat2"; }

    virtual Item* getItem1OnBoat() { return item1OnBoat; }
    virtual void setItem1OnBoat(Item* item) { item1OnBoat = item; }
    virtual Item* getItem2OnBoat() { return item2OnBoat; }
    virtual void setItem2OnBoat(Item* item) { item2OnBoat = item; }
    virtual int getStatus() { return status; }
    virtual void setStatus(int s) { status = s; }

    // --- the seats --------------------------------------------------------------------------
    bool seated(Item* p);
    bool empty() { return !item1OnBoat && !item2OnBoat; }
    bool full() { return item1OnBoat && (seatCount == 1 || item2OnBoat); }
    // After a jump: a rider now in the boat takes the first free seat (never a second one), one
    // back on a bank gives its seat up.
    void bookSeat(Item* p);
    void freeSeatOf(Item* p);
    // On arrival the boat and its riders change side.
    void land();

    // Runs the action on the boat, and a clone of it on the other picture and each rider.
    tw::Action* runAction(tw::Action* action) override;
    void stopGMAllAction();

    tw::Sprite* backSprite = nullptr;
    Item* item1OnBoat = nullptr;
    Item* item2OnBoat = nullptr;
    int status = 1;

    bool initBoat(tw::Sprite* back, const char* front, int seats);

protected:
    int seatCount = 2;
};

// One seat.
class Boat : public Boat2 {
public:
    static constexpr const char* kFrontPicture = "gameLayer/thuyen1_2.png";

    // Null when the front picture is missing.
    static Boat* create(tw::Sprite* back);
    const char* className() const override { return "Boat"; }

    Item* getItemOnBoat() { return getItem1OnBoat(); }
    void setItemOnBoat(Item* item) { setItem1OnBoat(item); }
};
