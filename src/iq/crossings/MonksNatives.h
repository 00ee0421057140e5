#pragma once
// The passengers of the monks-and-natives crossing. The class names follow the game's own
// naming: a `Cannibals` is a monk and a `Missionaries` a native.
#include "iq/Item.h"

// A monk (tag 4 + i). Its loss animation: stung, it shrinks away.
class Cannibals : public Item {
public:
    static constexpr int kFirstTag = 4;
    static Cannibals* create(GameScr* screen, int i);
    const char* className() const override { return "Cannibals"; }
    void destroy() override;
    // Monks are tags 4 to 8; every other tag is a native.
    static bool isMonk(const Item* p) { return p->getTag() >= 4 && p->getTag() <= 8; }

private:
    bool initMonk(GameScr* screen, int i);
};

// A native (tag 10 + i). Its loss animation: it dances and jumps at its monk.
class Missionaries : public Item {
public:
    static constexpr int kFirstTag = 10;
    static Missionaries* create(GameScr* screen, int i);
    const char* className() const override { return "Missionaries"; }
    void attack(tw::Vec2 target) override;

private:
    bool initNative(GameScr* screen, int i);
};
