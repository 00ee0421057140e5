#pragma once
// The boats of the river crossings. A boat is its front picture (drawn above the passengers),
// a back picture the puzzle creates (drawn below them) and its seated passengers: whatever action
// the boat is given runs on all of them, so they cross together.
#include "engine/scene/Sprite.h"

class Item;

// One seat.
class Boat : public tw::Sprite {
public:
    static constexpr const char* kFrontPicture = "gameLayer/thuyen1_2.png";

    // Null when the front picture is missing.
    static Boat* create(tw::Sprite* back);
    const char* className() const override { return "Boat"; }

    virtual Item* getItemOnBoat() { return itemOnBoat; }
    virtual void setItemOnBoat(Item* item) { itemOnBoat = item; }
    virtual int getStatus() { return status; }
    virtual void setStatus(int s) { status = s; }

    // Runs the action on the boat, and a clone of it on the back picture and the seated passenger.
    tw::Action* runAction(tw::Action* action) override;
    void stopGMAllAction();

    tw::Sprite* backSprite = nullptr;
    Item* itemOnBoat = nullptr;
    int status = 1;

private:
    bool initBoat(tw::Sprite* back);
};

// Two seats; item1 is served before item2.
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

    tw::Action* runAction(tw::Action* action) override;
    void stopGMAllAction();

    tw::Sprite* backSprite = nullptr;
    Item* item1OnBoat = nullptr;
    Item* item2OnBoat = nullptr;
    int status = 1;

protected:
    bool initBoat(tw::Sprite* back, const char* front);
};
