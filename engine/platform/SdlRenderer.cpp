#include "engine/platform/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/RenderSettings.h"
#include "engine/platform/SdlRendererArt.h"
#include "engine/platform/SurfaceBlend.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontCache.h"

namespace tw {

namespace {

// A picture is drawn the cheapest way that is exact for its transform on the output: a plain
// copy when its edges stay on the pixel axes (any scale or flip), a rotated copy when it is only
// turned, and textured triangles only when it is sheared. SDL's software rasteriser maps two
// triangles that form a rectangle through a shortcut that loses turns, and shears one very large
// triangle, so its sheared quads go in as a grid of small triangles, one call each (the mapping
// is affine, so the grid keeps it exact).
SDL_Vertex lerpVertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return SDL_Vertex{SDL_FPoint{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                      a.color, SDL_FPoint{a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// v: 0 and 1 along one side, 3 and 2 along the opposite one.
void renderGrid(SDL_Renderer* target, SDL_Texture* texture, const SDL_Vertex v[4]) {
    auto extent = [](const SDL_FPoint& a, const SDL_FPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const float side = std::max(extent(v[0].position, v[1].position), extent(v[1].position, v[2].position));
    const int n = std::clamp(static_cast<int>(std::ceil(side / 128.0f)), 1, 16);
    static const int kTriangle[3] = {0, 1, 2};
    for (int i = 0; i < n; ++i) {
        const float s0 = static_cast<float>(i) / n, s1 = static_cast<float>(i + 1) / n;
        for (int j = 0; j < n; ++j) {
            const float t0 = static_cast<float>(j) / n, t1 = static_cast<float>(j + 1) / n;
            auto at = [&](float s, float t) { return lerpVertex(lerpVertex(v[0], v[1], s), lerpVertex(v[3], v[2], s), t); };
            const SDL_Vertex a = at(s0, t0), b = at(s1, t0), c = at(s1, t1), d = at(s0, t1);
            const SDL_Vertex first[3] = {a, b, c};
            const SDL_Vertex second[3] = {a, c, d};
            SDL_RenderGeometry(target, texture, first, 3, kTriangle, 3);
            SDL_RenderGeometry(target, texture, second, 3, kTriangle, 3);
        }
    }
}

// An edge at output coordinate e moved to the pixel boundary that leaves the same pixels inside
// as filling by pixel centres would: the copies then cover exactly what triangles covered, and
// pieces that share an edge (nine-slice frames, tiles) meet without a gap or an overlap.
float snapEdge(float e) { return std::ceil(e - 0.5f); }

// Transforms closer than this (relative) to axis-aligned or right-angled count as such; the
// error it allows stays far below a pixel for any picture the output can hold.
constexpr float kSquareness = 1e-4f;

// Larger pictures are drawn from a reduced copy rather than refused; SDL textures have limits.
constexpr int kMaxTextureSide = 4096;

SDL_Color sdlColor(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// True when every pixel is fully opaque: such a picture drawn at full opacity is copied, not
// blended, which is the same result for a fraction of the work.
bool allOpaque(const uint8_t* rgba, int w, int h) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    uint8_t all = 255;
    for (std::size_t i = 3; i < n; i += 4) all &= rgba[i];
    return all == 255;
}

SDL_Texture* upload(SDL_Renderer* r, const uint8_t* rgba, int w, int h, const std::string& name) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        TW_LOGE("render", "cannot make a %dx%d texture for \"%s\": %s", w, h, name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, SDL_Surface* surface, SDL_Window* window)
    : target_(target), fixedSurface_(surface), window_(window) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    clearCaches();
    if (turnRenderer_) SDL_DestroyRenderer(turnRenderer_);
    if (turnSurface_) SDL_FreeSurface(turnSurface_);
}

void SdlRenderer::clearCaches() {
    for (auto& [key, p] : pictures_)
        if (p.raster.texture) SDL_DestroyTexture(p.raster.texture);
    pictures_.clear();
    auto clear = [](auto& cache) {
        for (auto& [key, t] : cache)
            if (t.raster.texture) SDL_DestroyTexture(t.raster.texture);
        cache.clear();
    };
    clear(texts_);
    clear(outlined_);
}

SDL_Texture* SdlRenderer::uploaded(Raster& r) {
    if (r.texture || r.failed) return r.texture;
    if (!r.pixels || r.width <= 0 || r.height <= 0) {
        r.failed = true;
        return nullptr;
    }
    r.texture = upload(target_, r.pixels, r.width, r.height, r.name);
    r.failed = !r.texture;
    if (!software_) {  // only SDL draws it from now on: the copy here is not needed
        r.own = std::vector<uint8_t>();
        r.pixels = nullptr;
    }
    return r.texture;
}

void SdlRenderer::keepPixels(Raster& r, std::vector<uint8_t> px, int w, int h) {
    r.own = std::move(px);
    r.pixels = r.own.data();
    r.width = w;
    r.height = h;
    r.opaque = allOpaque(r.pixels, w, h);
}

void SdlRenderer::beginFrame(Color4B clear) {
    ++frame_;
    language_ = RenderSettings::language();  // asked once a frame: the source may read the store
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(target_, &w, &h) == 0 && w > 0 && h > 0) {
        outW_ = w;
        outH_ = h;
    }
    Size design = Director::getInstance()->getWinSize();
    sx_ = design.width > 0 ? static_cast<float>(outW_) / design.width : 1.0f;
    sy_ = design.height > 0 ? static_cast<float>(outH_) / design.height : 1.0f;
    // Upright pictures go straight into the pixels SDL's software rasteriser draws into.
    surface_ = nullptr;
    if (software_) {
        SDL_Surface* into = fixedSurface_ ? fixedSurface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
        if (into && into->w == outW_ && into->h == outH_ && canBlendInto(into)) surface_ = into;
    }
    clips_.clear();
    clippedOut_ = false;
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(target_);
}

void SdlRenderer::endFrame() {
    SDL_RenderFlush(target_);  // what SDL queued reaches the pixels before anyone reads them
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Only we hold it: the picture is gone from the game, so its address may be reused.
        bool orphan = it->second.source->referenceCount() == 1;
        if (orphan || frame_ - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.raster.texture) SDL_DestroyTexture(it->second.raster.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    auto evict = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
                if (it->second.raster.texture) SDL_DestroyTexture(it->second.raster.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    evict(texts_);
    evict(outlined_);
}

float SdlRenderer::outputScale(const AffineTransform& m) const {
    float det = std::fabs(m.a * m.d - m.b * m.c);
    return std::sqrt(det * sx_ * sy_);
}

SdlRenderer::Picture* SdlRenderer::picture(const Texture& texture) {
    const int w = texture.pixelsWide(), h = texture.pixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    const bool painted = !texture.hasPixels();  // decodes a deferred picture, which may then turn out broken
    const PlaceholderLook* look = texture.placeholder();
    const std::string language = painted ? language_ : std::string();

    auto it = pictures_.find(&texture);
    if (it != pictures_.end()) {
        if (it->second.language == language) {
            it->second.lastUsed = frame_;
            return &it->second;
        }
        if (it->second.raster.texture) SDL_DestroyTexture(it->second.raster.texture);
        pictures_.erase(it);
    }

    Picture p;
    p.source = RefPtr<Texture>(const_cast<Texture*>(&texture));
    p.language = language;
    p.lastUsed = frame_;
    p.raster.name = texture.name();
    if (!painted) {
        p.raster.width = w;
        p.raster.height = h;
        if (texture.pixels().size() >= static_cast<std::size_t>(w) * h * 4 && w <= kMaxTextureSide &&
            h <= kMaxTextureSide) {
            p.raster.pixels = texture.pixels().data();  // the texture is held, so they stay
            p.raster.opaque = allOpaque(p.raster.pixels, w, h);
        } else {
            TW_LOGE("render", "picture \"%s\" (%dx%d) is too large or short of pixels to draw", texture.name().c_str(), w, h);
        }
    } else {
        // Painted at the output's resolution so labels stay sharp in a large window.
        float scale = std::clamp(std::ceil(std::max(sx_, sy_) - 0.01f), 1.0f, 2.0f);
        int pw = std::min(kMaxTextureSide, static_cast<int>(w * scale));
        int ph = std::min(kMaxTextureSide, static_cast<int>(h * scale));
        static const PlaceholderLook kPlain;  // a picture with neither pixels nor a look
        const PlaceholderLook& l = look ? *look : kPlain;
        keepPixels(p.raster, paintPlaceholder(l, pw, ph, l.textFor(language), scale), pw, ph);
    }
    if (!surface_) uploaded(p.raster);  // nothing draws it but SDL
    return &pictures_.emplace(&texture, std::move(p)).first->second;
}

void SdlRenderer::drawTexture(Raster& raster, const SDL_FRect& source, const Placement& at, Color4B tint,
                              bool keepPixelSize) {
    if (!(source.w > 0 && source.h > 0)) return;
    const Vec2 ex = at.topRight - at.topLeft, ey = at.bottomLeft - at.topLeft;
    const float lx = ex.length(), ly = ey.length();
    if (!(lx > 1e-3f && ly > 1e-3f) || !std::isfinite(lx) || !std::isfinite(ly)) return;  // nothing to cover
    const int textureW = raster.width, textureH = raster.height;
    // A copy takes whole texture pixels inside the texture; any other source goes by triangles.
    const SDL_Rect whole{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                         static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
    const bool copyable = std::fabs(source.x - whole.x) < 1e-3f && std::fabs(source.y - whole.y) < 1e-3f &&
                          std::fabs(source.w - whole.w) < 1e-3f && std::fabs(source.h - whole.h) < 1e-3f &&
                          whole.x >= 0 && whole.y >= 0 && whole.x + whole.w <= textureW && whole.y + whole.h <= textureH;
    // A pose SDL made once, added pixel for pixel at (x, y), after what SDL has queued before it.
    auto addPose = [&](const Turned* pose, int x, int y) {
        SDL_RenderFlush(target_);
        blendCopy(surface_, currentClip(), pose->pixels.data(), pose->width, PixelRect{0, 0, pose->width, pose->height},
                  x + pose->left, y + pose->top, false, false, tint, false, /*premultiplied=*/true);
    };
    // The picture's texture, tinted and blended for an SDL copy.
    auto tintedTexture = [&]() -> SDL_Texture* {
        SDL_Texture* texture = uploaded(raster);
        if (!texture) return nullptr;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, raster.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return texture;
    };
    if (copyable && std::fabs(ex.x * ey.x + ex.y * ey.y) <= kSquareness * lx * ly) {
        if (std::fabs(ex.y) <= kSquareness * lx) {
            // Unturned: a copy into the covered pixels, mirrored where an axis runs backwards.
            float x0 = snapEdge(std::min(at.topLeft.x, at.topRight.x)), x1 = snapEdge(std::max(at.topLeft.x, at.topRight.x));
            float y0 = snapEdge(std::min(at.topLeft.y, at.bottomLeft.y)), y1 = snapEdge(std::max(at.topLeft.y, at.bottomLeft.y));
            if (keepPixelSize && std::fabs(x1 - x0 - whole.w) <= 2 && std::fabs(y1 - y0 - whole.h) <= 2) {
                // A line of text is rasterised at the size it covers, give or take the rounding of
                // its pixel size: shown pixel for pixel it stays sharp and needs no stretching.
                x0 = snapEdge((x0 + x1 - whole.w) / 2);
                y0 = snapEdge((y0 + y1 - whole.h) / 2);
                x1 = x0 + whole.w;
                y1 = y0 + whole.h;
            }
            if (x1 <= x0 || y1 <= y0) return;
            const bool flipX = ex.x < 0, flipY = ey.y < 0;
            if (surface_ && raster.pixels && x1 - x0 == whole.w && y1 - y0 == whole.h) {
                // Pixel for pixel: straight into the surface, after what SDL has queued before it.
                SDL_RenderFlush(target_);
                blendCopy(surface_, currentClip(), raster.pixels, raster.width, PixelRect{whole.x, whole.y, whole.w, whole.h},
                          static_cast<int>(x0), static_cast<int>(y0), flipX, flipY, tint, raster.opaque);
                return;
            }
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            if (surface_ && raster.pixels) {
                // Stretched: SDL stretches it once for this size into a pose, which is then
                // added pixel for pixel like a turned one.
                if (const Turned* pose = turned(raster, whole, 0.0, static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), flip)) {
                    addPose(pose, static_cast<int>(x0), static_cast<int>(y0));
                    return;
                }
            }
            SDL_Texture* texture = tintedTexture();
            if (!texture) return;
            const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
            if (flip == 0) SDL_RenderCopyF(target_, texture, &whole, &dst);
            else SDL_RenderCopyExF(target_, texture, &whole, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
        // Turned: SDL mirrors first (inside the rectangle) and then turns it clockwise about its
        // centre; a mirrored turn is a vertical flip turned by the top edge's angle.
        const double angle = std::atan2(static_cast<double>(ex.y), static_cast<double>(ex.x)) * 180.0 / 3.14159265358979323846;
        const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
        const Vec2 centre = at.topLeft + (ex + ey) * 0.5f;
        const float w = std::round(lx), h = std::round(ly);
        if (w < 1 || h < 1) return;
        const SDL_FRect dst{std::round(centre.x - w / 2), std::round(centre.y - h / 2), w, h};
        if (surface_ && raster.pixels) {
            // Pieces turned alike differ in the last bits of their angle: a thousandth of a
            // degree moves no pixel of any picture an output can hold, and lets them share a pose.
            const double poseAngle = std::round(angle * 1000.0) / 1000.0;
            if (const Turned* pose = turned(raster, whole, poseAngle, static_cast<int>(w), static_cast<int>(h),
                                            mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE)) {
                addPose(pose, static_cast<int>(dst.x), static_cast<int>(dst.y));
                return;
            }
        }
        SDL_Texture* texture = tintedTexture();
        if (!texture) return;
        SDL_RenderCopyExF(target_, texture, &whole, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    drawSheared(raster, source, at, tint);
}

PixelRect SdlRenderer::currentClip() const {
    if (clips_.empty()) return PixelRect{0, 0, outW_, outH_};
    auto [x0, y0, x1, y1] = clips_.back();
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

const SdlRenderer::Turned* SdlRenderer::turned(Raster& raster, const SDL_Rect& from, double angle, int w, int h,
                                               int flip) {
    for (Turned& t : raster.turned)
        if (t.fromX == from.x && t.fromY == from.y && t.fromW == from.w && t.fromH == from.h && t.angle == angle &&
            t.w == w && t.h == h && t.flip == flip) {
            t.lastUsed = frame_;
            return &t;
        }
    // The box the turned rectangle covers, from the rectangle's corner, with room for SDL's
    // rounding of its own box.
    const double rad = angle * 3.14159265358979323846 / 180.0, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const double bw = w * c + h * s, bh = w * s + h * c;
    constexpr int kMargin = 2;
    Turned t;
    t.left = static_cast<int>(std::floor(w / 2.0 - bw / 2)) - kMargin;
    t.top = static_cast<int>(std::floor(h / 2.0 - bh / 2)) - kMargin;
    t.width = static_cast<int>(std::ceil(w / 2.0 + bw / 2)) + kMargin - t.left;
    t.height = static_cast<int>(std::ceil(h / 2.0 + bh / 2)) + kMargin - t.top;
    if (t.width > kMaxTextureSide || t.height > kMaxTextureSide) return nullptr;
    if (!turnSurface_ || turnSurface_->w < t.width || turnSurface_->h < t.height) {
        const int sw = std::max(t.width, turnSurface_ ? turnSurface_->w : 0);
        const int sh = std::max(t.height, turnSurface_ ? turnSurface_->h : 0);
        if (turnRenderer_) SDL_DestroyRenderer(turnRenderer_);
        if (turnSurface_) SDL_FreeSurface(turnSurface_);
        turnRenderer_ = nullptr;
        turnSurface_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
        if (turnSurface_) turnRenderer_ = SDL_CreateSoftwareRenderer(turnSurface_);
    }
    if (!turnRenderer_) return nullptr;
    // SDL turns the picture and blends it over clear pixels, as it would over the frame: the pose
    // holds its colour multiplied by its alpha, which is added over the frame when drawn (and
    // tinted then), the same sum as blending it there directly.
    const SDL_Rect box{0, 0, t.width, t.height};
    SDL_SetClipRect(turnSurface_, nullptr);  // the last pose's clip would keep its old pixels
    SDL_FillRect(turnSurface_, &box, 0);
    SDL_RenderSetClipRect(turnRenderer_, &box);
    SDL_Texture* texture = SDL_CreateTexture(turnRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, from.w, from.h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, raster.pixels + (static_cast<std::size_t>(from.y) * raster.width + from.x) * 4,
                      raster.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SDL_FRect dst{static_cast<float>(-t.left), static_cast<float>(-t.top), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyExF(turnRenderer_, texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_RenderFlush(turnRenderer_);
    SDL_DestroyTexture(texture);
    t.pixels.resize(static_cast<std::size_t>(t.width) * t.height * 4);
    for (int y = 0; y < t.height; ++y)
        std::copy_n(static_cast<const uint8_t*>(turnSurface_->pixels) + static_cast<std::ptrdiff_t>(y) * turnSurface_->pitch,
                    t.width * 4, t.pixels.data() + static_cast<std::size_t>(y) * t.width * 4);
    t.fromX = from.x, t.fromY = from.y, t.fromW = from.w, t.fromH = from.h;
    t.angle = angle, t.w = w, t.h = h, t.flip = flip;
    t.lastUsed = frame_;
    // A picture that keeps turning or growing makes a pose a frame: the oldest make way.
    if (raster.turned.size() >= kTurnedPoses)
        raster.turned.erase(std::min_element(raster.turned.begin(), raster.turned.end(),
                                             [](const Turned& a, const Turned& b) { return a.lastUsed < b.lastUsed; }));
    raster.turned.push_back(std::move(t));
    return &raster.turned.back();
}

void SdlRenderer::drawSheared(Raster& raster, const SDL_FRect& source, const Placement& at, Color4B tint) {
    SDL_Texture* texture = uploaded(raster);
    if (!texture) return;
    // Textured triangles over the parallelogram.
    const Vec2 ey = at.bottomLeft - at.topLeft;
    const float textureW = static_cast<float>(raster.width), textureH = static_cast<float>(raster.height);
    const float u0 = source.x / textureW, u1 = (source.x + source.w) / textureW;
    const float v0 = source.y / textureH, v1 = (source.y + source.h) / textureH;
    const Vec2 bottomRight = at.topRight + ey;
    const SDL_Color c = sdlColor(tint);
    const SDL_Vertex v[4] = {{{at.topLeft.x, at.topLeft.y}, c, {u0, v0}},
                             {{at.topRight.x, at.topRight.y}, c, {u1, v0}},
                             {{bottomRight.x, bottomRight.y}, c, {u1, v1}},
                             {{at.bottomLeft.x, at.bottomLeft.y}, c, {u0, v1}}};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (software_) {
        renderGrid(target_, texture, v);
    } else {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target_, texture, v, 4, kIndices, 6);
    }
}

void SdlRenderer::drawPicture(const Texture& texture, const Rect& texRect, const Rect& quad,
                              const AffineTransform& m, Color4B tint, bool flipX, bool flipY) {
    if (clippedOut_ || tint.a == 0 || quad.size.width == 0 || quad.size.height == 0) return;
    Picture* p = picture(texture);
    if (!p || (!p->raster.pixels && !p->raster.texture)) return;
    // The texture may hold the picture at another resolution (placeholders are painted at the
    // output's).
    const float kx = static_cast<float>(p->raster.width) / static_cast<float>(texture.pixelsWide());
    const float ky = static_cast<float>(p->raster.height) / static_cast<float>(texture.pixelsHigh());
    const SDL_FRect source{texRect.minX() * kx, texRect.minY() * ky, texRect.size.width * kx, texRect.size.height * ky};
    // The picture's top row is at the quad's top edge (y up), its left column at the left edge.
    const float left = flipX ? quad.maxX() : quad.minX(), right = flipX ? quad.minX() : quad.maxX();
    const float top = flipY ? quad.minY() : quad.maxY(), bottom = flipY ? quad.maxY() : quad.minY();
    drawTexture(p->raster, source,
                Placement{toOutput(m.apply({left, top})), toOutput(m.apply({right, top})), toOutput(m.apply({left, bottom}))},
                tint);
}

void SdlRenderer::fillPolygon(const std::vector<Vec2>& pts, Color4B color) {
    if (pts.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (Vec2 p : pts) v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, sdlColor(color), SDL_FPoint{0, 0}});
    std::vector<int> idx;
    idx.reserve((pts.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(target_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::drawSolidRect(const Rect& quad, const AffineTransform& m, Color4B color) {
    if (clippedOut_ || color.a == 0 || quad.size.width == 0 || quad.size.height == 0) return;
    const Vec2 a = toOutput(m.apply({quad.minX(), quad.minY()})), b = toOutput(m.apply({quad.maxX(), quad.maxY()}));
    const Vec2 side = toOutput(m.apply({quad.maxX(), quad.minY()})) - a;
    if (std::fabs(side.y) <= kSquareness * std::fabs(side.x) && std::fabs(b.x - a.x - side.x) <= kSquareness * std::fabs(side.x)) {
        // Upright: a rectangle fill over the pixels whose centres it covers.
        const float x0 = snapEdge(std::min(a.x, b.x)), x1 = snapEdge(std::max(a.x, b.x));
        const float y0 = snapEdge(std::min(a.y, b.y)), y1 = snapEdge(std::max(a.y, b.y));
        if (x1 <= x0 || y1 <= y0) return;
        if (surface_ && color.a != 255) {  // a translucent veil: the same blend, done in place
            SDL_RenderFlush(target_);
            blendFill(surface_, currentClip(),
                      PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)},
                      color);
            return;
        }
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawBlendMode(target_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(target_, &r);
        return;
    }
    fillPolygon({toOutput(m.apply({quad.minX(), quad.minY()})), toOutput(m.apply({quad.maxX(), quad.minY()})),
                 toOutput(m.apply({quad.maxX(), quad.maxY()})), toOutput(m.apply({quad.minX(), quad.maxY()}))},
                color);
}

void SdlRenderer::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color, const AffineTransform& m) {
    if (clippedOut_ || color.a == 0) return;
    if (radius <= 0) {
        Vec2 a = toOutput(m.apply(from)), b = toOutput(m.apply(to));
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
        SDL_RenderDrawLineF(target_, a.x, a.y, b.x, b.y);
        return;
    }
    // One convex outline (two half discs joined), so a translucent stroke is not blended twice
    // where its caps meet its body.
    Vec2 d = to - from;
    float len = d.length();
    float base = len > 0 ? std::atan2(d.y, d.x) : 0.0f;
    float pixels = radius * outputScale(m);
    int steps = std::clamp(static_cast<int>(pixels), 4, 32);
    std::vector<Vec2> pts;
    pts.reserve(2 * (steps + 1));
    for (int end = 0; end < 2; ++end) {
        Vec2 c = end == 0 ? to : from;
        float start = base - kPi / 2 + end * kPi;
        for (int i = 0; i <= steps; ++i) {
            float a = start + kPi * static_cast<float>(i) / static_cast<float>(steps);
            pts.push_back(toOutput(m.apply(c + Vec2{std::cos(a), std::sin(a)} * radius)));
        }
    }
    fillPolygon(pts, color);
}

namespace {

// A line drawn white (its alpha is the glyphs' coverage), RGBA8 rows without padding; empty when
// the face cannot draw it.
std::vector<uint8_t> rasteriseLine(const std::string& file, int pixelSize, const std::string& line, int& w, int& h) {
    std::vector<uint8_t> px;
    w = h = 0;
    auto* font = static_cast<TTF_Font*>(openFace(file, pixelSize));
    if (!font) return px;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
            if (rgba->w <= kMaxTextureSide && rgba->h <= kMaxTextureSide) {
                px.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
                for (int y = 0; y < rgba->h; ++y)
                    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                                rgba->w * 4, px.data() + static_cast<std::size_t>(y) * rgba->w * 4);
                w = rgba->w;
                h = rgba->h;
            }
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
    return px;
}

// The white line in `rim` at the eight shifts of `o` pixels, then in `fill` on top: the same
// layers, blended the same way, as drawing nine copies over the frame, but made once.
std::vector<uint8_t> outlineLine(const std::vector<uint8_t>& white, int w, int h, int o, Color4B fill, Color4B rim) {
    const int W = w + 2 * o, H = h + 2 * o;
    std::vector<float> premultiplied(static_cast<std::size_t>(W) * H * 3, 0.0f), alpha(static_cast<std::size_t>(W) * H, 0.0f);
    auto layer = [&](int ox, int oy, Color4B c) {
        const float ca = c.a / 255.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float sa = white[(static_cast<std::size_t>(y) * w + x) * 4 + 3] / 255.0f * ca;
                if (sa <= 0) continue;
                const std::size_t i = static_cast<std::size_t>(y + oy) * W + (x + ox);
                float* p = &premultiplied[i * 3];
                p[0] = c.r * sa + p[0] * (1 - sa);
                p[1] = c.g * sa + p[1] * (1 - sa);
                p[2] = c.b * sa + p[2] * (1 - sa);
                alpha[i] = sa + alpha[i] * (1 - sa);
            }
    };
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) layer(o + dx * o, o + dy * o, rim);
    layer(o, o, fill);
    std::vector<uint8_t> out(static_cast<std::size_t>(W) * H * 4, 0);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (alpha[i] <= 0) continue;
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::clamp(std::lround(premultiplied[i * 3 + k] / alpha[i]), 0L, 255L));
        out[i * 4 + 3] = static_cast<uint8_t>(std::clamp(std::lround(alpha[i] * 255), 0L, 255L));
    }
    return out;
}

uint32_t packColor(Color4B c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

SdlRenderer::Text* SdlRenderer::text(const std::string& file, int pixelSize, const std::string& line) {
    TextKey key{file, pixelSize, line};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Text t;
    t.lastUsed = frame_;
    t.raster.name = line;
    // Drawn white and tinted per draw, so one picture serves every colour and opacity.
    int w = 0, h = 0;
    std::vector<uint8_t> px = rasteriseLine(file, pixelSize, line, w, h);
    if (!px.empty()) keepPixels(t.raster, std::move(px), w, h);
    t.raster.opaque = false;  // letters are never a full rectangle worth copying unblended
    Text& kept = texts_.emplace(std::move(key), std::move(t)).first->second;
    if (!surface_) uploaded(kept.raster);
    return &kept;
}

SdlRenderer::Text* SdlRenderer::outlined(const OutlinedKey& key, Color4B color, Color4B rim) {
    auto it = outlined_.find(key);
    if (it != outlined_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Text t;
    t.lastUsed = frame_;
    t.rim = std::get<5>(key);
    t.raster.name = std::get<2>(key);
    int w = 0, h = 0;
    const std::vector<uint8_t> white = rasteriseLine(std::get<0>(key), std::get<1>(key), std::get<2>(key), w, h);
    if (!white.empty() && w + 2 * t.rim <= kMaxTextureSide && h + 2 * t.rim <= kMaxTextureSide)
        keepPixels(t.raster, outlineLine(white, w, h, t.rim, color, rim), w + 2 * t.rim, h + 2 * t.rim);
    t.raster.opaque = false;
    Text& kept = outlined_.emplace(key, std::move(t)).first->second;
    if (!surface_) uploaded(kept.raster);
    return &kept;
}

template <class Draw>
void SdlRenderer::layOutLines(const std::string& utf8, const TextStyle& style, const Rect& box, const AffineTransform& m,
                              int& pixelSize, Draw&& draw) {
    // Rasterise at the size the text covers on the output, then map back to points, so scaled
    // labels stay sharp while their layout matches what the label measured.
    float s = outputScale(m);
    pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize * s)), FontCache::kMinPointSize,
                           FontCache::kMaxPointSize);
    const float k = static_cast<float>(pixelSize) / style.fontSize;  // texture pixels per point
    FontCache* fonts = FontCache::getInstance();
    const float lh = fonts->lineHeight(style.font, style.fontSize);
    std::vector<std::string> lines = splitLines(utf8);
    const float block = lh * static_cast<float>(lines.size());
    float top = style.vAlign > 0 ? box.maxY() : style.vAlign < 0 ? box.minY() + block : box.midY() + block / 2;
    for (std::size_t i = 0; i < lines.size(); ++i, top -= lh) {
        if (lines[i].empty()) continue;
        // The line's width decides where it starts: the caller reports it through `place`.
        draw(lines[i], k, [&](float width) {
            return style.hAlign < 0 ? box.minX() : style.hAlign > 0 ? box.maxX() - width : box.midX() - width / 2;
        }, top);
    }
}

void SdlRenderer::drawText(const std::string& utf8, const TextStyle& style, const Rect& box,
                           const AffineTransform& m, Color4B color) {
    if (clippedOut_ || color.a == 0 || utf8.empty() || style.fontSize <= 0) return;
    int pixelSize = 0;
    layOutLines(utf8, style, box, m, pixelSize, [&](const std::string& line, float k, auto&& place, float top) {
        Text* t = text(style.font, pixelSize, line);
        if (!t || (!t->raster.pixels && !t->raster.texture)) return;
        const float w = static_cast<float>(t->raster.width) / k, h = static_cast<float>(t->raster.height) / k;
        const float left = place(w);
        const SDL_FRect source{0, 0, static_cast<float>(t->raster.width), static_cast<float>(t->raster.height)};
        drawTexture(t->raster, source,
                    Placement{toOutput(m.apply({left, top})), toOutput(m.apply({left + w, top})),
                              toOutput(m.apply({left, top - h}))},
                    color, /*keepPixelSize=*/true);
    });
}

void SdlRenderer::drawOutlinedText(const std::string& utf8, const TextStyle& style, const Rect& box,
                                   const AffineTransform& m, Color4B color, Color4B rim, float rimWidth) {
    if (clippedOut_ || (color.a == 0 && rim.a == 0) || utf8.empty() || style.fontSize <= 0) return;
    int pixelSize = 0;
    layOutLines(utf8, style, box, m, pixelSize, [&](const std::string& line, float k, auto&& place, float top) {
        const int o = std::max(1, static_cast<int>(std::lround(rimWidth * k)));
        Text* t = outlined(OutlinedKey{style.font, pixelSize, line, packColor(color), packColor(rim), o}, color, rim);
        if (!t || (!t->raster.pixels && !t->raster.texture)) return;
        const float rimPoints = static_cast<float>(t->rim) / k;
        const float w = static_cast<float>(t->raster.width) / k, h = static_cast<float>(t->raster.height) / k;
        const float left = place(w - 2 * rimPoints) - rimPoints, high = top + rimPoints;
        const SDL_FRect source{0, 0, static_cast<float>(t->raster.width), static_cast<float>(t->raster.height)};
        drawTexture(t->raster, source,
                    Placement{toOutput(m.apply({left, high})), toOutput(m.apply({left + w, high})),
                              toOutput(m.apply({left, high - h}))},
                    Color4B{255, 255, 255, 255}, /*keepPixelSize=*/true);
    });
}

void SdlRenderer::pushClip(const Rect& r) {
    Vec2 a = toOutput({r.minX(), r.maxY()}), b = toOutput({r.maxX(), r.minY()});
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    if (!clips_.empty()) {
        auto [px0, py0, px1, py1] = clips_.back();
        x0 = std::max(x0, px0);
        y0 = std::max(y0, py0);
        x1 = std::min(x1, px1);
        y1 = std::min(y1, py1);
    }
    clips_.emplace_back(x0, y0, x1, y1);
    // SDL reads an empty clip rectangle as "no clipping", so an empty one is tracked here.
    clippedOut_ = x1 <= x0 || y1 <= y0;
    if (!clippedOut_) {
        SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(target_, &rect);
    }
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (clips_.empty()) {
        clippedOut_ = false;
        SDL_RenderSetClipRect(target_, nullptr);
        return;
    }
    auto [x0, y0, x1, y1] = clips_.back();
    clippedOut_ = x1 <= x0 || y1 <= y0;
    if (!clippedOut_) {
        SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(target_, &rect);
    }
}

}  // namespace tw
