/*
 * Provides small value types that are copied freely and share no state. Default values are
 * neutral: zero for vectors, sizes and rectangles, identity for transforms, opaque white for
 * colours. Rect is built from a Vec2 and a Size, and AffineTransform maps both points and
 * rectangles. The == operators compare floats exactly, so computed positions are better compared
 * with fuzzyEquals.
 */
#pragma once
// Points, sizes, rectangles, 2D affine transforms and colours. Design coordinates: x right, y up.
#include <cmath>
#include <cstdint>

namespace tw {

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Tests each axis by itself, so the tolerance is a square and not a circle: with eps 1 an
    // offset of (1,1) passes, though its length is about 1.41.
    bool fuzzyEquals(Vec2 o, float eps) const { return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps; }
};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect& o) const = default;

    float minX() const { return origin.x; }
    // Derived from origin and size, so sizes are expected to be zero or more; a negative width
    // would put maxX below minX, and containsPoint would then match nothing.
    float maxX() const { return origin.x + size.width; }
    float midX() const { return origin.x + size.width / 2; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midY() const { return origin.y + size.height / 2; }
    // Bounds are inclusive: a point on the edge is inside.
    bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // Rejects only when a gap separates the two on some axis, so a shared edge counts: x ranges 0
    // to 10 and 10 to 15 meet.
    bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    // The overlap of two rectangles; a zero rectangle when they do not overlap.
    Rect intersection(const Rect& r) const;
    Rect unionWith(const Rect& r) const;
};

// | a c tx |
// | b d ty |   applied to column vectors: x' = a x + c y + tx, y' = b x + d y + ty
struct AffineTransform {
    // Brace lists here and in Math.cpp fill the fields in this order, so moving one would silently
    // change the matrices they build.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    // The translation is included, so this suits points; for a direction, subtract the image of
    // the origin.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;  // the axis-aligned box around the transformed rectangle
    // this applied after `first`: result(p) = this(first(p))
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform inverse() const;
    bool operator==(const AffineTransform& o) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Declared ahead because Color4B and Color4F convert to each other; the conversion from floats
// needs the full type, so its body is in Math.cpp.
struct Color4F;

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Implicit, so a Color3B can stand where a Color4B is wanted; it is opaque unless an alpha is
    // given.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    explicit Color4B(const Color4F& f);
    constexpr bool operator==(const Color4B& o) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Color4B's rounding brings the same byte back: 128 becomes about 0.502, and 0.502 * 255 + 0.5
    // truncates to 128.
    explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F& o) const = default;
};

}  // namespace tw
