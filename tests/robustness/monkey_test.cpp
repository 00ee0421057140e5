// Random input over every screen the game has a way into: taps (also off the screen and at huge
// coordinates), short and long drags, two fingers, the back key (also twice during a transition),
// pause and resume, background and foreground, under the sanitizers. Each screen also gets one
// long stretch of game time with no input, so its time-outs fire (the block timer, the timed
// boards), and a second run starts from hostile stored values. A screen passes when nothing
// crashes, trips a sanitizer or leaks (LeakSanitizer checks at exit).
//
// TIDEWIT_MONKEY_EVENTS sets the events per screen and mode (default: a short run for CI);
// tests/robustness/long_monkey.sh runs the long one and sums it up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "block/GMBlockSence.h"
#include "block/MainMenu2.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "kit/Kit.h"
#include "menu/BlockGameTable.h"
#include "menu/LaunchTables.h"
#include "menu/SelectGameLevel.h"
#include "menu/SplashScr.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

constexpr int kDefaultEvents = 250;
// Longer than the block puzzles' 360 s limit and every timed board's.
constexpr double kTimeoutSeconds = 400;

int eventsPerRun() {
    if (const char* env = std::getenv("TIDEWIT_MONKEY_EVENTS")) {
        const int n = std::atoi(env);
        if (n > 0) return n;
    }
    return kDefaultEvents;
}

struct Door {
    std::string name;
    std::function<void()> open;  // run on the start screen: opens the screen under test
};

// The door's name in test names and messages, not its bytes.
void PrintTo(const Door& door, std::ostream* os) { *os << door.name; }

void replaceWith(Scene* s) {
    if (s) Director::getInstance()->replaceScene(s);
}

std::vector<Door> doors() {
    std::vector<Door> out;
    out.push_back({"start_chapter1", [] {}});
    out.push_back({"start_chapter2", [] { replaceWith(SelectGameLevel::createScene(false)); }});
    out.push_back({"arcade", [] { replaceWith(LaunchTables::createArcadeMenu()); }});
    out.push_back({"splash", [] { replaceWith(SplashScr::createScene()); }});
    out.push_back({"block_menu", [] { replaceWith(MainMenu2::createScene()); }});
    for (int block = 1; block <= kBlockCount; ++block)
        out.push_back({"block_screen_" + std::to_string(block),
                       [block] { replaceWith(GMBlockSence::createSceneWithIdBlock(block)); }});
    for (int slot = 1; slot <= 35; ++slot)
        out.push_back({"iq_slot_" + std::to_string(slot), [slot] { SelectGameLevel::replaceScene1(slot); }});
    for (int index = 0; index < kBlockGameCount; ++index)
        out.push_back({"block_" + std::to_string(index), [index] { SelectGameLevel::replaceScene2(index); }});
    return out;
}

// Every key the game reads, with a value of the wrong size, sign, type or shape.
void writeHostileValues(std::mt19937& rng) {
    std::vector<std::string> keys = {"1level_", "2level_", "gamelevel", "language", "SOUND_ON_OFF", "minisound",
                                     "best_dtw", "best_teris", "best_car", "best_no", "gold", "indexOfinvite",
                                     "GMSDK_face_listfriend", "listFriends", "ferranoNamePlayer",
                                     "ferranoIDCodePlayer", "DayhopChamTuongEasy", "DayHopThuongMedium",
                                     "DayHopThuongHard", "DayHopChamTuongMedium"};
    for (int rank = 0; rank < MainMenu2::kRankRows + 2; ++rank) {
        keys.push_back(std::string(MainMenu2::kRankNameKey) + "_" + std::to_string(rank));
        keys.push_back(std::string(MainMenu2::kRankScoreKey) + "_" + std::to_string(rank));
    }
    for (const BlockGameEntry& e : GameNamesN)
        for (const char* suffix : {"", "time", "achi"}) keys.push_back(e.name + suffix);

    const int ints[] = {INT_MIN, INT_MIN + 1, -1000000, -1, 0, 41, 99, 100000, INT_MAX - 1, INT_MAX};
    const std::string strings[] = {"", std::string(100000, '9'), "\xff\xfe\xc3", "%s%n%x", ",,,,", "e",
                                   "-2147483649", "1e999", "{\"data\":[{\"id\":7,\"picture\":[]}]}",
                                   std::string("a\0b", 3)};
    KeyValueStore* store = KeyValueStore::getInstance();
    std::uniform_int_distribution<int> type(0, 2);
    for (const std::string& k : keys) {
        switch (type(rng)) {
            case 0: store->setIntegerForKey(k, ints[rng() % std::size(ints)]); break;
            case 1: store->setBoolForKey(k, rng() & 1); break;
            default: store->setStringForKey(k, strings[rng() % std::size(strings)]); break;
        }
    }
}

