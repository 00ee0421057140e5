#pragma once
// A husband or a wife of the three-couples crossing.
#include "iq/Item.h"

class Item4 : public Item {
public:
    static constexpr int kFirstTag = 40;
    // a = 1..6: odd a is husband a / 2 + 1, even a is wife a / 2. Null for another a or a
    // missing picture.
    static Item4* create(GameScr* screen, int a);
    const char* className() const override { return "Item4"; }

    virtual bool getIsWife() { return isWife; }
    virtual void setIsWife(bool wife) { isWife = wife; }
    // A husband's rage: he stamps with his two frames and jumps at the point.
    void attack(tw::Vec2 target) override;

    bool isWife = false;
    // Names a husband's rage frames ("gameLayer/man<couple>_").
    int couple = 0;

private:
    bool initPerson(GameScr* screen, int a);
};
