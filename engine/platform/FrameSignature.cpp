#include "engine/platform/FrameSignature.h"

#include "engine/assets/Texture.h"

namespace tw {

void FrameSignature::bytes(const void* data, std::size_t n) {
    // FNV-1a: a frame is a few hundred calls, so a simple byte hash is fast enough and a chance
    // collision (a frame left unshown until the next change) is not worth more.
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameSignature::add(const std::string& text) {
    value(text.size());
    bytes(text.data(), text.size());
}

void FrameSignature::rect(const Rect& r) {
    value(r.origin.x);
    value(r.origin.y);
    value(r.size.width);
    value(r.size.height);
}

void FrameSignature::transform(const AffineTransform& m) {
    const float v[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    bytes(v, sizeof v);
}

void FrameSignature::drawPicture(const Texture& texture, const Rect& texRect, const Rect& quad,
                                 const AffineTransform& nodeToWorld, Color4B tint, bool flipX, bool flipY) {
    value('p');
    value(&texture);  // the back ends cache a texture's look by its address too
    rect(texRect);
    rect(quad);
    transform(nodeToWorld);
    value(tint);
    value(static_cast<unsigned char>((flipX ? 1 : 0) | (flipY ? 2 : 0)));
}

void FrameSignature::drawSolidRect(const Rect& quad, const AffineTransform& nodeToWorld, Color4B color) {
    value('r');
    rect(quad);
    transform(nodeToWorld);
    value(color);
}

void FrameSignature::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color, const AffineTransform& nodeToWorld) {
    value('s');
    const float v[5] = {from.x, from.y, to.x, to.y, radius};
    bytes(v, sizeof v);
    value(color);
    transform(nodeToWorld);
}

void FrameSignature::drawText(const std::string& utf8, const TextStyle& style, const Rect& box,
                              const AffineTransform& nodeToWorld, Color4B color) {
    value('t');
    add(utf8);
    add(style.font);
    value(style.fontSize);
    value(style.hAlign);
    value(style.vAlign);
    rect(box);
    transform(nodeToWorld);
    value(color);
}

void FrameSignature::pushClip(const Rect& worldRect) {
    value('c');
    rect(worldRect);
}

void FrameSignature::popClip() { value('o'); }

}  // namespace tw
