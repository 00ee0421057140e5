#pragma once
// The men and money bags of the money crossing: each carries a value, and a man who steals shows
// the money he took.
#include "iq/Item.h"

class Item11 : public Item {
public:
    static constexpr int kFirstTag = 40;
    static constexpr int kMoneyTag = 1;
    static constexpr int kWorthTag = 2;  // the label above the piece with its value
    static constexpr float kWorthLetters = 26;
    // type 1..6: man 8, bag 8, man 3, bag 3, man 5, bag 5. Null for another type or a missing picture.
    static Item11* create(GameScr* screen, int type);
    const char* className() const override { return "Item11"; }

    virtual bool getIsHuman() { return isHuman; }
    virtual void setIsHuman(bool human) { isHuman = human; }
    virtual int getValue() { return value; }
    virtual void setValue(int v) { value = v; }
    // How much lower than a man the piece stands (on a bank and in the boat).
    virtual float getBunusHeight() { return bunusHeight; }

    // The theft: the man grins and holds up the money.
    void attack(tw::Vec2 target) override;

    bool isHuman = false;
    int value = 0;
    float bunusHeight = 0;

private:
    bool initPiece(GameScr* screen, int type);
};
