#pragma once
// The vessels of the pouring puzzles: a body with its capacity written under it and the liquid
// inside, scaled to the content. A vessel stands at home (status 4), in the source slot (5) or in
// the target slot (6); Item's jump moves it between them.
#include "engine/ui/Text.h"
#include "iq/Item.h"

class Item6 : public Item {
public:
    static constexpr int kAtHome = 4;
    static constexpr int kInSource = 5;
    static constexpr int kInTarget = 6;
    static constexpr float kFillSeconds = 1.0f;
    static constexpr const char* kLiquidPicture = "gameLayer/bia8l.png";

    // Null (after the texture cache's line) when the body picture does not load, or for a
    // capacity the puzzles do not have.
    static Item6* create(GameScr* owner, int capacity);
    const char* className() const override { return "Item6"; }

    void attack(tw::Vec2) override {}
    void destroy() override {}
    virtual int getVolume() { return volume; }
    virtual int getDefaultVolume() { return defaultVolume; }
    // Virtual so that a numbered vessel updates its label however it is reached.
    virtual void setVolume(int v);

    int defaultVolume = 0;
    int volume = 0;
    tw::Sprite* liquidSprite = nullptr;
    float liquidFullScale = 1.0f;

protected:
    // The shape of one vessel: which body and capacity pictures, where it lives.
    struct Shape {
        int capacity;
        int body;      // "gameLayer/coc%dl.png"
        int written;   // "gameLayer/text%dl.png"
        tw::Vec2 home;
        float fullScale;
    };
    static const Shape* shapeFor(int capacity);
    bool initVessel(GameScr* owner, int capacity);
};
