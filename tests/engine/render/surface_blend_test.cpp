// Pictures copied straight into a surface must look as SDL's software renderer draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/SurfaceBlend.h"

using namespace tw;

namespace {

// Owns one surface and frees it at the end of its scope, so a renderer drawing into it has to be
// destroyed first. A copied Frame would free the same surface twice. SDL returns null when
// creation fails, and at() relies on a real surface and on x and y lying inside it.
struct Frame {
    SDL_Surface* surface = nullptr;
    explicit Frame(Uint32 format, int w, int h) { surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format); }
    ~Frame() { SDL_FreeSurface(surface); }
    uint32_t at(int x, int y) const {
        // The pitch is in bytes and covers any row padding, so dividing by 4 gives the row's start
        // in pixels: with a pitch of 256, (3, 2) reads index 2 * 256 / 4 + 3 = 131.
        return static_cast<const uint32_t*>(surface->pixels)[static_cast<std::size_t>(y) * surface->pitch / 4 + x];
    }
};

// Random pixels with every kind of alpha: clear, opaque and in between.
std::vector<uint8_t> picture(int w, int h, bool opaque, std::mt19937& random) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(random());
    // In RGBA32 the bytes lie in memory as R, G, B, A, so alpha is every fourth byte from index 3.
    for (std::size_t i = 3; i < px.size(); i += 4) {
        const int kind = static_cast<int>(random() % 4);
        // About a quarter of the pixels become opaque and a quarter clear; the rest keep their
        // random alpha. An opaque picture gets 255 everywhere.
        px[i] = opaque || kind == 0 ? 255 : kind == 1 ? 0 : px[i];
    }
    return px;
}

void fillRandomly(SDL_Surface* s, std::mt19937& random) {
    auto* p = static_cast<uint32_t*>(s->pixels);
    // Covers row padding as well. The top byte is alpha in the layouts used here, or unused in
    // RGB888, so the background starts out fully opaque.
    for (int i = 0; i < s->h * s->pitch / 4; ++i) p[i] = static_cast<uint32_t>(random()) | 0xff000000u;
}

}  // namespace

// Each case draws one picture twice over the same background: SDL's software renderer draws into
// theirs, blendCopy into ours. Inside the visible part of the picture a channel may be off by up
// to 3; everywhere else the pixels must match exactly.
TEST(SurfaceBlend, copiesLookAsSdlDrawsThem) {
    const struct {
        const char* what;
        Uint32 format;
        int w, h, x, y;  // picture size, where its top-left lands
        bool flipX, flipY, opaque;
        Color4B tint;
        SDL_Rect clip;  // w == 0: none
    } cases[] = {
        {"plain blend", SDL_PIXELFORMAT_RGBA32, 37, 21, 5, 7, false, false, false, {255, 255, 255, 255}, {}},
        {"window layout", SDL_PIXELFORMAT_ARGB8888, 37, 21, 5, 7, false, false, false, {255, 255, 255, 255}, {}},
        {"window layout, no alpha", SDL_PIXELFORMAT_RGB888, 30, 9, 1, 2, true, false, false, {200, 90, 255, 180}, {}},
        {"mirrored both ways", SDL_PIXELFORMAT_RGBA32, 33, 14, 3, 4, true, true, false, {255, 255, 255, 255}, {}},
        {"tinted and faded", SDL_PIXELFORMAT_RGBA32, 29, 17, 10, 2, false, false, false, {250, 120, 30, 140}, {}},
        {"opaque copied", SDL_PIXELFORMAT_RGBA32, 40, 12, 0, 0, false, false, true, {255, 255, 255, 255}, {}},
        {"opaque but faded", SDL_PIXELFORMAT_ARGB8888, 40, 12, 8, 30, false, true, true, {255, 255, 255, 100}, {}},
        {"opaque, tinted, mirrored", SDL_PIXELFORMAT_RGBA32, 19, 23, 2, 3, true, false, true, {10, 200, 90, 255}, {}},
        {"hanging off the top left", SDL_PIXELFORMAT_RGBA32, 50, 40, -13, -9, false, true, false, {255, 255, 255, 255}, {}},
        {"hanging off the bottom right", SDL_PIXELFORMAT_ARGB8888, 50, 40, 44, 31, true, false, false, {255, 255, 255, 255}, {}},
        {"clipped", SDL_PIXELFORMAT_RGBA32, 50, 40, 3, 3, false, false, false, {255, 255, 255, 255}, {11, 6, 23, 17}},
    };
    // The fixed seed repeats the same pixels on every run. The generator is shared by all cases,
    // so inserting a case or resizing a picture changes the pixels of the cases after it.
    std::mt19937 random(7);
    constexpr int kW = 64, kH = 48;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> px = picture(c.w, c.h, c.opaque, random);
        Frame theirs(c.format, kW, kH), ours(c.format, kW, kH);
        ASSERT_TRUE(theirs.surface && ours.surface);
        ASSERT_TRUE(canBlendInto(ours.surface));
        fillRandomly(theirs.surface, random);
        // Has to come before either side draws: the exact comparison outside the copy only works
        // if both surfaces start out equal.
        SDL_BlitSurface(theirs.surface, nullptr, ours.surface, nullptr);

        SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.surface);
        ASSERT_NE(r, nullptr);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.w, c.h);
        // SDL wants the row length in bytes, hence c.w * 4, while blendCopy below is given c.w for
        // the same pixels.
        SDL_UpdateTexture(t, nullptr, px.data(), c.w * 4);
        // Plain copying fits only an opaque picture at full tint alpha. "opaque but faded" has
        // alpha 100, so it must still blend with the background.
        SDL_SetTextureBlendMode(t, c.opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        if (c.clip.w) SDL_RenderSetClipRect(r, &c.clip);
        const SDL_Rect dst{c.x, c.y, c.w, c.h};
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(r, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // SDL may queue render commands; the flush makes sure they have reached the surface before
        // its pixels are read.
        SDL_RenderFlush(r);
        // The texture goes before its renderer, because destroying a renderer also frees the
        // textures that belong to it.
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);

        // blendCopy always gets a real rectangle, so a case without a clip passes the whole
        // surface.
        const PixelRect clip = c.clip.w ? PixelRect{c.clip.x, c.clip.y, c.clip.w, c.clip.h} : PixelRect{0, 0, kW, kH};
        blendCopy(ours.surface, clip, px.data(), c.w, PixelRect{0, 0, c.w, c.h}, c.x, c.y, c.flipX, c.flipY, c.tint,
                  c.opaque);

        const SDL_PixelFormat* f = ours.surface->format;
        int worst = 0, touched = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t a = theirs.at(x, y), b = ours.at(x, y);
                // The half-open overlap of picture and clip, within the surface. "clipped" spans x
                // 3..52 and y 3..42, cut by its clip to x 11..33 and y 6..22, so 23 * 17 = 391
                // pixels count as inside.
                const bool inside = x >= std::max(c.x, clip.x) && x < std::min(c.x + c.w, clip.x + clip.w) &&
                                    y >= std::max(c.y, clip.y) && y < std::min(c.y + c.h, clip.y + clip.h);
                if (!inside) {
                    ASSERT_EQ(a, b) << "changed outside the copy at " << x << "," << y;
                    continue;
                }
                ++touched;
                for (Uint32 mask : {f->Rmask, f->Gmask, f->Bmask, f->Amask}) {
                    // RGB888 has no alpha mask, and __builtin_ctz is undefined for 0.
                    if (!mask) continue;
                    const int shift = __builtin_ctz(mask);
                    // Both values are made signed before subtracting; as unsigned numbers, 4 - 6
                    // would wrap round to a huge difference.
                    worst = std::max(worst, std::abs(static_cast<int>((a & mask) >> shift) - static_cast<int>((b & mask) >> shift)));
                }
            }
        // Without this, a case whose picture misses the surface would pass with worst still at 0.
        EXPECT_GT(touched, 0);
        EXPECT_LE(worst, 3) << "a channel differs from SDL's by more than its rounding";
    }
}

