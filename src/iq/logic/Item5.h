#pragma once
// A frog of the seven-stakes puzzle. It never changes colour or direction: status -3 moves
// toward higher stakes, 3 toward lower ones; Item's jump carries it to the stake the puzzle names.
#include "iq/Item.h"

class Item5 : public Item {
public:
    static constexpr int kForward = -3;   // toward higher stake indexes
    static constexpr int kBackward = 3;   // toward lower ones

    // n = 0 .. 5; null (logged by the texture cache) when the picture is missing.
    static Item5* create(GameScr* owner, int n);
    using Item::init;
    bool init(GameScr* owner, int n);
    const char* className() const override { return "Item5"; }

    void attack(tw::Vec2) override {}
    void destroy() override {}

    virtual int getIndex() { return index; }
    virtual void setIndex(int i) { index = i; }
    virtual bool getIsFinish() { return isFinish; }
    virtual void setIsFinish(bool on) { isFinish = on; }

    int index = 0;
    bool isFinish = false;
};
