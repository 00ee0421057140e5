#include "engine/platform/SurfaceBlend.h"

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <utility>

namespace tw {

namespace {

// t / 255 rounded to the nearest, for 0 <= t <= 255 * 255 (the SIMD rows use the same rounding).
inline uint32_t div255(uint32_t t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}

// Source over destination for one channel of alpha `a`.
inline uint32_t over(uint32_t s, uint32_t d, uint32_t a) { return div255(s * a + d * (255 - a)); }

// Blends or copies one row of `n` source pixels (RGBA8 bytes; read backwards from `s` when
// `backwards`) over `d`, four at a time.
void blendRow(uint32_t* d, const uint8_t* s, int n, bool backwards, bool swapped, Color4B tint, bool unblended,
              bool premultiplied) {
    int i = 0;
    // Premultiplied colour takes the tint's opacity into its channels as well.
    if (premultiplied && tint.a != 255)
        tint = Color4B(static_cast<uint8_t>(div255(tint.r * tint.a)), static_cast<uint8_t>(div255(tint.g * tint.a)),
                       static_cast<uint8_t>(div255(tint.b * tint.a)), tint.a);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && (!premultiplied || tint.a == 255);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tintWords = _mm_set_epi16(255, static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r),
                                            255, static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r));
    const __m128i rgbWords = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaWords = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i alphaMask = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i ones = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i opaqueAlpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i ta = _mm_set1_epi32(tint.a);
    auto div255x8 = [&](__m128i t) {  // div255 on eight words
        t = _mm_add_epi16(t, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    auto prepare = [&](__m128i w) {  // tint, then red and blue to the destination's places
        if (!white) w = div255x8(_mm_mullo_epi16(w, tintWords));
        if (swapped) w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return w;
    };
    for (; i + 4 <= n; i += 4) {
        __m128i sp = backwards ? _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s - 4 * (i + 3))), _MM_SHUFFLE(0, 1, 2, 3))
                               : _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        __m128i a = _mm_srli_epi32(sp, 24);
        if (tint.a != 255) {  // a * ta / 255, truncated as SDL's modulation is
            __m128i x = _mm_mullo_epi16(a, ta);
            a = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 8)), _mm_set1_epi32(1)), 8);
        }
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if (!unblended && _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
        __m128i lo = prepare(_mm_unpacklo_epi8(sp, zero)), hi = prepare(_mm_unpackhi_epi8(sp, zero));
        if (unblended || _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff) {
            _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaqueAlpha));
            continue;
        }
        __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's alpha in both halves
        __m128i alo = _mm_unpacklo_epi32(a2, a2), ahi = _mm_unpackhi_epi32(a2, a2);
        __m128i wlo = alo, whi = ahi;  // the source's weight
        if (premultiplied) {
            // Colour already carries its alpha: weight one, and the alpha channel is the alpha.
            lo = _mm_or_si128(_mm_and_si128(lo, rgbWords), _mm_and_si128(alo, alphaMask));
            hi = _mm_or_si128(_mm_and_si128(hi, rgbWords), _mm_and_si128(ahi, alphaMask));
            wlo = whi = ones;
        } else {
            // Source over destination, alpha too (the source's counts as opaque in its own channel).
            lo = _mm_or_si128(_mm_and_si128(lo, rgbWords), alphaWords);
            hi = _mm_or_si128(_mm_and_si128(hi, rgbWords), alphaWords);
        }
        __m128i dp = _mm_loadu_si128(out);
        __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
        lo = div255x8(_mm_add_epi16(_mm_mullo_epi16(lo, wlo), _mm_mullo_epi16(dlo, _mm_sub_epi16(ones, alo))));
        hi = div255x8(_mm_add_epi16(_mm_mullo_epi16(hi, whi), _mm_mullo_epi16(dhi, _mm_sub_epi16(ones, ahi))));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint8_t* p = backwards ? s - 4 * i : s + 4 * i;
        uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
        if (!white) {
            r = div255(r * tint.r);
            g = div255(g * tint.g);
            b = div255(b * tint.b);
        }
        if (tint.a != 255) a = a * tint.a / 255;
        if (swapped) std::swap(r, b);
        uint32_t& o = d[i];
        if (unblended || a == 255) {
            o = r | (g << 8) | (b << 16) | 0xff000000u;
            continue;
        }
        if (a == 0) continue;
        if (premultiplied) {
            auto add = [a](uint32_t sc, uint32_t dc) { return div255(sc * 255 + dc * (255 - a)); };
            o = add(r, o & 255) | (add(g, (o >> 8) & 255) << 8) | (add(b, (o >> 16) & 255) << 16) | (add(a, o >> 24) << 24);
            continue;
        }
        o = over(r, o & 255, a) | (over(g, (o >> 8) & 255, a) << 8) | (over(b, (o >> 16) & 255, a) << 16) |
            (over(255, o >> 24, a) << 24);
    }
}


