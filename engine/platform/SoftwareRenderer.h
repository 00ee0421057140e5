#pragma once
// Draws frames into memory with no display, GPU or video driver: SDL's software renderer over an
// RGBA surface, driven by the same SdlRenderer the window uses, so a screenshot shows what the
// window shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlRenderer.h"

struct SDL_Surface;

namespace tw {

class SoftwareRenderer {
public:
    // Output size in pixels; the design space is stretched over it (exact fit).
    SoftwareRenderer(int width = 1280, int height = 800);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // False (after a log line) when the surface or renderer could not be made.
    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears to `clear` and draws the director's running scene.
    void drawRunningScene(Color4B clear = Color4B{0, 0, 0, 255});
    // The drawing interface itself, for drawing something other than the running scene.
    SdlRenderer* renderer() { return renderer_.get(); }

    // RGBA8, row 0 at the top.
    std::vector<uint8_t> pixels() const;
    // Writes the last drawn frame as a PNG; false after an error line naming the file.
    bool savePNG(const std::string& path) const;

    // Draws the running scene at the given size and writes it to `path`.
    static bool screenshot(const std::string& path, int width = 1280, int height = 800);

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    void* sdlRenderer_ = nullptr;  // SDL_Renderer*
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace tw
