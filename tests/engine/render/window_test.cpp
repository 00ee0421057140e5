// The desktop window's translation of events and its frame clock, with no display: events are
// built by hand and fed to Window::handleEvent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace tw;

namespace {

// Writes down the background and foreground calls in order. The tests just construct one and never
// hand it to the window; being alive is enough for it to be told.
class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Motion and button events keep their coordinates in different members of the SDL_Event union, so
// the type decides which one is filled in.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// For a size change, a and b are the new width and height; the other window events used here leave
// them 0.
SDL_Event windowEvent(Uint8 which, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Joins a window, a running scene and two listeners that write what reaches them into seen. Events
// take the whole path from SDL through the window and dispatcher, so a test compares one list of
// strings.
class windowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        // Design size and frame size match here, so one window pixel is one design point and only
        // the y axis turns over, until a test resizes the window.
        d->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);
        d->setFrameSize(1280, 800);
        scene = Scene::create();
        d->runWithScene(scene);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            seen.push_back(describe("began", t->getLocation()));
            // Returning true claims the touch, which is what lets its later phases reach this
            // listener.
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { seen.push_back(describe("moved", t->getLocation())); };
        touches->onTouchEnded = [this](Touch* t, Event*) { seen.push_back(describe("ended", t->getLocation())); };
        touches->onTouchCancelled = [this](Touch*, Event*) { seen.push_back("cancelled"); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        // Keys other than Back are logged as well, so one that slips through the translation shows
        // up as an extra entry.
        keys->onKeyPressed = [this](KeyCode k, Event*) { seen.push_back(k == KeyCode::Back ? "back down" : "key"); };
        keys->onKeyReleased = [this](KeyCode k, Event*) { seen.push_back(k == KeyCode::Back ? "back up" : "key"); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    static std::string describe(const char* phase, Vec2 p) {
        // Adding a half before the cast rounds a positive coordinate to the nearest whole number,
        // so 99.9999 prints as 100 and not 99.
        return std::string(phase) + " " + std::to_string(static_cast<int>(p.x + 0.5f)) + "," +
               std::to_string(static_cast<int>(p.y + 0.5f));
    }
    // Hands over the whole batch before running one pass of the main loop, so the batch shares a
    // frame and seen is read after that pass.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) window.handleEvent(e);
        Director::getInstance()->mainLoop();
    }

    Window window;
    Scene* scene = nullptr;
    std::vector<std::string> seen;
};

}  // namespace

// Window y counts down from the top and design y up from the bottom: the press at y 700 lands at
// 800 - 700 = 100. Motion before the press and after the release adds nothing.
TEST_F(windowEvents, mouseDragBecomesOneTouchInDesignPoints) {
    feed({mouse(SDL_MOUSEMOTION, 5, 5),  // hovering is not a touch
          mouse(SDL_MOUSEBUTTONDOWN, 100, 700), mouse(SDL_MOUSEMOTION, 200, 600), mouse(SDL_MOUSEBUTTONUP, 300, 500),
          mouse(SDL_MOUSEMOTION, 400, 400)});
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,100", "moved 200,200", "ended 300,300"}));
}

// With a 1000 x 1000 window each axis has its own factor: x 500 becomes 500 * 1280 / 1000 = 640,
// and y 250 becomes 800 - 250 * 800 / 1000 = 600.
TEST_F(windowEvents, resizedWindowMapsThroughTheStretch) {
    feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 1000)});
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(1000, 1000));
    feed({mouse(SDL_MOUSEBUTTONDOWN, 500, 250), mouse(SDL_MOUSEBUTTONUP, 1000, 1000)});
    EXPECT_EQ(seen, (std::vector<std::string>{"began 640,600", "ended 1280,0"}));
}

TEST_F(windowEvents, escapeAndBackspaceAreTheBackKeyWithoutRepeats) {
    feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE),
          key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_a)});
    EXPECT_EQ(seen, (std::vector<std::string>{"back down", "back up", "back down", "back up"}));
}

