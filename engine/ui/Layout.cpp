/*
 * Paints an optional solid background and, when clipping is on, replaces Widget's walk over the
 * children with one that clips them to the container's rectangle.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Renderer.h"

namespace tw::ui {

Layout* Layout::create() { return createNode<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (backgroundType_ != BackGroundColorType::SOLID) return;
    // The two opacities multiply: 128 under a displayed 128 gives 128 * 128 / 255 = 64.
    renderer.drawSolidRect(Rect{{0, 0}, getContentSize()}, nodeToWorld,
                           Color4B{backgroundColor_, static_cast<uint8_t>(backgroundOpacity_ * getDisplayedOpacity() / 255)});
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clipping_) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    if (!isVisible()) return;
    sortAllChildren();
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    Rect clip = world.apply(Rect{{0, 0}, getContentSize()});
    renderer.pushClip(clip);
    // Children wholly outside the clip are skipped, so a long list costs only what it shows.
    auto visitChild = [&](Node* child) {
        const Size& s = child->getContentSize();
        // A child without a size is visited anyway, since its empty box says nothing about where
        // its own children draw.
        if (s.width > 0 && s.height > 0 && !clip.intersectsRect(world.apply(child->getBoundingBox()))) return;
        child->visit(renderer, world);
    };
    // Relies on the sort above: negative z orders come first and land behind the background.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i) visitChild(children_[i]);
    draw(renderer, world);
    for (; i < children_.size(); ++i) visitChild(children_[i]);
    renderer.popClip();
}

}  // namespace tw::ui
