#pragma once
// The animals and the boat of the food-chain crossings on the wide river. An animal's status is
// the landing where it stands (1 right bank, 0 island, -1 left bank); sitting in the boat only
// sets isOnBoat, and only the boat's arrival moves an animal to another landing.
#include "iq/Item.h"

class Item17 : public Item {
public:
    // The kinds of animal; any other kind looks like a cabbage and eats nothing.
    static constexpr int kWolf = 1, kSheep = 2, kCabbage = 3, kSnake = 4, kHyena = 5, kCheese = 6, kTiger = 7,
                         kBuffalo = 8;

    // Null when the kind's picture is missing.
    static Item17* create(GameScr* screen, int kind);
    const char* className() const override { return "Item17"; }

    // The eater's leap onto its prey.
    void attack(tw::Vec2 target) override;
    // Buzzes and shrinks away; it stays at its landing, marked eaten.
    void destroy() override;
    void processJumping() override;

    // A glide to the cheese and back.
    virtual void attackPhomat(tw::Vec2 target);
    virtual tw::Vec2 getPosMidOnLand() { return posMidOnLand; }
    virtual void setPosMidOnLand(tw::Vec2 p) { posMidOnLand = p; }
    virtual bool getIsOnBoat() { return isOnBoat; }
    virtual void setIsOnBoat(bool b) { isOnBoat = b; }
    virtual int getTypeAnimal() { return typeAnimal; }
    virtual void setTypeAnimal(int k) { typeAnimal = k; }
    virtual bool getIsDestroy() { return isDestroy; }
    virtual void setIsDestroy(bool d) { isDestroy = d; }

    tw::Vec2 posMidOnLand;
    bool isOnBoat = false;
    int typeAnimal = 0;
    bool isDestroy = false;

private:
    bool initAnimal(GameScr* screen, int kind);
};

// A two-seat boat that lies at one of three landings (its status) and may cross empty. Whatever
// action it is given also runs on its back picture and its seated animals.
class Boat17 : public tw::Sprite {
public:
    static constexpr const char* kFrontPicture = "gameLayer/g17_thuyen_2.png";

    static Boat17* create(tw::Sprite* back);
    const char* className() const override { return "Boat17"; }

    virtual bool initBoat(tw::Sprite* back);
    virtual tw::Vec2 getPointRight() { return pointRight; }
    virtual void setPointRight(tw::Vec2 p) { pointRight = p; }
    virtual tw::Vec2 getPointLeft() { return pointLeft; }
    virtual void setPointLeft(tw::Vec2 p) { pointLeft = p; }
    virtual tw::Vec2 getPointMid() { return pointMid; }
    virtual void setPointMid(tw::Vec2 p) { pointMid = p; }
    virtual Item* getItem1OnBoat() { return item1OnBoat; }
    virtual void setItem1OnBoat(Item* item) { item1OnBoat = item; }
    virtual Item* getItem2OnBoat() { return item2OnBoat; }
    virtual void setItem2OnBoat(Item* item) { item2OnBoat = item; }
    virtual int getStatus() { return status; }
    virtual void setStatus(int s) { status = s; }

    tw::Action* runAction(tw::Action* action) override;
    // Where the boat lies at the landing of its status.
    tw::Vec2 getNextPoint();
    void stopGMAllAction();

    tw::Vec2 pointRight, pointLeft, pointMid;
    tw::Sprite* backSprite = nullptr;
    Item* item1OnBoat = nullptr;
    Item* item2OnBoat = nullptr;
    int status = 1;
};
