/*
 * Works out where a node's painting lands in world space, measuring text, shapes, pictures and
 * captions without drawing anything. ownDrawnRect picks a local rectangle by node type, takes it
 * through the node's world transform and cuts it by the clipping ancestors; captionRect does the
 * same for a picture's words. drawnRect walks the subtree and unites both results for each node
 * that shows. An empty result comes back as a zero rectangle, which callers test with paints(). No
 * state is kept between calls.
 */
#include "engine/ui/DrawnRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/platform/RenderSettings.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace tw {

namespace {

// The lines of a text in its own space, placed in its box the way Label::draw places them.
Rect textRect(const Label& label) {
    if (label.getString().empty() || label.getLines().empty()) return {};
    FontCache* fonts = FontCache::getInstance();
    float widest = 0;
    for (const auto& line : label.getLines())
        widest = std::max(widest, fonts->lineWidth(line, label.getFontFile(), label.getDrawnFontSize()));
    const float tall = label.getLineHeight() * static_cast<float>(label.getLines().size());
    if (widest <= 0 || tall <= 0) return {};
    const Size box = label.getContentSize();
    float x = 0, y = 0;
    // The offset goes negative when the text is wider than its box: a centred 140-point line in a
    // 100-point box starts at x = -20, so the spill on both sides is counted.
    switch (label.getHorizontalAlignment()) {
        case TextHAlignment::Left: x = 0; break;
        case TextHAlignment::Center: x = (box.width - widest) / 2; break;
        case TextHAlignment::Right: x = box.width - widest; break;
    }
    switch (label.getVerticalAlignment()) {
        case TextVAlignment::Top: y = box.height - tall; break;
        case TextVAlignment::Center: y = (box.height - tall) / 2; break;
        case TextVAlignment::Bottom: y = 0; break;
    }
    return {x, y, widest, tall};
}

// Only segments are widened by their radius; other kinds count from corner to corner. A segment
// from (10, 0) to (0, 0) with radius 2 gives origin (-2, -2) and size 14 by 4.
Rect shapesRect(const DrawNode& node) {
    Rect out;
    bool any = false;
    for (const auto& s : node.shapes()) {
        const float r = s.kind == DrawNode::Shape::Kind::Segment ? s.radius : 0;
        Rect one{std::min(s.from.x, s.to.x) - r, std::min(s.from.y, s.to.y) - r,
                 std::abs(s.to.x - s.from.x) + 2 * r, std::abs(s.to.y - s.from.y) + 2 * r};
        // The first shape replaces the zero start rectangle, so the origin is not drawn into the
        // union.
        out = any ? out.unionWith(one) : one;
        any = true;
    }
    return out;
}

// The node's own painted rectangle in its own space (before any clip).
Rect localPainted(const Node* n) {
    // The first matching cast decides, so the layout and text cases must stay ahead of the general
    // Widget case, which claims the whole content box.
    if (auto* l = dynamic_cast<const Label*>(n)) return textRect(*l);
    if (auto* d = dynamic_cast<const DrawNode*>(n)) return shapesRect(*d);
    const Rect box{{0, 0}, n->getContentSize()};
    if (dynamic_cast<const Sprite*>(n)) return box;
    if (auto* layout = dynamic_cast<const ui::Layout*>(n))
        return layout->getBackGroundColorType() == ui::Layout::BackGroundColorType::SOLID ? box : Rect{};
    // Text widgets paint through their label child.
    if (dynamic_cast<const ui::Text*>(n) || dynamic_cast<const ui::TextBMFont*>(n)) return {};
    if (dynamic_cast<const ui::Widget*>(n)) return box;
    if (dynamic_cast<const LayerColor*>(n)) return box;
    return {};
}

// Expects r in world space. The walk starts at the parent, so a clipping container does not cut
// its own rectangle, and it stops once nothing is left.
Rect clipByAncestors(const Node* n, Rect r) {
    for (const Node* p = n->getParent(); p && paints(r); p = p->getParent()) {
        auto* w = dynamic_cast<const ui::Widget*>(p);
        if (!w || !w->isClippingEnabled()) continue;
        Rect clip = p->getNodeToWorldTransform().apply(Rect{{0, 0}, p->getContentSize()});
        r = r.intersection(clip);
    }
    return paints(r) ? r : Rect{};
}

// An invisible node ends the walk for its whole subtree, while a fully transparent one only loses
// its own rectangles and its children are still visited.
void collect(const Node* n, Rect& out, bool& any) {
    if (!n->isVisible()) return;
    for (const Rect& own : {ownDrawnRect(n), captionRect(n)}) {
        if (paints(own) && n->getDisplayedOpacity() > 0) {
            out = any ? out.unionWith(own) : own;
            any = true;
        }
    }
    for (const Node* c : n->getChildren()) collect(c, out, any);
}

}  // namespace