// Plain 16-byte moves: for rows of a few kilobytes between buffers that stay in the cache they
// beat the library copy, which takes its string-move path for these sizes.
void copyRow(uint32_t* d, const uint8_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i)));
#endif
    if (i < n) std::memcpy(d + i, s + 4 * i, static_cast<std::size_t>(n - i) * 4);
}

// t / 255 rounded down, for 0 <= t <= 255 * 255, as SDL's fills round.
inline uint32_t div255Down(uint32_t t) { return (t + 1 + (t >> 8)) >> 8; }

// One row of a fill: every channel c becomes c * keep / 255 + add (each rounded down), where
// `add` holds the colour's four bytes already weighed by its alpha; `mask` clears what the
// surface leaves unused.
void fillRow(uint32_t* d, int n, uint32_t keep, uint32_t add, uint32_t mask) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i addWords = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
    const __m128i maskBytes = _mm_set1_epi32(static_cast<int>(mask));
    auto weigh = [&](__m128i w) {
        const __m128i t = _mm_mullo_epi16(w, k);  // at most 255 * 255: no word overflows
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8), addWords);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        const __m128i p = _mm_loadu_si128(out);
        const __m128i lo = weigh(_mm_unpacklo_epi8(p, zero)), hi = weigh(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(out, _mm_and_si128(_mm_packus_epi16(lo, hi), maskBytes));
    }
#endif
    for (; i < n; ++i) {
        uint32_t o = 0;
        for (int shift = 0; shift < 32; shift += 8)
            o |= (div255Down(((d[i] >> shift) & 255) * keep) + ((add >> shift) & 255)) << shift;
        d[i] = o & mask;
    }
}

}  // namespace

bool canBlendInto(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = surface->format;
    auto eight = [](Uint32 mask, Uint8 shift) { return mask == (0xffu << shift); };
    if (!(eight(f->Rmask, f->Rshift) && eight(f->Gmask, f->Gshift) && eight(f->Bmask, f->Bshift))) return false;
    // Red, green and blue in the low three bytes, either way round; alpha (or nothing) in the top one.
    const bool rgba = f->Rshift == 0 && f->Gshift == 8 && f->Bshift == 16;
    const bool bgra = f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && (rgba || bgra) && (f->Amask == 0 || f->Ashift == 24);
}

void blendCopy(SDL_Surface* surface, const PixelRect& clip, const uint8_t* source, int sourceWidth,
               const PixelRect& from, int x, int y, bool flipX, bool flipY, Color4B tint, bool opaque,
               bool premultiplied) {
    if (!canBlendInto(surface) || !source || from.w <= 0 || from.h <= 0 || tint.a == 0) return;
    // The covered rectangle, cut to the clip and the surface.
    const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    const int x1 = std::min({x + from.w, clip.x + clip.w, surface->w});
    const int y1 = std::min({y + from.h, clip.y + clip.h, surface->h});
    if (x1 <= x0 || y1 <= y0) return;
    const bool swapped = surface->format->Rshift == 16;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // An opaque picture at full opacity is copied, not blended, as SDL copies it.
    const bool unblended = opaque && tint.a == 255 && !premultiplied;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int py = y0; py < y1; ++py) {
        const int sy = from.y + (flipY ? from.h - 1 - (py - y) : py - y);
        const int sx = from.x + (flipX ? from.w - 1 - (x0 - x) : x0 - x);
        const uint8_t* row = source + (static_cast<std::size_t>(sy) * sourceWidth + sx) * 4;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(py) * surface->pitch) + x0;
        if (unblended && white && !flipX && !swapped) {
            copyRow(out, row, x1 - x0);
            continue;
        }
        blendRow(out, row, x1 - x0, flipX, swapped, tint, unblended, premultiplied);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void blendFill(SDL_Surface* surface, const PixelRect& clip, const PixelRect& rect, Color4B colour) {
    if (!canBlendInto(surface) || colour.a == 0) return;
    const int x0 = std::max({rect.x, clip.x, 0}), y0 = std::max({rect.y, clip.y, 0});
    const int x1 = std::min({rect.x + rect.w, clip.x + clip.w, surface->w});
    const int y1 = std::min({rect.y + rect.h, clip.y + clip.h, surface->h});
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_PixelFormat* f = surface->format;
    const uint32_t a = colour.a;
    const uint32_t add = (div255Down(colour.r * a) << f->Rshift) | (div255Down(colour.g * a) << f->Gshift) |
                         (div255Down(colour.b * a) << f->Bshift) | (f->Amask ? a << 24 : 0);
    const uint32_t mask = f->Amask ? 0xffffffffu : 0x00ffffffu;  // SDL writes no byte a surface lacks
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int py = y0; py < y1; ++py) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(py) * surface->pitch) + x0;
        fillRow(out, x1 - x0, 255 - a, add, mask);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace tw
