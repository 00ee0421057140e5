#pragma once
// The three passengers of the first river crossing. The wolf eats the sheep and the sheep eats
// the cabbage when they are left alone on a bank.
#include "iq/Item.h"

class Wolf : public Item {
public:
    static constexpr int kTag = 1;
    static Wolf* create(GameScr* screen);
    const char* className() const override { return "Wolf"; }
    // Runs at the prey with its two attack frames.
    void attack(tw::Vec2 target) override;

private:
    bool initWolf(GameScr* screen);
};

class Sheep : public Item {
public:
    static constexpr int kTag = 2;
    static Sheep* create(GameScr* screen);
    const char* className() const override { return "Sheep"; }
    void attack(tw::Vec2 target) override;
    // Shrinks away once the wolf has reached it.
    void destroy() override;

private:
    bool initSheep(GameScr* screen);
};

class Cabbage : public Item {
public:
    static constexpr int kTag = 3;
    static Cabbage* create(GameScr* screen);
    const char* className() const override { return "Cabbage"; }
    void destroy() override;

private:
    bool initCabbage(GameScr* screen);
};
