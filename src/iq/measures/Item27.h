#pragma once
// A vessel of the second pouring puzzle: the same as Item6, with its content written above it,
// since its volumes are too large to read off the liquid.
#include "iq/measures/Item6.h"

class Item27 : public Item6 {
public:
    static constexpr const char* kFont = "fonts/bule112.fnt";

    static Item27* create(GameScr* owner, int capacity);
    const char* className() const override { return "Item27"; }
    using Item6::init;
    virtual bool init(GameScr* owner, int capacity);
    void setVolume(int v) override;

    tw::ui::TextBMFont* volumeLabel = nullptr;
};
