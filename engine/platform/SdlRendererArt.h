#pragma once
// Paints what a picture with no file looks like (the manifest's shape, fill, outline and label)
// into RGBA pixels on the CPU, so the window and the screenshot back end show the same thing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace tw {

// RGBA8 pixels, row 0 at the top, `width` x `height`; `text` is centred and shrunk to fit.
// `scale` is how many pixels one of the picture's pixels becomes (outline width and text grow).
std::vector<uint8_t> paintPlaceholder(const PlaceholderLook& look, int width, int height, const std::string& text,
                                      float scale = 1.0f);

// A TrueType face at a pixel size from the one face cache the labels measure with (FontCache).
// Null (after one log line per file) when the face cannot be opened; valid until the next open.
void* openFace(const std::string& ttfFile, int pixelSize);

}  // namespace tw
