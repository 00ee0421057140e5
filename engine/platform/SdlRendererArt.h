#pragma once
// Paints what a picture with no file looks like (the manifest's shape, fill, outline and label)
// into RGBA pixels on the CPU, so the window and the screenshot back end show the same thing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/scene/TextFit.h"

namespace tw {

// RGBA8 pixels, row 0 at the top, `width` x `height`; `text` is centred and fitted to the shape
// (fitPlaceholderText). `scale` is how many pixels one of the picture's points becomes (outline
// width and text grow).
std::vector<uint8_t> paintPlaceholder(const PlaceholderLook& look, int width, int height, const std::string& text,
                                      float scale = 1.0f);

// The words of a picture drawn from the manifest, laid out as paintPlaceholder draws them over a
// picture of `points`: the lines and their letter size in the picture's points. They wrap and
// shrink to the box the shape leaves (TextFit.h) down to the look's letterFloor, below it only
// when they would not fit there (words cut at the picture's edge would be lost); the authored line
// breaks stand unless breaking the lines makes the letters a quarter larger or lifts them to the
// floor.
FittedText fitPlaceholderText(const PlaceholderLook& look, Size points, const std::string& text);

// A TrueType face at a pixel size from the one face cache the labels measure with (FontCache).
// Null (after one log line per file) when the face cannot be opened; valid until the next open.
void* openFace(const std::string& ttfFile, int pixelSize);

}  // namespace tw
