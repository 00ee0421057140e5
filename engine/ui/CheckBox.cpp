/*
 * Draws a background and, while selected, a cross over it in the same box, and flips the selected
 * flag in releaseUpEvent(). Pictures are chosen at draw time from that flag and the widget's look,
 * so a state change needs no reloading. The background sets the content size; the cross does so
 * only while no background is loaded.
 */
#include "engine/ui/CheckBox.h"

namespace tw::ui {

CheckBox* CheckBox::create() { return createNode<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* c = create();
    if (c) c->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return c;
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    return create(background, "", cross, "", "", type);
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    // The background goes first because loadTextureFrontCross() tests it: when the new background
    // is empty, the cross must see that in order to set the size.
    loadTextureBackGround(background, type);
    loadTextureBackGroundSelected(backgroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backgroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    background_.load(name, type);
    if (!background_.empty()) setContentSize(background_.size());
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    backgroundSelected_.load(name, type);
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
    cross_.load(name, type);
    // A box drawn only by its cross still needs a size to be tapped.
    if (background_.empty() && !cross_.empty()) setContentSize(cross_.size());
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    backgroundDisabled_.load(name, type);
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    crossDisabled_.load(name, type);
}

const Picture& CheckBox::getShownBackground() const {
    if (showsDisabledLook() && !backgroundDisabled_.empty()) return backgroundDisabled_;
    // backgroundSelected_ is the highlighted look, not that of a ticked box. A dimmed box without
    // a disabled background can still show it.
    if (isHighlighted() && !backgroundSelected_.empty()) return backgroundSelected_;
    return background_;
}

const Picture& CheckBox::getShownCross() const {
    if (showsDisabledLook() && !crossDisabled_.empty()) return crossDisabled_;
    return cross_;
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    bool grey = showsDisabledLook() && backgroundDisabled_.empty();
    Color4B tint = widgetTint(getDisplayedColor(), getDisplayedOpacity(), grey);
    Rect box{{0, 0}, getContentSize()};
    getShownBackground().draw(renderer, box, nodeToWorld, tint);
    if (selected_) getShownCross().draw(renderer, box, nodeToWorld, tint);
}

void CheckBox::releaseUpEvent() {
    // The callbacks below may drop the last outside reference to the box; this one keeps it alive
    // until the method returns.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    // Flipped between the two events: a touch handler for ENDED still sees the old state, the
    // listener below sees the new one.
    selected_ = !selected_;
    // Called through a copy, so the handler may replace the listener while it runs.
    if (auto cb = eventCallback_) cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace tw::ui
