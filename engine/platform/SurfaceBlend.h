#pragma once
// Copies RGBA8 pixels one to one into a 32-bit SDL surface, blended as SDL's blend mode blends
// (source over destination, alpha too; within a level of SDL's rounding), with an optional tint
// (colour and opacity) and flips. SDL's software blitters spend a few nanoseconds a pixel on a
// blended copy and ten times that on a tinted one; this one takes four pixels a step, skips
// clear ones and copies opaque ones.
#include <cstdint>

#include "engine/base/Math.h"

struct SDL_Surface;

namespace tw {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// True when `surface` has a layout blendCopy can write: 4 bytes a pixel, 8-bit channels.
bool canBlendInto(const SDL_Surface* surface);

// Copies the `from` rectangle of `source` (RGBA8 rows of `sourceWidth` pixels) to the surface with
// its top-left corner at (x, y), mirrored along the axes asked for, cut to `clip` and to the
// surface. `opaque` says every source pixel is opaque: at full tint alpha they are written, not
// blended. `premultiplied`: the source's colour is already multiplied by its alpha (a picture
// SDL drew over clear pixels), so it is added over what its alpha leaves of the destination.
void blendCopy(SDL_Surface* surface, const PixelRect& clip, const uint8_t* source, int sourceWidth,
               const PixelRect& from, int x, int y, bool flipX, bool flipY, Color4B tint, bool opaque,
               bool premultiplied = false);

// Fills `rect` (cut to `clip` and the surface) with `colour` blended over what is there, exactly as
// SDL's software renderer blends a fill: each channel keeps (255 - alpha) / 255 of itself and gains
// the colour times alpha / 255, both rounded down (alpha too, where the surface has one). SDL
// spends several nanoseconds a pixel on it; a fading screen covers the whole frame with one.
void blendFill(SDL_Surface* surface, const PixelRect& clip, const PixelRect& rect, Color4B colour);

}  // namespace tw
