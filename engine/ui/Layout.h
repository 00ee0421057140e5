#pragma once
// A container widget: children at absolute positions, an optional solid background and an
// optional clip to its rectangle (for drawing and for touches). Its anchor is its bottom left.
// Game screens derive their own containers from it.
#include "engine/ui/Widget.h"

namespace tw::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;
    const char* className() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType type) { backgroundType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backgroundType_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const override { return clipping_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    BackGroundColorType backgroundType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_{255, 255, 255};
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

}  // namespace tw::ui