// A translucent fill (a fading screen's veil) written straight into the surface must equal SDL's
// own blended fill, byte for byte, on every surface layout the renderer draws into.
TEST(SurfaceBlend, fillsLookAsSdlFillsThem) {
    const struct {
        const char* what;
        Uint32 format;
        SDL_Rect rect, clip;  // clip w == 0: none
        Color4B colour;
    } cases[] = {
        {"half black", SDL_PIXELFORMAT_RGBA32, {3, 2, 37, 19}, {}, {0, 0, 0, 128}},
        {"window layout", SDL_PIXELFORMAT_ARGB8888, {0, 0, 41, 23}, {}, {0, 255, 255, 200}},
        {"no alpha channel", SDL_PIXELFORMAT_RGB888, {5, 1, 30, 20}, {}, {250, 120, 30, 77}},
        {"barely there", SDL_PIXELFORMAT_RGBA32, {0, 0, 41, 23}, {}, {255, 255, 255, 1}},
        {"nearly opaque", SDL_PIXELFORMAT_ARGB8888, {1, 1, 39, 21}, {}, {90, 10, 200, 254}},
        {"clipped and past the edge", SDL_PIXELFORMAT_RGBA32, {-4, 6, 60, 30}, {2, 3, 17, 11}, {30, 60, 90, 160}},
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Frame ours(c.format, 41, 23), sdl(c.format, 41, 23);
        ASSERT_TRUE(ours.surface && sdl.surface);
        fillRandomly(ours.surface, random);
        Frame before(c.format, 41, 23);
        // Surfaces with an alpha channel blend by default when blitted. Turning that off makes the
        // two blits below plain copies, so all three frames start out equal.
        SDL_SetSurfaceBlendMode(ours.surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(ours.surface, nullptr, sdl.surface, nullptr);
        SDL_BlitSurface(ours.surface, nullptr, before.surface, nullptr);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.surface);
        ASSERT_NE(r, nullptr);
        if (c.clip.w > 0) SDL_RenderSetClipRect(r, &c.clip);
        // A renderer's draw blend mode starts as NONE, which would overwrite the pixels with the
        // colour instead of mixing it in.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRect(r, &c.rect);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        // In the last case the fill spans x -4..55 and y 6..35, and the clip x 2..18 and y 3..13,
        // which leaves 17 * 8 = 136 pixels to change.
        const PixelRect clip = c.clip.w > 0 ? PixelRect{c.clip.x, c.clip.y, c.clip.w, c.clip.h} : PixelRect{0, 0, 41, 23};
        blendFill(ours.surface, clip, PixelRect{c.rect.x, c.rect.y, c.rect.w, c.rect.h}, c.colour);
        int differ = 0, filled = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 41; ++x) {
                // Compares whole 32-bit pixels over the entire surface, so a stray write outside
                // the rectangle or the clip counts, as does a change to the unused byte of RGB888.
                differ += ours.at(x, y) != sdl.at(x, y);
                filled += ours.at(x, y) != before.at(x, y);
            }
        EXPECT_EQ(differ, 0);
        // Two untouched surfaces would also be equal, so at least one pixel must have changed. One
        // is enough: at alpha 1 a channel moves by a single step at most, and many stay as they
        // were.
        EXPECT_GT(filled, 0) << "the fill drew nothing";
    }
}
