#pragma once
// A node that draws lines, dots and rectangles it has been given, in its own space, in the order
// they were added. The shapes persist from frame to frame until clear().
#include <vector>

#include "engine/scene/Node.h"

namespace tw {

class DrawNode : public Node {
public:
    // lineWidth is the full width drawLine uses; segments carry their own radius.
    static DrawNode* create(float lineWidth = 2);
    bool init() override { return init(2); }
    bool init(float lineWidth);
    const char* className() const override { return "DrawNode"; }

    void setLineWidth(float width) { lineWidth_ = width > 0 ? width : 0; }
    float getLineWidth() const { return lineWidth_; }

    // A straight stroke with round ends: every point within `radius` of the segment.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A segment as wide as the line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A filled disc.
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // The outline of the rectangle with opposite corners `origin` and `dest`.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    // Lines through the points in order, back to the first one when closed.
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    void clear() { shapes_.clear(); }

    struct Shape {
        enum class Kind { Segment, SolidRect } kind;
        Vec2 from, to;  // a rect's lower-left and upper-right corners
        float radius;
        Color4B color;
    };
    const std::vector<Shape>& shapes() const { return shapes_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    std::vector<Shape> shapes_;
    float lineWidth_ = 2;
};

}  // namespace tw
