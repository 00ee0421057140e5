#pragma once
// The pieces and the one-seat boat of the poisoned-cheese crossing. Landings: 1 the right bank,
// 0 the island, -1 the left bank; a piece's status is the landing it stands at, and isOnBoat
// says that it sits in the boat there.
#include "engine/scene/Sprite.h"
#include "iq/Item.h"

class Item29 : public Item {
public:
    enum Kind { kWolf = 1, kSheep = 2, kCabbage = 3, kSnake = 4, kHyena = 5, kCheese = 6, kTiger = 7, kBuffalo = 8,
                kPoisonedCheese = 9 };
    static constexpr float kJumpHeight = 150;

    // Null when the picture is missing. A kind outside 1 .. 9 looks like a cabbage and eats nothing.
    static Item29* create(GameScr* screen, int kind);
    const char* className() const override { return "Item29"; }

    // Leaps onto the prey.
    void attack(tw::Vec2 target) override;
    // Glides to the cheese and back.
    virtual void attackPhomat(tw::Vec2 target);
    virtual tw::Vec2 getPosMidOnLand() { return posMidOnLand; }
    virtual void setPosMidOnLand(tw::Vec2 p) { posMidOnLand = p; }
    virtual bool getIsOnBoat() { return isOnBoat; }
    virtual void setIsOnBoat(bool on) { isOnBoat = on; }
    virtual int getTypeAnimal() { return typeAnimal; }
    virtual void setTypeAnimal(int k) { typeAnimal = k; }
    virtual bool getIsDestroy() { return isDestroy; }
    virtual void setIsDestroy(bool on) { isDestroy = on; }

    // Bursts and shrinks away; it stays at its landing, marked eaten.
    void destroy() override;
    // Into the free seat, or back to its place on the landing; the landing never changes here.
    void processJumping() override;

    tw::Vec2 posMidOnLand;
    bool isOnBoat = false;
    int typeAnimal = 0;
    bool isDestroy = false;

private:
    bool initPiece(GameScr* screen, int kind);
};

class Boat29 : public tw::Sprite {
public:
    static constexpr const char* kFrontPicture = "gameLayer/thuyen1_2.png";

    static Boat29* create(tw::Sprite* back);
    const char* className() const override { return "Boat29"; }

    virtual bool initBoat(tw::Sprite* back);
    virtual tw::Vec2 getPointRight() { return pointRight; }
    virtual void setPointRight(tw::Vec2 p) { pointRight = p; }
    virtual tw::Vec2 getPointLeft() { return pointLeft; }
    virtual void setPointLeft(tw::Vec2 p) { pointLeft = p; }
    virtual tw::Vec2 getPointMid() { return pointMid; }
    virtual void setPointMid(tw::Vec2 p) { pointMid = p; }
    virtual Item* getItemOnBoat() { return itemOnBoat; }
    virtual void setItemOnBoat(Item* item) { itemOnBoat = item; }
    virtual int getStatus() { return status; }
    virtual void setStatus(int s) { status = s; }

    // The boat, its back picture and its passenger move together.
    tw::Action* runAction(tw::Action* action) override;
    // Where the boat lies at its landing.
    tw::Vec2 getNextPoint();
    void stopGMAllAction();

    tw::Vec2 pointRight;
    tw::Vec2 pointLeft;
    tw::Vec2 pointMid;
    tw::Sprite* backSprite = nullptr;
    Item* itemOnBoat = nullptr;
    int status = 1;
};
