/*
 * Records shapes as data and replays them every frame. The draw* calls reduce lines, dots,
 * outlines and polygons to two kinds of Shape, round-ended segments and solid rectangles, appended
 * to shapes_ with the colour already in bytes. draw() walks that list in order and hands each
 * shape to the Renderer with the node's transform, applying opacity then, so a later fade needs no
 * redrawing.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"

namespace tw {

namespace {

Color4B toBytes(const Color4F& c) {
    auto ch = [](float v) {
        if (!(v >= 0)) return uint8_t{0};  // also NaN
        // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
        // 255.5, cut to 255.
        return static_cast<uint8_t>(std::min(v, 1.0f) * 255 + 0.5f);
    };
    return Color4B{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A negative, NaN or infinite radius becomes 0, so the Renderer gets only finite, non-negative
// radii.
float safeRadius(float r) { return r > 0 && std::isfinite(r) ? r : 0; }

}  // namespace

DrawNode* DrawNode::create(float lineWidth) {
    auto* d = new (std::nothrow) DrawNode();
    if (d && d->init(lineWidth)) return static_cast<DrawNode*>(d->autorelease());
    delete d;
    return nullptr;
}

bool DrawNode::init(float lineWidth) {
    setLineWidth(lineWidth);
    return true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    shapes_.push_back({Shape::Kind::Segment, from, to, safeRadius(radius), toBytes(color)});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    // The width is fixed when the line is added; a later setLineWidth leaves stored lines alone.
    drawSegment(from, to, lineWidth_ / 2, color);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    drawSegment(centre, centre, radius, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    drawPoly({origin, {dest.x, origin.y}, dest, {origin.x, dest.y}}, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    // Sorting the corners per axis keeps the size that draw() computes from going negative,
    // whichever corners the caller names.
    Vec2 lo{std::min(origin.x, dest.x), std::min(origin.y, dest.y)};
    Vec2 hi{std::max(origin.x, dest.x), std::max(origin.y, dest.y)};
    shapes_.push_back({Shape::Kind::SolidRect, lo, hi, 0, toBytes(color)});
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color) {
    for (std::size_t i = 1; i < points.size(); ++i) drawLine(points[i - 1], points[i], color);
    // With two points the closing line would retrace the first one, and show twice when
    // translucent.
    if (closed && points.size() > 2) drawLine(points.back(), points.front(), color);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    for (const Shape& s : shapes_) {
        Color4B c = s.color;
        c.a = static_cast<uint8_t>(c.a * opacity / 255);
        if (s.kind == Shape::Kind::Segment) {
            renderer.drawSegment(s.from, s.to, s.radius, c, nodeToWorld);
        } else {
            renderer.drawSolidRect(Rect{s.from, Size{s.to.x - s.from.x, s.to.y - s.from.y}}, nodeToWorld, c);
        }
    }
}

}  // namespace tw
