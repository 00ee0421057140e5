#include "engine/platform/SdlRendererArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"

namespace tw {

namespace {

// The painter's distances need no protection from overflow, and this is several times faster
// than std::hypot.
float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to the shape's edge in pixels (negative inside), for a shape filling w x h.
// Every variant changes by at most one per pixel moved, which lets the painter skip
// supersampling away from edges.
float shapeDistance(PlaceholderLook::Shape shape, float x, float y, float w, float h) {
    using Shape = PlaceholderLook::Shape;
    const float cx = w / 2, cy = h / 2;
    const float px = x - cx, py = y - cy;
    switch (shape) {
        case Shape::Rect:
        case Shape::None: {
            float dx = std::fabs(px) - cx, dy = std::fabs(py) - cy;
            return length(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f);
        }
        case Shape::RoundRect: {
            float r = std::min(w, h) * 0.2f;
            float dx = std::fabs(px) - (cx - r), dy = std::fabs(py) - (cy - r);
            return length(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f) - r;
        }
        case Shape::Circle:
            return length(px, py) - std::min(cx, cy);
        case Shape::Ellipse: {
            if (cx <= 0 || cy <= 0) return 1;
            float k = length(px / cx, py / cy);
            return (k - 1) * std::min(cx, cy);
        }
        case Shape::Triangle:
        case Shape::Diamond: {
            // Convex polygon: the largest signed distance to any edge line.
            Vec2 tri[3] = {{cx, 0}, {w, h}, {0, h}};  // apex at the top of the picture
            Vec2 dia[4] = {{cx, 0}, {w, cy}, {cx, h}, {0, cy}};
            const Vec2* pts = shape == Shape::Triangle ? tri : dia;
            int n = shape == Shape::Triangle ? 3 : 4;
            float d = -1e9f;
            for (int i = 0; i < n; ++i) {
                Vec2 a = pts[i], b = pts[(i + 1) % n];
                Vec2 e = b - a;
                float len = e.length();
                if (len <= 0) continue;
                // Outward normal for clockwise-on-screen order (y down).
                float nx = e.y / len, ny = -e.x / len;
                d = std::max(d, (x - a.x) * nx + (y - a.y) * ny);
            }
            return d;
        }
    }
    return 1;
}

// Fraction of the pixel (x, y) inside the shape shrunk by `inset` pixels, given the distance
// `centre` at the pixel's centre: pixels a pixel or more from the edge need no supersampling.
float coverage(PlaceholderLook::Shape shape, int x, int y, float w, float h, float inset, float centre) {
    float d = centre + inset;
    if (d <= -1.0f) return 1;
    if (d >= 1.0f) return 0;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (shapeDistance(shape, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4, w, h) + inset < 0) ++inside;
    return inside / 16.0f;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Source-over of a straight-alpha colour with extra coverage onto a straight-alpha pixel.
void blendOver(uint8_t* dst, uint8_t r, uint8_t g, uint8_t b, float alpha) {
    if (alpha <= 0) return;
    if (dst[3] == 0) {  // most of a fresh picture: nothing under it to mix with
        dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = toByte(alpha * 255);
        return;
    }
    float da = dst[3] / 255.f;
    float oa = alpha + da * (1 - alpha);
    if (oa <= 0) return;
    auto mix = [&](uint8_t s, uint8_t d) { return toByte((s * alpha + d * da * (1 - alpha)) / oa); };
    dst[0] = mix(r, dst[0]);
    dst[1] = mix(g, dst[1]);
    dst[2] = mix(b, dst[2]);
    dst[3] = toByte(oa * 255);
}

// Draws the fitted lines centred in the picture, `scale` pixels to a point.
void paintText(std::vector<uint8_t>& px, int w, int h, const FittedText& fitted, Color4B color, float scale) {
    if (fitted.lines.empty() || fitted.size <= 0) return;
    const std::string file = FontCache::getInstance()->resolve("bold", FontKind::System);
    const int size = std::max(1, static_cast<int>(std::lround(fitted.size * scale)));
    const std::vector<std::string>& lines = fitted.lines;
    auto* font = static_cast<TTF_Font*>(openFace(file, size));
    if (!font) return;
    const int skip = TTF_FontLineSkip(font);
    const int total = skip * static_cast<int>(lines.size());
    int top = (h - total) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i, top += skip) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        const int left = (w - rgba->w) / 2;
        for (int y = 0; y < rgba->h; ++y) {
            int ty = top + y;
            if (ty < 0 || ty >= h) continue;
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                int tx = left + x;
                if (tx < 0 || tx >= w) continue;
                float a = row[x * 4 + 3] / 255.f * (color.a / 255.f);
                blendOver(&px[(static_cast<std::size_t>(ty) * w + tx) * 4], color.r, color.g, color.b, a);
            }
        }
        SDL_FreeSurface(rgba);
    }
}

}  // namespace

