#pragma once
// A piece of the jug puzzles: a jug of one of four sizes with its water, or the fountain, the
// drain or the cutter. The water's height follows the volume; the label under a jug shows
// "volume / capacity".
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

enum H2O_nor_Pot_Type {
    H2O_POT_1 = 1,
    H2O_POT_2 = 2,
    H2O_POT_3 = 3,
    H2O_POT_4 = 4,
    H2O_FOUNTAIN = 5,
    H2O_DRAIN = 6,
    H2O_CUTTER = 7,
};

class H2O_nor_Pot : public tw::Sprite {
public:
    static constexpr float kWaterBottom = 15;
    static constexpr float kWaterDelay = 0.4f;
    static constexpr float kWaterSeconds = 0.4f;
    static constexpr float kReturnSeconds = 0.25f;

    static H2O_nor_Pot* create(H2O_nor_Pot_Type type);
    const char* className() const override { return "H2O_nor_Pot"; }

    virtual bool init(H2O_nor_Pot_Type type);
    virtual int getVolume() { return volume; }
    virtual int getDefaultVolume() { return defaultVolume; }
    virtual void setDefaultVolume(int v) { defaultVolume = v; }
    virtual tw::Vec2 getDefaultPos() { return defaultPos; }
    virtual void setDefaultPos(const tw::Vec2& p) { defaultPos = p; }
    virtual tw::Label* getTfVolume() { return tfVolume; }
    virtual void setTfVolume(tw::Label* label) { tfVolume = label; }
    virtual H2O_nor_Pot_Type getType() { return type; }
    virtual void setType(H2O_nor_Pot_Type t) { type = t; }

    void updateTFVolume();
    // The water rises or falls to `v` after the pour has started; the label follows.
    void setVolume(int v);
    void setVolumeNoEfect(int v);
    void moveToDefaultPos();
    // Fountains and drains stay where they are.
    bool getIsFocus() const { return type != H2O_FOUNTAIN && type != H2O_DRAIN; }
    // Halves the jug: the capacity is halved (rounding down) and what no longer fits is spilled.
    void cutPot();

    tw::Sprite* getWater() const { return water; }
    float getWaterScale() const { return waterScale; }

    using tw::Sprite::init;

protected:
    float waterHeightScale(int v) const;

    int volume = 0;
    int defaultVolume = 0;
    tw::Vec2 defaultPos;
    tw::Label* tfVolume = nullptr;
    H2O_nor_Pot_Type type = H2O_POT_1;
    tw::Sprite* water = nullptr;
    float waterScale = 0;
};
