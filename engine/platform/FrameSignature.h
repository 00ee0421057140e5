#pragma once
// A drawing back end that draws nothing: it folds every call of a frame (picture, rectangle,
// texts, transforms, colours, clips) into one 64-bit value. Two frames with the same value draw
// the same pixels, so the window need not draw or show a frame that equals the one on screen.
#include <cstdint>
#include <string>

#include "engine/scene/Renderer.h"

namespace tw {

class FrameSignature : public Renderer {
public:
    uint64_t value() const { return hash_; }
    // Folds in anything else the frame's pixels depend on (the language placeholders show).
    void add(const std::string& text);

    void drawPicture(const Texture& texture, const Rect& texRect, const Rect& quad, const AffineTransform& nodeToWorld,
                     Color4B tint, bool flipX, bool flipY) override;
    void drawSolidRect(const Rect& quad, const AffineTransform& nodeToWorld, Color4B color) override;
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color, const AffineTransform& nodeToWorld) override;
    void drawText(const std::string& utf8, const TextStyle& style, const Rect& box, const AffineTransform& nodeToWorld,
                  Color4B color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

private:
    void bytes(const void* data, std::size_t n);
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void rect(const Rect& r);
    void transform(const AffineTransform& m);

    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace tw
