// The software back end copies upright pictures straight into its surface and keeps turned and
// stretched ones as poses; a frame must look as SDL draws it alone, and a renderer that has drawn other frames
// must draw a frame exactly as a fresh one does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace tw;

namespace {

constexpr int kW = 320, kH = 200;

// A picture with clear, translucent and opaque parts, so every way of blending shows.
Texture* picture(int w, int h, uint8_t red) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = red;
            p[1] = static_cast<uint8_t>(x * 255 / w);
            p[2] = static_cast<uint8_t>(y * 255 / h);
            p[3] = x < w / 5 ? 0 : x < w / 2 ? 140 : 255;
        }
    return Texture::createWithPixels("piece", w, h, std::move(px));
}

// One SDL software renderer over its own surface; `direct` lets our back end write the surface.
struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SdlRenderer* drawer = nullptr;
    explicit Output(bool direct) { drawer = new SdlRenderer(sdl, direct ? surface : nullptr); }
    ~Output() {
        delete drawer;
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<uint8_t> frame() {
        drawer->beginFrame(Color4B{30, 60, 90, 255});
        Director::getInstance()->drawScene(*drawer);
        drawer->endFrame();
        std::vector<uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            std::copy_n(static_cast<const uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                        kW * 4, px.data() + static_cast<std::size_t>(y) * kW * 4);
        return px;
    }
};

class DirectDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(kW, kH);
        d->setDesignResolutionSize(kW, kH, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        big = Sprite::createWithTexture(picture(120, 70, 200));
        small = Sprite::createWithTexture(picture(30, 16, 40), Rect(4, 0, 22, 16));
        big->setPosition(150, 100);
        small->setPosition(60, 50);
        scene->addChild(big);
        scene->addChild(small);
        Label* label = Label::createWithSystemFont("Xin chào 12", "Arial", 18);
        label->setPosition(240, 170);
        label->setTextColor(Color4B{255, 230, 120, 255});
        scene->addChild(label);
        d->runWithScene(scene);
        d->mainLoop();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    Scene* scene = nullptr;
    Sprite* big = nullptr;
    Sprite* small = nullptr;
};

// Share of pixels whose channels differ by more than `by`.
double differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int by) {
    long off = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i + c] - b[i + c]));
        off += d > by;
    }
    return static_cast<double>(off) / static_cast<double>(kW * kH);
}

}  // namespace

TEST_F(DirectDrawing, framesLookAsSdlDrawsThemAndNoPoseLeavesATrace) {
    const struct {
        const char* what;
        std::function<void()> pose;
    } steps[] = {
        {"upright", [] {}},
        {"mirrored, faded and tinted", [this] {
             big->setFlippedX(true);
             big->setOpacity(150);
             small->setColor(Color3B{255, 120, 60});
         }},
        {"turned a little", [this] { big->setRotation(17); }},
        {"the small one turned, the big one hidden", [this] {
             big->setVisible(false);
             small->setRotation(-40);
         }},
        {"the big one back at a turn whose box fits in the last big one's", [this] {
             big->setVisible(true);
             big->setRotation(15);
         }},
        {"another turn", [this] { big->setRotation(73); }},
        {"a quarter turn, faded", [this] {
             big->setRotation(90);
             big->setOpacity(90);
             small->setRotation(180);
         }},
        {"moved at the same turn", [this] { big->setPosition(170, 90); }},
        {"stretched, upright and mirrored", [this] {
             big->setRotation(0);
             big->setScale(1.5f, 0.8f);
             small->setRotation(0);
             small->setScale(-2.25f, 1.75f);
         }},
        {"the stretched ones moved", [this] {
             big->setPosition(140, 110);
             small->setPosition(70, 40);
         }},
    };
    Output kept(true);  // draws every step, so it holds the poses of earlier ones
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.pose();
        Director::getInstance()->mainLoop();
        const std::vector<uint8_t> ours = kept.frame();
        Output fresh(true), sdlAlone(false);
        EXPECT_EQ(ours, fresh.frame()) << "an earlier frame changed this one";
        // Rounding and the edges of turned pictures may differ a little; a misplaced, unturned,
        // untinted or missing picture changes far more.
        EXPECT_LT(differing(ours, sdlAlone.frame(), 24), 0.004);
    }
}
