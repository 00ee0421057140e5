/*
 * Computes rectangle overlaps and unions, combines and inverts transforms, and rounds float
 * colours to bytes, with no state beyond the operands.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace tw {

Rect Rect::intersection(const Rect& r) const {
    float x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
    float x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
    // Touching edges pass this test: (0,0,10,10) and (10,0,5,5) give (10,0,0,5), not the zero
    // rectangle.
    if (x1 < x0 || y1 < y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle still counts as a point: the default one joined with (5,5,2,2) gives
// (0,0,7,7).
Rect Rect::unionWith(const Rect& r) const {
    float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// All four corners are needed because a rotation can make any of them the extreme: a quarter turn
// takes (0,0,2,1) to (-1,0,1,2).
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                 apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Order matters: translation(10,0).concat(scaling(2,2)) takes x = 3 to 16, the reverse to 26.
AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    return {a * f.a + c * f.b,       b * f.a + d * f.b,
            a * f.c + c * f.d,       b * f.c + d * f.d,
            a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return identity();  // a collapsed node maps nothing back; identity keeps callers finite
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Clamping keeps the cast in byte range, and adding 0.5 rounds: 0.5 becomes 128.
Color4B::Color4B(const Color4F& f)
    : r(static_cast<uint8_t>(std::clamp(f.r, 0.f, 1.f) * 255 + 0.5f)),
      g(static_cast<uint8_t>(std::clamp(f.g, 0.f, 1.f) * 255 + 0.5f)),
      b(static_cast<uint8_t>(std::clamp(f.b, 0.f, 1.f) * 255 + 0.5f)),
      a(static_cast<uint8_t>(std::clamp(f.a, 0.f, 1.f) * 255 + 0.5f)) {}

}  // namespace tw
