#pragma once
// The five children and the mother's boat of the mother-and-children crossing. Children a year
// apart fight when the mother is not on their side.
#include "engine/action/Actions.h"
#include "engine/base/Ref.h"
#include "iq/Item.h"

class Item12 : public Item {
public:
    static constexpr int kFirstTag = 40;
    static constexpr int kFightTag = 1;
    // i = 1..5: the children aged 6 to 10. Null for another i or a missing picture.
    static Item12* create(GameScr* screen, int i);
    const char* className() const override { return "Item12"; }

    virtual int getValue() { return value; }
    virtual void setValue(int age) { value = age; }
    // The fight: the child scowls and a dust cloud whirls over it.
    void attack(tw::Vec2 target) override;
    // Two different children on one side whose ages differ by at most one.
    bool isWillWar(Item12* other);

    int value = 0;  // the age
    float heightOffset = 0;
    tw::RefPtr<tw::Animate> fight;

private:
    bool initChild(GameScr* screen, int i);
};

// The mother's two-seat boat: she rows it, so it may cross with no child aboard. The picture
// given to create is the one drawn above the children.
class Boat12 : public tw::Sprite {
public:
    static constexpr const char* kPicture = "gameLayer/thuyen2_1.png";
    static constexpr const char* kMother = "gameLayer/woman1.png";

    static Boat12* create(tw::Sprite* front);
    const char* className() const override { return "Boat12"; }

    virtual Item* getItem1OnBoat() { return item1OnBoat; }
    virtual void setItem1OnBoat(Item* item) { item1OnBoat = item; }
    virtual Item* getItem2OnBoat() { return item2OnBoat; }
    virtual void setItem2OnBoat(Item* item) { item2OnBoat = item; }
    virtual int getStatus() { return status; }
    virtual void setStatus(int s) { status = s; }

    // Runs the action on the boat and a clone on the other picture and each seated child.
    tw::Action* runAction(tw::Action* action) override;
    void stopGMAllAction();

    tw::Sprite* backSprite = nullptr;
    Item* item1OnBoat = nullptr;
    Item* item2OnBoat = nullptr;
    int status = 1;

private:
    bool initBoat(tw::Sprite* front);
};
