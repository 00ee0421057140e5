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

// The largest of the sizes 160 (or 0.8 of a line's share of the box), then 7/8 of the one before,
// down to above 6, at which `lines` fit a boxW x boxH box; 6 when none does.
int fittingSize(const std::string& file, const std::vector<std::string>& lines, float boxW, float boxH) {
    std::vector<int> sizes;
    for (int size = static_cast<int>(std::min(boxH / static_cast<float>(lines.size()) * 0.8f, 160.f)); size > 6;
         size = size * 7 / 8)
        sizes.push_back(size);
    struct Measure {
        bool open = false, fits = false;
        int widest = 0, skip = 0;
    };
    auto measure = [&](std::size_t i) {
        Measure m;
        auto* font = static_cast<TTF_Font*>(openFace(file, sizes[i]));
        if (!font) return m;
        m.open = true;
        for (const auto& l : lines) {
            int lw = 0, lh = 0;
            if (!l.empty() && TTF_SizeUTF8(font, l.c_str(), &lw, &lh) == 0) m.widest = std::max(m.widest, lw);
        }
        m.skip = TTF_FontLineSkip(font);
        m.fits = m.widest <= boxW && m.skip * static_cast<int>(lines.size()) <= boxH * 1.1f;
        return m;
    };
    if (sizes.empty()) return 6;
    const Measure first = measure(0);
    if (!first.open) return 6;
    if (first.fits) return sizes[0];
    // Widths and line heights grow about in proportion to the size, so the first guess lands at or
    // next to the answer and only a step or two is measured, not every size.
    const float ratio = std::min(boxW / static_cast<float>(std::max(first.widest, 1)),
                                 boxH * 1.1f / static_cast<float>(std::max(first.skip * static_cast<int>(lines.size()), 1)));
    std::size_t i = 1;
    while (i + 1 < sizes.size() && static_cast<float>(sizes[i]) > static_cast<float>(sizes[0]) * ratio) ++i;
    if (i >= sizes.size()) return 6;
    Measure m = measure(i);
    if (!m.open) return 6;
    if (m.fits) {
        for (; i > 1; --i) {
            const Measure up = measure(i - 1);
            if (!up.open || !up.fits) break;
        }
        return sizes[i];
    }
    for (++i; i < sizes.size(); ++i) {
        m = measure(i);
        if (!m.open) return 6;
        if (m.fits) return sizes[i];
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
