/*
 * Owns an RGBA surface, an SDL software renderer targeting it and an SdlRenderer on top, built in
 * that order and torn down in reverse. Drawing goes through the SdlRenderer into the surface, and
 * the read-out methods take their bytes straight from there. A failed step in construction leaves
 * the SdlRenderer null, which callers detect through ok().
 */
#include "engine/platform/SoftwareRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace tw {

namespace {
constexpr int kMaxSide = 8192;
}

// Sizes are clamped rather than rejected, so 0 x 9000 becomes 1 x 8192; width() and height()
// report the clamped values.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        TW_LOGE("render", "cannot make a %dx%d drawing surface: %s", width_, height_, SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        TW_LOGE("render", "cannot start the software renderer: %s", SDL_GetError());
        return;
    }
    sdlRenderer_ = r;
    renderer_ = std::make_unique<SdlRenderer>(r, surface_);
}

SoftwareRenderer::~SoftwareRenderer() {
    renderer_.reset();  // its textures belong to the SDL renderer, so they go first
    // The SDL renderer draws into the surface, so it must be destroyed before the surface is
    // freed.
    if (sdlRenderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(sdlRenderer_));
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::drawRunningScene(Color4B clear) {
    if (!renderer_) return;
    renderer_->beginFrame(clear);
    Director::getInstance()->drawScene(*renderer_);
    renderer_->endFrame();
}

std::vector<uint8_t> SoftwareRenderer::pixels() const {
    std::vector<uint8_t> out;
    if (!surface_) return out;
    out.resize(static_cast<std::size_t>(width_) * height_ * 4);
    SDL_LockSurface(surface_);
    // Rows are copied singly because the surface's pitch may exceed width_ * 4; the result has no
    // padding.
    for (int y = 0; y < height_; ++y)
        std::copy_n(static_cast<const uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    width_ * 4, out.data() + static_cast<std::size_t>(y) * width_ * 4);
    SDL_UnlockSurface(surface_);
    return out;
}

bool SoftwareRenderer::savePNG(const std::string& path) const {
    if (!surface_) {
        TW_LOGE("render", "no frame to write to \"%s\"", path.c_str());
        return false;
    }
    SDL_LockSurface(surface_);
    const bool saved = Image::saveToPNG(path, width_, height_, static_cast<const uint8_t*>(surface_->pixels),
                                        static_cast<std::size_t>(surface_->pitch), true);
    SDL_UnlockSurface(surface_);
    return saved;
}

bool SoftwareRenderer::screenshot(const std::string& path, int width, int height) {
    // A temporary renderer keeps this frame separate from other instances' surfaces.
    SoftwareRenderer r(width, height);
    if (!r.ok()) return false;
    r.drawRunningScene();
    return r.savePNG(path);
}

}  // namespace tw
