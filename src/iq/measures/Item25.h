#pragma once
// An hourglass: sand in the upper and the lower bulb, shown by two sand pictures scaled to the
// shares. A tap turns it over (the bulbs swap) while the owner allows it.
#include "iq/Item.h"

class Item25 : public Item {
public:
    static constexpr float kTurnSeconds = 0.5f;

    static Item25* create(GameScr* owner, int size);
    const char* className() const override { return "Item25"; }
    using Item::init;
    virtual bool init(GameScr* owner, int size);

    void attack(tw::Vec2) override {}
    void destroy() override {}
    void processJumping() override;
    virtual int getVolumeUp() { return volumeUp; }
    virtual void setVolumeUp(int v) { volumeUp = v; }
    virtual int getVolumeDown() { return volumeDown; }
    virtual void setVolumeDown(int v) { volumeDown = v; }

    // The bulbs swap.
    void FlipItem();
    // One unit runs down, when there is any on top.
    void changeState();
    void updateDisplayVolume(float seconds);

    int volumeUp = 0;
    int volumeDown = 0;
    tw::Sprite* topSand = nullptr;
    tw::Sprite* bottomSand = nullptr;
    tw::Sprite* glassFront = nullptr;
};