enum class Mode { Normal, HostileStore };

class Monkey : public ::testing::TestWithParam<Door> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tidewit-monkey-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore::close();
        KeyValueStore::setPath((dir / "store.sqlite").string());
        AudioEngine::setSilent(true);
        Logger::setMinLevel(LogLevel::Error);
        Director::getInstance()->reset();
        FileUtils* files = FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        files->setSearchPaths({});
        files->setWritablePath(dir.string() + "/");
        Clock::setFixedSeconds(7);
        kit::reset();
        Sound::getInstance()->setSoundOff(false);
        SelectGameLevel::lastLevelChapter1 = -1;
        SelectGameLevel::lastLevelChapter2 = -1;
        // Everything open, so every card and every Next leads somewhere.
        KeyValueStore::getInstance()->setIntegerForKey("1level_", 34);
        KeyValueStore::getInstance()->setIntegerForKey("2level_", 39);
        Trace::setSink([this](const std::string& kind, const std::string& details) {
            if (kind == "scene") scenes.insert(details);
        });
    }
    void TearDown() override {
        Trace::setSink(nullptr);
        Director::getInstance()->reset();
        KeyValueStore::close();
        Clock::clearFixedSeconds();
        Logger::setMinLevel(LogLevel::Info);
        fs::remove_all(dir);
    }

    void play(Mode mode);

    fs::path dir;
    std::set<std::string> scenes;
};

class Player {
public:
    explicit Player(std::mt19937& rng) : rng_(rng), d_(Director::getInstance()) {}

    // A point on the screen mostly; now and then just off it, or far away.
    Vec2 point() {
        const int k = pick(100);
        if (k < 85) return {uniform(0, 1280), uniform(0, 800)};
        if (k < 95) return {uniform(-400, 1680), uniform(-400, 1200)};
        static const float huge[] = {1e6f, -1e6f, 1e9f, -1e9f, 1e15f, -1e15f, FLT_MAX, -FLT_MAX};
        return {huge[pick(std::size(huge))], pick(2) ? huge[pick(std::size(huge))] : uniform(0, 800)};
    }

    void touch(TouchPhase phase, int id, Vec2 p) { d_->queueTouch(phase, id, p); }
    void frames(int n) {
        d_->runFrames(n);
        framesRun += n;
    }
    void back() {
        d_->queueKey(KeyCode::Back, true);
        d_->queueKey(KeyCode::Back, false);
        frames(1);
    }
    void drag(int steps, bool wiggle) {
        Vec2 a = point(), b = point();
        touch(TouchPhase::Began, 1, a);
        frames(1);
        for (int s = 1; s <= steps; ++s) {
            Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
            if (wiggle) p = p + Vec2{uniform(-30, 30), uniform(-30, 30)};
            touch(TouchPhase::Moved, 1, p);
            frames(1);
        }
        touch(pick(10) ? TouchPhase::Ended : TouchPhase::Cancelled, 1, b);
        frames(1);
    }

