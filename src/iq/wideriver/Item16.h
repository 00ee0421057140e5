#pragma once
// The people and the boat of the four couples on the wide river. A person's status is the
// landing where it stands (1 right bank, 0 island, -1 left bank); sitting in the boat leaves it
// unchanged and only sets isOnBoat. Only the boat's arrival moves a person to another landing.
#include "iq/crossings/Boat.h"
#include "iq/Item.h"

class Item16 : public Item {
public:
    // Person a, 1 to 8: odd a are the husbands, even a their wives (a wife's tag is her
    // husband's + 1). Null for any other a, or when the picture is missing.
    static Item16* create(GameScr* screen, int a);
    const char* className() const override { return "Item16"; }

    virtual bool getIsWife() { return isWife; }
    virtual void setIsWife(bool w) { isWife = w; }
    virtual tw::Vec2 getPosMidOnLand() { return posMidOnLand; }
    virtual void setPosMidOnLand(tw::Vec2 p) { posMidOnLand = p; }
    virtual bool getIsOnBoat() { return isOnBoat; }
    virtual void setIsOnBoat(bool b) { isOnBoat = b; }

    // A jealous husband jumps (in place, given his own position) with his two angry frames.
    void attack(tw::Vec2 target) override;
    void destroy() override {}
    void processJumping() override;

    bool isWife = false;
    tw::Vec2 posMidOnLand;
    bool isOnBoat = false;
    int coupleNumber = 0;

private:
    bool initPerson(GameScr* screen, int a);
};

// The two-seat boat that lies at one of three landings; its status is the landing.
class Boat16 : public Boat2 {
public:
    static Boat16* create(tw::Sprite* back);
    const char* className() const override { return "Boat16"; }

    virtual tw::Vec2 getPointRight() { return pointRight; }
    virtual void setPointRight(tw::Vec2 p) { pointRight = p; }
    virtual tw::Vec2 getPointLeft() { return pointLeft; }
    virtual void setPointLeft(tw::Vec2 p) { pointLeft = p; }
    virtual tw::Vec2 getPointMid() { return pointMid; }
    virtual void setPointMid(tw::Vec2 p) { pointMid = p; }

    // Where the boat lies at the landing of its status.
    tw::Vec2 getNextPoint();

    tw::Vec2 pointRight, pointLeft, pointMid;
};