// Losing focus and being minimised count as one stay in the background. The first of them sends
// the call, and the foreground call waits until the window is both restored and focused, or
// restored after a minimise alone.
TEST_F(windowEvents, focusAndMinimiseReachTheApplicationOnceEach) {
    RecordingApp app;
    const struct {
        Uint8 event;
        const char* call;  // what the application hears, if anything
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, "background"}, {SDL_WINDOWEVENT_MINIMIZED, nullptr},
        {SDL_WINDOWEVENT_FOCUS_GAINED, nullptr},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, "foreground"},  {SDL_WINDOWEVENT_FOCUS_GAINED, nullptr},
        {SDL_WINDOWEVENT_MINIMIZED, "background"}, {SDL_WINDOWEVENT_RESTORED, "foreground"},
    };
    std::vector<std::string> want;
    // The expected list grows with the steps and is compared in full after each, so a doubled or
    // missing call fails at the event that caused it.
    for (const auto& s : steps) {
        window.handleEvent(windowEvent(s.event));
        if (s.call) want.push_back(s.call);
        EXPECT_EQ(app.calls, want) << "after window event " << int(s.event);
    }
}

// The cancel ends the touch, so the release that follows in the same batch must not produce an
// "ended" as well.
TEST_F(windowEvents, focusLostDuringAPressCancelsTheTouch) {
    RecordingApp app;
    feed({mouse(SDL_MOUSEBUTTONDOWN, 100, 700), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          mouse(SDL_MOUSEBUTTONUP, 100, 700)});
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,100", "cancelled"}));
}

TEST_F(windowEvents, closingTheWindowEndsTheGame) {
    for (SDL_Event e : {windowEvent(SDL_WINDOWEVENT_CLOSE), [] {
             SDL_Event q{};
             q.type = SDL_QUIT;
             return q;
         }()}) {
        // The first event leaves the director ended. Without a reset the second would pass
        // whatever it did.
        Director::getInstance()->reset();
        ASSERT_FALSE(Director::getInstance()->hasEnded());
        window.handleEvent(e);
        EXPECT_TRUE(Director::getInstance()->hasEnded());
    }
}

// Time left over from one call is carried to the next: 2.5 frames give 2 and keep a half, which
// the next half completes. A stall of 2 seconds is 120 frames; 4 run and the remainder is dropped,
// so the following pass gives 1 again.
TEST(windowFrameClock, realTimeBecomesWholeFramesAndStallsAreCapped) {
    const double f = 1.0 / 60;
    const struct {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> frames;
    } cases[] = {
        {"steady 60 Hz", {f, f, f}, {1, 1, 1}},
        {"fast passes accumulate", {f / 3, f / 3, f / 3 + 1e-9, f / 2}, {0, 0, 1, 0}},
        {"120 Hz display", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
        {"a slow pass catches up", {2.5 * f, f / 2}, {2, 1}},
        {"a stall runs at most four and drops the rest", {2.0, f}, {4, 1}},
        {"the clock reading going back counts as nothing", {-1.0, f}, {0, 1}},
    };
    for (const auto& c : cases) {
        // The clock carries its remainder between calls, so each case needs a new one.
        FrameClock clock(f, 4);
        std::vector<int> got;
        for (double e : c.elapsed) got.push_back(clock.advance(e));
        EXPECT_EQ(got, c.frames) << c.what;
    }
}

// Single words do not settle it: LLVM and Mesa both appear in names from either group.
TEST(windowRenderer, glRasterisersOnTheCpuAreToldFromGpus) {
    const struct {
        const char* name;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"SWR (LLVM 6.0.0, 256 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},  // not a GL renderer at all
    };
    for (const auto& c : cases) EXPECT_EQ(Window::rasterisesOnTheCpu(c.name), c.cpu) << c.name;
}
