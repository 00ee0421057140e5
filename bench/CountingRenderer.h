#pragma once
// A drawing back end that only counts calls (and touches the transform so the walk is not
// optimised away): frame benchmarks measure the tree walk without a real renderer.
#include <string>

#include "engine/scene/Renderer.h"

namespace twbench {

class CountingRenderer : public tw::Renderer {
public:
    void drawPicture(const tw::Texture&, const tw::Rect&, const tw::Rect& quad, const tw::AffineTransform& m,
                     tw::Color4B, bool, bool) override {
        ++calls;
        sink += m.apply(quad.origin).x;
    }
    void drawSolidRect(const tw::Rect&, const tw::AffineTransform&, tw::Color4B) override { ++calls; }
    void drawSegment(tw::Vec2, tw::Vec2, float, tw::Color4B, const tw::AffineTransform&) override { ++calls; }
    void drawText(const std::string&, const tw::TextStyle&, const tw::Rect&, const tw::AffineTransform&,
                  tw::Color4B) override {
        ++calls;
    }
    long calls = 0;
    float sink = 0;
};

}  // namespace twbench
