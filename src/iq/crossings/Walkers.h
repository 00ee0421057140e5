#pragma once
// A walker of the thirty-second crossing: its crossing time rides with it.
#include "iq/Item.h"

class Item3 : public Item {
public:
    static constexpr int kFirstTag = 20;
    static constexpr int kTimeTag = 1;  // the child label showing the time
    // t = 1..5: the walkers of 1, 3, 6, 8 and 12 seconds. Null for another t or a missing picture.
    static Item3* create(GameScr* screen, int t);
    const char* className() const override { return "Item3"; }

    virtual int getTimeMove() { return timeMove; }
    virtual void setTimeMove(int seconds) { timeMove = seconds; }

    int timeMove = 0;

private:
    bool initWalker(GameScr* screen, int t);
};
