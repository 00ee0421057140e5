#pragma once
// What a drawing back end offers the node tree. Nodes describe themselves through these calls in
// drawing order; the SDL window and the software (screenshot) back end implement them.
#include <string>

#include "engine/base/Math.h"

namespace tw {

class Texture;

struct TextStyle {
    std::string font;     // font file name as the game names it; back ends map it to a real face
    float fontSize = 20;
    int hAlign = 0;       // -1 left, 0 centre, 1 right
    int vAlign = 0;       // -1 bottom, 0 centre, 1 top
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // A rectangle of a picture (texRect in pixels, origin top left) stretched over the node-space
    // rectangle `quad` and carried to the window by `nodeToWorld`.
    virtual void drawPicture(const Texture& texture, const Rect& texRect, const Rect& quad,
                             const AffineTransform& nodeToWorld, Color4B tint, bool flipX, bool flipY) = 0;
    virtual void drawSolidRect(const Rect& quad, const AffineTransform& nodeToWorld, Color4B color) = 0;
    virtual void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color, const AffineTransform& nodeToWorld) = 0;
    virtual void drawText(const std::string& utf8, const TextStyle& style, const Rect& box,
                          const AffineTransform& nodeToWorld, Color4B color) = 0;
    // Text with a rim that reads on any background: copies in `rim` shifted by `rimWidth` points
    // in the eight directions, the text in `color` over them. A back end that caches text may
    // rasterise the nine as one picture; this one draws them one by one.
    virtual void drawOutlinedText(const std::string& utf8, const TextStyle& style, const Rect& box,
                                  const AffineTransform& nodeToWorld, Color4B color, Color4B rim, float rimWidth) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy)
                    drawText(utf8, style, Rect(box.minX() + dx * rimWidth, box.minY() + dy * rimWidth, box.size.width,
                                               box.size.height),
                             nodeToWorld, rim);
        drawText(utf8, style, box, nodeToWorld, color);
    }
    // Limits drawing to a window-space rectangle until the matching popClip (nested clips
    // intersect). Clipping containers use it; a back end that cannot clip may ignore it.
    virtual void pushClip(const Rect& worldRect) {}
    virtual void popClip() {}
};

}  // namespace tw
