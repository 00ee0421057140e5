/*
 * Drives the single Director through scene changes, coordinate mapping, stopping and frame
 * handlers, and checks what it reports after a given number of frames. A scene change is requested
 * first and a frame is run before the result is checked. The director outlives the tests, so the
 * fixture resets it before and after. Trace lines are gathered along the way, which lets a test
 * check how scene changes are logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

using namespace tw;

namespace {

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Trace::setSink([this](const std::string& k, const std::string& d) { trace.push_back(k + " " + d); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does, or a later
        // trace line would write into a dead object.
        Trace::setSink(nullptr);
        // The stretch test ends with a 1000 x 1000 frame, which is put back here for the tests
        // that follow.
        Director::getInstance()->setFrameSize(1280, 800);
        Director::getInstance()->reset();
    }
    std::vector<std::string> trace;
};

// Its class name is the point: the trace names a scene holding this layer "Screen" instead of
// "Scene".
struct Screen : Layer {
    const char* className() const override { return "Screen"; }
};

// The layer is built by hand with new, init and autorelease. The scene takes its own reference in
// addChild, so the layer lives on once the autorelease is paid off.
Scene* wrapped() {
    Scene* s = Scene::create();
    auto* l = new Screen();
    l->init();
    l->autorelease();
    s->addChild(l);
    return s;
}

}  // namespace

// 0.75 seconds at 60 frames a second is 45 frames. The counts below stop just after the start,
// just past the middle and just after the end.
TEST_F(DirectorTest, FadeKeepsOldSceneUntilHalfwayAndSwapsAtTheEnd) {
    RefPtr<Scene> a = Scene::create();  // kept alive to look at it after it was replaced
    Director::getInstance()->runWithScene(a.get());
    Scene* b = wrapped();
    auto* fade = TransitionFade::create(0.75f, b, Color3B{0, 255, 255});
    Director::getInstance()->replaceScene(fade);
    Director::getInstance()->runFrames(1);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_TRUE(a->isRunning());  // the old scene still shows
    EXPECT_TRUE(b->isRunning());  // the new one is already entered
    Director::getInstance()->runFrames(22);  // 23 of 45 frames: just past the middle
    // Frame 23 of 45 is about 2% past the middle; with a straight rise and fall the veil would be
    // near 249, which the tolerance of 12 allows for.
    EXPECT_NEAR(fade->veilOpacity(), 255, 12);
    Director::getInstance()->runFrames(23);
    Director::getInstance()->runFrames(1);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    // The fade is a scene too, yet it leaves no line of its own: the trace holds just the two real
    // scenes.
    EXPECT_EQ(trace, (std::vector<std::string>{"scene Scene", "scene Screen"}));
}

TEST_F(DirectorTest, MoveInFromTopEndsInPlace) {
    Director::getInstance()->runWithScene(Scene::create());
    Scene* b = Scene::create();
    Director::getInstance()->replaceScene(TransitionMoveInT::create(0.5f, b));
    // 16 of the 30 frames have run, so the scene must be strictly between its start above the
    // screen and its place at 0.
    Director::getInstance()->runFrames(16);
    EXPECT_GT(b->getPositionY(), 0);
    EXPECT_LT(b->getPositionY(), 800);
    // advance takes seconds, and half a second more than covers the 14 frames left.
    Director::getInstance()->advance(0.5);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
    EXPECT_FLOAT_EQ(b->getPositionY(), 0);
}

TEST_F(DirectorTest, ReplacingTwiceInOneFrameKeepsTheLast) {
    Director::getInstance()->runWithScene(Scene::create());
    // A reference is held because the second replaceScene drops this scene, and the test still has
    // to ask whether it was ever entered.
    RefPtr<Scene> b = Scene::create();
    Scene* c = Scene::create();
    Director::getInstance()->replaceScene(b.get());
    Director::getInstance()->replaceScene(c);
    Director::getInstance()->runFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), c);
    EXPECT_FALSE(b->isRunning());
}

// Frame pixels count down from the top left, design points up from the bottom left. Pixel (192,
// 108) of 1920 x 1080 gives x = 192 * 1280 / 1920 = 128 and y = 800 - 108 * 800 / 1080 = 720.
TEST_F(DirectorTest, ExactFitStretchesEachAxisOnItsOwn) {
    struct Case { Size frame; Vec2 pixel; Vec2 design; } cases[] = {
        {{1280, 800}, {0, 0}, {0, 800}},
        {{1280, 800}, {640, 400}, {640, 400}},
        {{1920, 1080}, {960, 540}, {640, 400}},
        {{1920, 1080}, {1920, 1080}, {1280, 0}},
        {{1920, 1080}, {192, 108}, {128, 720}},
        {{1000, 1000}, {500, 250}, {640, 600}},
    };
    for (const auto& c : cases) {
        Director::getInstance()->setFrameSize(c.frame.width, c.frame.height);
        Director::getInstance()->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);
        Vec2 d = Director::getInstance()->frameToDesign(c.pixel);
        EXPECT_TRUE(d.fuzzyEquals(c.design, 1e-3f)) << c.frame.width << "x" << c.frame.height << " " << d.x << "," << d.y;
        EXPECT_TRUE(Director::getInstance()->designToFrame(d).fuzzyEquals(c.pixel, 1e-3f));
    }
}

TEST_F(DirectorTest, StoppedLoopRunsNoFramesAndEndIsFinal) {
    Director::getInstance()->runWithScene(Scene::create());
    Director::getInstance()->stopAnimation();
    Director::getInstance()->runFrames(10);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    Director::getInstance()->startAnimation();
    Director::getInstance()->runFrames(10);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 10u);
    Director::getInstance()->end();
    Director::getInstance()->runFrames(10);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 10u);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

TEST_F(DirectorTest, FrameBeginHandlersRunEachFrameAndCanRemoveThemselves) {
    Director::getInstance()->runWithScene(Scene::create());
    int calls = 0;
    int id = 0;
    // The handler captures id by reference because its value is known only after registration
    // returns. It removes itself from inside its third call, so frames 4 to 6 pass without it.
    id = Director::getInstance()->addFrameBeginHandler([&] {
        if (++calls == 3) Director::getInstance()->removeFrameBeginHandler(id);
    });
    Director::getInstance()->runFrames(6);
    EXPECT_EQ(calls, 3);
}
