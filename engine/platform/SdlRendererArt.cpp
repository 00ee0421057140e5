#include "engine/platform/SdlRendererArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"

namespace tw {

namespace {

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
            float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f));
            return outside + std::min(std::max(dx, dy), 0.f);
        }
        case Shape::RoundRect: {
            float r = std::min(w, h) * 0.2f;
            float dx = std::fabs(px) - (cx - r), dy = std::fabs(py) - (cy - r);
            float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f));
            return outside + std::min(std::max(dx, dy), 0.f) - r;
        }
        case Shape::Circle:
            return std::hypot(px, py) - std::min(cx, cy);
        case Shape::Ellipse: {
            if (cx <= 0 || cy <= 0) return 1;
            float k = std::hypot(px / cx, py / cy);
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

// Fraction of the pixel (x, y) inside the shape shrunk by `inset` pixels.
float coverage(PlaceholderLook::Shape shape, int x, int y, float w, float h, float inset) {
    float d = shapeDistance(shape, x + 0.5f, y + 0.5f, w, h) + inset;
    if (d <= -1.0f) return 1;
    if (d >= 1.0f) return 0;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (shapeDistance(shape, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4, w, h) + inset < 0) ++inside;
    return inside / 16.0f;
}

// Source-over of a straight-alpha colour with extra coverage onto a straight-alpha pixel.
void blendOver(uint8_t* dst, uint8_t r, uint8_t g, uint8_t b, float alpha) {
    if (alpha <= 0) return;
    float da = dst[3] / 255.f;
    float oa = alpha + da * (1 - alpha);
    if (oa <= 0) return;
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * alpha + d * da * (1 - alpha)) / oa));
    };
    dst[0] = mix(r, dst[0]);
    dst[1] = mix(g, dst[1]);
    dst[2] = mix(b, dst[2]);
    dst[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    lines.push_back(cur);
    return lines;
}

// The largest pixel size at which `lines` fit a boxW x boxH box (at least 6).
int fittingSize(const std::string& file, const std::vector<std::string>& lines, float boxW, float boxH) {
    int size = static_cast<int>(std::min(boxH / static_cast<float>(lines.size()) * 0.8f, 160.f));
    for (; size > 6; size = size * 7 / 8) {
        auto* font = static_cast<TTF_Font*>(openFace(file, size));
        if (!font) return 6;
        int widest = 0;
        for (const auto& l : lines) {
            int lw = 0, lh = 0;
            if (!l.empty() && TTF_SizeUTF8(font, l.c_str(), &lw, &lh) == 0) widest = std::max(widest, lw);
        }
        if (widest <= boxW && TTF_FontLineSkip(font) * static_cast<int>(lines.size()) <= boxH * 1.1f) return size;
    }
    return 6;
}

// Two lines split at the blank nearest the middle, or nothing when there is no blank.
std::vector<std::string> splitInTwo(const std::string& line) {
    std::size_t best = std::string::npos;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == ' ' && (best == std::string::npos ||
                               std::abs(static_cast<long>(i) - static_cast<long>(line.size() / 2)) <
                                   std::abs(static_cast<long>(best) - static_cast<long>(line.size() / 2))))
            best = i;
    if (best == std::string::npos) return {};
    return {line.substr(0, best), line.substr(best + 1)};
}

// Draws `text` centred in the picture, as large as fits a centred box of boxW x boxH pixels; a
// one-line label is broken in two when that lets it be larger.
void paintText(std::vector<uint8_t>& px, int w, int h, const std::string& text, Color4B color, float boxW,
               float boxH) {
    if (text.empty()) return;
    const std::string file = FontCache::getInstance()->resolve("bold", FontKind::System);
    std::vector<std::string> lines = splitLines(text);
    boxW = std::max(1.f, boxW);
    boxH = std::max(1.f, boxH);
    int size = fittingSize(file, lines, boxW, boxH);
    if (lines.size() == 1) {
        std::vector<std::string> two = splitInTwo(lines[0]);
        if (!two.empty()) {
            int twoSize = fittingSize(file, two, boxW, boxH);
            if (twoSize > size * 5 / 4) {
                lines = two;
                size = twoSize;
            }
        }
    }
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

void* openFace(const std::string& file, int pixelSize) { return FontCache::getInstance()->openFace(file, pixelSize); }

std::vector<uint8_t> paintPlaceholder(const PlaceholderLook& look, int w, int h, const std::string& text, float scale) {
    std::vector<uint8_t> px(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 4, 0);
    if (w <= 0 || h <= 0) return px;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const bool hasShape = look.shape != PlaceholderLook::Shape::None;
    const float outline = look.outline.a ? std::max(1.0f, std::round(std::min(fw, fh) / 28.0f)) * std::max(scale, 1.f)
                                         : 0.0f;
    if (hasShape) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float outer = coverage(look.shape, x, y, fw, fh, 0);
                if (outer <= 0) continue;
                float inner = outline > 0 ? coverage(look.shape, x, y, fw, fh, outline) : outer;
                uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                blendOver(p, look.fill.r, look.fill.g, look.fill.b, inner * look.fill.a / 255.f);
                if (outer > inner)
                    blendOver(p, look.outline.r, look.outline.g, look.outline.b,
                              (outer - inner) * look.outline.a / 255.f);
            }
        }
    }
    // Text stays inside the shape: a circle is only as wide as the picture's short side, and
    // round or pointed shapes leave less room than their box.
    using Shape = PlaceholderLook::Shape;
    const float margin = 2 * outline + std::min(fw, fh) * 0.08f;
    float boxW = fw - margin, boxH = fh - margin;
    if (look.shape == Shape::Circle) boxW = boxH = std::min(fw, fh) * 0.8f - margin;
    if (look.shape == Shape::Ellipse) boxW = fw * 0.8f - margin, boxH = fh * 0.8f - margin;
    if (look.shape == Shape::Triangle) boxW = fw * 0.5f - margin, boxH = fh * 0.5f - margin;
    if (look.shape == Shape::Diamond) boxW = fw * 0.55f - margin, boxH = fh * 0.55f - margin;
    paintText(px, w, h, text, look.textColor, boxW, boxH);
    return px;
}

}  // namespace tw
