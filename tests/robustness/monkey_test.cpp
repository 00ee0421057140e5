// Random input over every screen the start screen reaches: taps, drags and the back key at random
// places and times, under the sanitizers. A screen passes when nothing crashes, trips a sanitizer
// or leaks (LeakSanitizer checks at exit).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "kit/Kit.h"
#include "menu/LaunchTables.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

struct Door {
    std::string name;
    std::function<void()> open;  // run on the start screen: opens the screen under test
};

std::vector<Door> doors() {
    std::vector<Door> out;
    out.push_back({"start_chapter1", [] {}});
    out.push_back({"start_chapter2", [] { Director::getInstance()->replaceScene(SelectGameLevel::createScene(false)); }});
    out.push_back({"arcade", [] {
                       if (Scene* s = LaunchTables::createArcadeMenu()) Director::getInstance()->replaceScene(s);
                   }});
    for (int slot = 1; slot <= 35; ++slot)
        out.push_back({"iq_slot_" + std::to_string(slot), [slot] { SelectGameLevel::replaceScene1(slot); }});
    for (int index = 0; index < 40; ++index)
        out.push_back({"block_" + std::to_string(index), [index] { SelectGameLevel::replaceScene2(index); }});
    return out;
}

class Monkey : public ::testing::TestWithParam<Door> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tidewit-monkey-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore::close();
        KeyValueStore::setPath((dir / "store.sqlite").string());
        AudioEngine::setSilent(true);
        Logger::setMinLevel(LogLevel::Error);
        Director::getInstance()->reset();
        FileUtils* files = FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        files->setSearchPaths({"iconads", "gameBG1", "thinking", "thinking2"});
        Clock::setFixedSeconds(7);
        kit::reset();
        GameAdmob::getInstance()->init();
        Sound::getInstance()->setSoundOff(false);
        SelectGameLevel::lastLevelChapter1 = -1;
        SelectGameLevel::lastLevelChapter2 = -1;
        // Everything open, so every card and every Next leads somewhere.
        KeyValueStore::getInstance()->setIntegerForKey("1level_", 34);
        KeyValueStore::getInstance()->setIntegerForKey("2level_", 39);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        KeyValueStore::close();
        Clock::clearFixedSeconds();
        Logger::setMinLevel(LogLevel::Info);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_P(Monkey, RandomInputNeverBreaksTheScreen) {
    Director* d = Director::getInstance();
    d->runWithScene(SelectGameLevel::createScene(true));
    d->runFrames(2);
    GetParam().open();
    d->advance(1.0);

    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(GetParam().name)));
    std::uniform_real_distribution<float> x(0, 1280), y(0, 800), wait(0.05f, 0.8f);
    std::uniform_int_distribution<int> kind(0, 99);
    for (int i = 0; i < 250; ++i) {
        const int k = kind(rng);
        if (k < 60) {  // a tap
            Vec2 p{x(rng), y(rng)};
            d->queueTouch(TouchPhase::Began, 1, p);
            d->runFrames(1);
            d->queueTouch(TouchPhase::Ended, 1, p);
            d->runFrames(1);
        } else if (k < 78) {  // a drag over a few frames
            Vec2 a{x(rng), y(rng)}, b{x(rng), y(rng)};
            d->queueTouch(TouchPhase::Began, 1, a);
            d->runFrames(1);
            for (int s = 1; s <= 6; ++s) {
                d->queueTouch(TouchPhase::Moved, 1, a + (b - a) * (s / 6.0f));
                d->runFrames(1);
            }
            d->queueTouch(TouchPhase::Ended, 1, b);
            d->runFrames(1);
        } else if (k < 82) {  // the back key
            d->queueKey(KeyCode::Back, true);
            d->queueKey(KeyCode::Back, false);
            d->runFrames(1);
        } else if (k < 85) {  // two fingers at once
            d->queueTouch(TouchPhase::Began, 1, {x(rng), y(rng)});
            d->queueTouch(TouchPhase::Began, 2, {x(rng), y(rng)});
            d->runFrames(1);
            d->queueTouch(TouchPhase::Ended, 2, {x(rng), y(rng)});
            d->queueTouch(TouchPhase::Ended, 1, {x(rng), y(rng)});
            d->runFrames(1);
        } else {
            d->advance(wait(rng));
        }
    }
    d->advance(2.0);
    ASSERT_NE(d->getRunningScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Monkey, ::testing::ValuesIn(doors()),
                         [](const ::testing::TestParamInfo<Door>& info) { return info.param.name; });

}  // namespace