bool isShown(const Node* node) {
    if (!node || node->getDisplayedOpacity() == 0) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Visibility and opacity are not looked at here; collect and isShown test them.
Rect ownDrawnRect(const Node* node) {
    if (!node) return {};
    Rect local = localPainted(node);
    if (!paints(local)) return {};
    return clipByAncestors(node, node->getNodeToWorldTransform().apply(local));
}

Rect drawnRect(const Node* node) {
    Rect out;
    bool any = false;
    if (node) collect(node, out, any);
    return any ? out : Rect{};
}

Rect pictureCaptionRect(const PictureCaption& caption, Size cs, bool flipX, bool flipY, const AffineTransform& m) {
    // The same placement drawPictureCaption paints with: the caption's point follows the
    // picture's flips, the letters stay upright at the size the picture is shown at.
    const std::string& text = caption.textFor(RenderSettings::language());
    if (text.empty()) return {};
    // A negative determinant means the transform mirrors. One mirroring flip cancels it: with a =
    // -1, d = 1 and no flips the caption is dropped, with flipX alone it is kept.
    if (caption.frontOnly && ((m.a * m.d - m.b * m.c < 0) != (flipX != flipY))) return {};
    Vec2 at = caption.hasAt ? caption.at : Vec2(cs.width / 2, cs.height / 2);
    if (flipX) at.x = cs.width - at.x;
    if (flipY) at.y = cs.height - at.y;
    const Vec2 p = m.apply(at);
    // The lengths of the transformed axes give the scale without the rotation, as the letters stay
    // upright. A picture squeezed to zero on either axis has no caption area.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0) return {};
    FontCache* fonts = FontCache::getInstance();
    const std::string font = fonts->resolve("caption bold", FontKind::System);
    const float size = caption.size > 0 ? caption.size : 0.4f * cs.height;
    float widest = 0;
    std::size_t lines = 1;
    // The break skips the last increment, so lines ends as the number of newlines plus one: "A\nB"
    // gives 2.
    for (std::size_t from = 0;; ++lines) {
        const std::size_t end = text.find('\n', from);
        widest = std::max(widest, fonts->lineWidth(text.substr(from, end - from), font, size));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // An outline is drawn as shifted copies around the letters.
    const float rim = caption.hasOutline ? std::max(1.0f, size * 0.07f) : 0;
    // The rim is added on both sides before scaling: at size 20 it is 1.4, adding 2.8 to width and
    // height.
    const float w = (widest + 2 * rim) * sx, h = (fonts->lineHeight(font, size) * static_cast<float>(lines) + 2 * rim) * sy;
    // Needed because the rim alone would give text without width a visible size.
    if (widest <= 0) return {};
    return {p.x - w / 2, p.y - h / 2, w, h};
}

// A sprite passes its own flips, while image views and buttons ask their picture; for a button
// that is the one shown in its current state.
Rect captionRect(const Node* node) {
    if (!node) return {};
    Rect r;
    const AffineTransform m = node->getNodeToWorldTransform();
    const Rect quad{{0, 0}, node->getContentSize()};
    if (auto* s = dynamic_cast<const Sprite*>(node)) {
        if (s->getCaption() && s->isCaptionShown())
            r = pictureCaptionRect(*s->getCaption(), node->getContentSize(), s->isFlippedX(), s->isFlippedY(), m);
    } else if (auto* v = dynamic_cast<const ui::ImageView*>(node)) {
        r = v->getPicture().captionRect(quad, m, v->isScale9Enabled());
    } else if (auto* b = dynamic_cast<const ui::Button*>(node)) {
        r = b->getShownPicture().captionRect(quad, m, b->isScale9Enabled());
    }
    return paints(r) ? clipByAncestors(node, r) : Rect{};
}

bool overlaps(const Rect& a, const Rect& b, float slack) {
    // Negative when the rectangles are apart. Spans 0 to 10 and 9.6 to 20 share 0.4, which the
    // default slack of 0.5 does not count as overlap.
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > slack && h > slack;
}

bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

}  // namespace tw