    void randomEvent() {
        const int k = pick(100);
        if (k < 38) {  // a tap
            Vec2 p = point();
            touch(TouchPhase::Began, 1, p);
            frames(1);
            touch(TouchPhase::Ended, 1, p);
            frames(1);
        } else if (k < 46) {
            drag(3 + pick(6), false);
        } else if (k < 51) {  // a long drag, wandering
            drag(30 + pick(150), true);
        } else if (k < 57) {  // two fingers, lifted in either order
            touch(TouchPhase::Began, 1, point());
            touch(TouchPhase::Began, 2, point());
            frames(1);
            for (int s = pick(8); s > 0; --s) {
                touch(TouchPhase::Moved, 1 + pick(2), point());
                frames(1);
            }
            const int first = 1 + pick(2);
            touch(TouchPhase::Ended, first, point());
            touch(TouchPhase::Ended, 3 - first, point());
            frames(1);
        } else if (k < 61) {
            back();
        } else if (k < 63) {  // back again while the first one's transition runs
            back();
            back();
            frames(pick(40));
        } else if (k < 65) {  // a tap that may change screens, then back before it settles
            Vec2 p = point();
            touch(TouchPhase::Began, 1, p);
            frames(1);
            touch(TouchPhase::Ended, 1, p);
            frames(1 + pick(3));
            back();
        } else if (k < 67) {  // pause and resume, with input while paused
            d_->pause();
            frames(1 + pick(30));
            Vec2 p = point();
            touch(TouchPhase::Began, 1, p);
            touch(TouchPhase::Ended, 1, p);
            frames(2);
            d_->resume();
            frames(1);
        } else if (k < 69) {  // to the background and back, with input in between
            if (Application* app = Application::getInstance()) {
                app->enterBackground();
                frames(1 + pick(30));
                Vec2 p = point();
                touch(TouchPhase::Began, 1, p);
                touch(TouchPhase::Ended, 1, p);
                frames(1);
                app->enterForeground();
                frames(1);
            }
        } else {
            const int n = 3 + pick(45);
            frames(n);
        }
        ++events;
    }

    long long events = 0;
    long long framesRun = 0;

private:
    int pick(std::size_t n) { return static_cast<int>(rng_() % n); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    std::mt19937& rng_;
    Director* d_;
};

void Monkey::play(Mode mode) {
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(GetParam().name)) +
                     (mode == Mode::HostileStore ? 1u : 0u));
    if (mode == Mode::HostileStore) writeHostileValues(rng);

    // Launched as the player launches it: the application object, then its start screen.
    appInitHook(nullptr);
    Application* app = Application::getInstance();
    ASSERT_NE(app, nullptr);
    app->initGLContextAttrs();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    Director* d = Director::getInstance();
    d->runFrames(2);
    GetParam().open();
    d->advance(1.0);

    Player player(rng);
    const int total = eventsPerRun();
    for (int i = 0; i < total; ++i) {
        if (i == total / 3) {
            // The screen left alone long enough for every time-out on it to fire.
            d->advance(kTimeoutSeconds);
            player.framesRun += static_cast<long long>(kTimeoutSeconds * 60);
        }
        player.randomEvent();
    }
    d->advance(2.0);
    ASSERT_NE(d->getRunningScene(), nullptr);

    std::string reached;
    for (const std::string& s : scenes) reached += " " + s;
    std::printf("monkey %s %s: %lld events, %lld frames, scenes:%s\n", GetParam().name.c_str(),
                mode == Mode::Normal ? "normal" : "hostile", player.events, player.framesRun, reached.c_str());
}

TEST_P(Monkey, RandomInputNeverBreaksTheScreen) { play(Mode::Normal); }

TEST_P(Monkey, HostileStoredValuesNeverBreakTheScreen) { play(Mode::HostileStore); }

INSTANTIATE_TEST_SUITE_P(EveryScreen, Monkey, ::testing::ValuesIn(doors()),
                         [](const ::testing::TestParamInfo<Door>& info) { return info.param.name; });

}  // namespace
