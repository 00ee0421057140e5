#pragma once
// The five children and the mother's boat of the mother-and-children crossing. Children a year
// apart fight when the mother is not on their side.
#include "engine/action/Actions.h"
#include "engine/base/Ref.h"
#include "iq/Item.h"
#include "iq/crossings/Boat.h"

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
class Boat12 : public Boat2 {
public:
    static constexpr const char* kPicture = "gameLayer/thuyen2_1.png";
    static constexpr const char* kMother = "gameLayer/woman1.png";

    static Boat12* create(tw::Sprite* front);
    const char* className() const override { return "Boat12"; }

private:
    bool initMothersBoat(tw::Sprite* front);
};