FittedText fitPlaceholderText(const PlaceholderLook& look, Size points, const std::string& text) {
    if (text.empty()) return {};
    const float fw = points.width, fh = points.height;
    const float outline = look.outline.a ? std::max(1.0f, std::round(std::min(fw, fh) / 28.0f)) : 0.0f;
    // Text stays inside the shape: a circle is only as wide as the picture's short side, and
    // round or pointed shapes leave less room than their box.
    using Shape = PlaceholderLook::Shape;
    // Lines keep further from the sides than from the top and bottom, where the line spacing
    // already leaves room.
    const float margin = 2 * outline + std::min(fw, fh) * 0.08f;
    float boxW = fw - margin - std::min(fw, fh) * 0.08f, boxH = fh - margin;
    if (look.shape == Shape::Circle) boxW = boxH = std::min(fw, fh) * 0.8f - margin;
    if (look.shape == Shape::Ellipse) boxW = fw * 0.8f - margin, boxH = fh * 0.8f - margin;
    if (look.shape == Shape::Triangle) boxW = fw * 0.5f - margin, boxH = fh * 0.5f - margin;
    if (look.shape == Shape::Diamond) boxW = fw * 0.55f - margin, boxH = fh * 0.55f - margin;
    FitRequest fit;
    fit.text = text;
    fit.font = FontCache::getInstance()->resolve("bold", FontKind::System);
    fit.box = Size(std::max(1.f, boxW), std::max(1.f, boxH));
    // As large as 0.8 of the box's height, and no smaller than the floor where that fits.
    fit.floor = look.letterFloor;
    fit.largest = std::min(std::max(fit.box.height * 0.8f, fit.floor), 160.f);
    // Centred lines of one paragraph are as even as its line count allows (no word left alone).
    fit.balance = true;
    // Words cut at the picture's edge would be lost: below the floor rather than cut.
    fit.belowFloor = true;
    fit.wrap = false;
    const FittedText authored = fitText(fit);
    fit.wrap = true;
    const FittedText wrapped = fitText(fit);
    // The authored lines stand unless breaking them makes the words clearly larger (a title stays
    // on its line) or is what lifts them to the floor.
    return wrapped.size > authored.size * 1.25f || (authored.size < fit.floor && wrapped.size > authored.size)
               ? wrapped
               : authored;
}

void* openFace(const std::string& file, int pixelSize) { return FontCache::getInstance()->openFace(file, pixelSize); }

std::vector<uint8_t> paintPlaceholder(const PlaceholderLook& look, int w, int h, const std::string& text, float scale) {
    std::vector<uint8_t> px(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 4, 0);
    if (w <= 0 || h <= 0) return px;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const bool hasShape = look.shape != PlaceholderLook::Shape::None;
    const float outline = look.outline.a ? std::max(1.0f, std::round(std::min(fw, fh) / 28.0f)) * std::max(scale, 1.f)
                                         : 0.0f;
    if (hasShape) {
        const uint8_t fill[4] = {look.fill.r, look.fill.g, look.fill.b, look.fill.a};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w;) {
                const float centre = shapeDistance(look.shape, x + 0.5f, y + 0.5f, fw, fh);
                uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                // The distance changes by at most one a pixel, so far from the edge (and the
                // outline) a run of pixels is wholly outside or wholly filled.
                if (centre >= 1) {
                    x += static_cast<int>(centre - 1) + 1;
                    continue;
                }
                if (centre + outline <= -1) {
                    // Nothing is painted under the shape, so a filled pixel is the fill itself.
                    const int run = std::min(w - x, static_cast<int>(-1 - outline - centre) + 1);
                    if (look.fill.a > 0)
                        for (int i = 0; i < run; ++i, p += 4) std::memcpy(p, &fill, 4);
                    x += run;
                    continue;
                }
                float outer = coverage(look.shape, x, y, fw, fh, 0, centre);
                float inner = outline > 0 ? coverage(look.shape, x, y, fw, fh, outline, centre) : outer;
                if (outer > 0) {
                    blendOver(p, look.fill.r, look.fill.g, look.fill.b, inner * look.fill.a / 255.f);
                    if (outer > inner)
                        blendOver(p, look.outline.r, look.outline.g, look.outline.b,
                                  (outer - inner) * look.outline.a / 255.f);
                }
                ++x;
            }
        }
    }
    if (!text.empty())
        paintText(px, w, h, fitPlaceholderText(look, Size(fw / std::max(scale, 1.f), fh / std::max(scale, 1.f)), text),
                  look.textColor, std::max(scale, 1.f));
    return px;
}

}  // namespace tw
