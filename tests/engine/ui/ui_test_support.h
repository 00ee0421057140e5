/*
 * Gives the ui tests a fresh director, an empty scene and an empty texture cache, then turns what
 * widgets do into plain values a test can compare. A touch is queued with the director and one
 * frame is run, so the widget callbacks it causes have finished when the helper returns. EventLog
 * gathers those callbacks as words, and RecordingRenderer gathers draw calls when a test hands it
 * to the director.
 */
#pragma once
// Shared set-up for the ui tests: a running scene, test pictures, touches through the director,
// and a renderer that records what is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tw::ui::testing {

// Records the callbacks a widget raised, as short words ("began", "moved", "ended", "canceled").
struct EventLog {
    std::vector<std::string> events;
    // The callback holds `this`, so the log must stay at the same address for as long as the
    // widget can raise events.
    Widget::TouchCallback callback() {
        return [this](Ref*, Widget::TouchEventType t) {
            // The enum value is the index, so the words must keep the order of TouchEventType,
            // whose values have to run from 0 to 3.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(names[static_cast<int>(t)]);
        };
    }
};

struct Drawn {
    std::string what;  // "picture" (texture name), "rect", "text"
    std::string name;
    Rect texRect, quad;
    Color4B color;
    std::string text;
};

class RecordingRenderer : public Renderer {
public:
    void drawPicture(const Texture& t, const Rect& texRect, const Rect& quad, const AffineTransform&, Color4B tint,
                     bool, bool) override {
        drawn.push_back({"picture", t.name(), texRect, quad, tint, ""});
    }
    void drawSolidRect(const Rect& quad, const AffineTransform&, Color4B color) override {
        drawn.push_back({"rect", "", {}, quad, color, ""});
    }
    void drawSegment(Vec2, Vec2, float, Color4B, const AffineTransform&) override {}
    void drawText(const std::string& utf8, const TextStyle& style, const Rect& box, const AffineTransform&,
                  Color4B color) override {
        drawn.push_back({"text", style.font, {}, box, color, utf8});
    }
    // Counts depth, so 0 after a draw means pushes and pops matched. The clip itself is not
    // applied: a picture outside it is still recorded.
    void pushClip(const Rect&) override { ++clips; }
    void popClip() override { --clips; }

    std::vector<Drawn> pictures() const {
        std::vector<Drawn> out;
        for (const auto& d : drawn)
            if (d.what == "picture") out.push_back(d);
        return out;
    }
    std::vector<Drawn> drawn;
    int clips = 0;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests with a table call SetUp and TearDown again for their cases, so both must stand
        // being run twice in a row.
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->runFrames(1);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        Logger::setSink({});
    }

    static void addPicture(const std::string& name, int w, int h) {
        TextureCache::getInstance()->addTexture(name, Texture::createEmpty(name, w, h));
    }

    static void touch(TouchPhase phase, Vec2 p, int id = 0) {
        Director::getInstance()->queueTouch(phase, id, p);
        Director::getInstance()->runFrames(1);
    }
    static void tap(Vec2 p, int id = 0) {
        touch(TouchPhase::Began, p, id);
        touch(TouchPhase::Ended, p, id);
    }
    // A press at `from`, moved in `steps` even steps to `to`, then lifted there.
    static void drag(Vec2 from, Vec2 to, int steps = 5, int id = 0) {
        touch(TouchPhase::Began, from, id);
        // Starts at 1 so the press point is not sent twice: from x 90 to 10 in 5 steps gives 74,
        // 58, 42, 26, 10.
        for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)), id);
        touch(TouchPhase::Ended, to, id);
    }

    Scene* scene = nullptr;
};

// Collects error lines while alive.
struct ErrorCapture {
    ErrorCapture() {
        Logger::setSink([this](LogLevel level, const std::string&, const std::string& text) {
            if (level == LogLevel::Error) lines.push_back(text);
        });
    }
    // Clears the sink, which holds `this`, and does not bring back one that was set before.
    ~ErrorCapture() { Logger::setSink({}); }
    std::vector<std::string> lines;
};

}  // namespace tw::ui::testing
