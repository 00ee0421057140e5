// Every screen the start screen reaches (both chapter lists, every puzzle of both launch tables,
// the arcade menu and its four games) plus the block menu and the block screen, opened the way
// the game opens them. Three figures per screen, and one for the launch:
//   BM_Build/<screen>  the call that builds it (layout, pictures, board), warm texture cache;
//   BM_Cold/<screen>   its first opening with nothing kept: the build and the first frame drawn
//                      (which decodes the pictures it shows), with the texture cache and the
//                      renderer's caches empty;
//   BM_Frame/<screen>  one steady director frame drawn by SDL's software renderer into a
//                      1280 x 800 surface, after the screen's transition and entrance are over;
//   BM_Launch          the game's launch to its first drawn frame, nothing kept.
// Every row carries the same counters (pictures the cache holds, pictures and texts the
// renderer holds; 0 where no renderer drew), so --benchmark_format=csv and json report them all.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/LibUserDefautl.h"
#include "arcade/MiniMainmenu.h"
#include "block/GMBlockSence.h"
#include "block/MainMenu2.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RenderSettings.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "kit/Kit.h"
#include "menu/BlockGameTable.h"
#include "menu/LaunchTables.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"

namespace {

using tw::Director;

struct Screen {
    std::string name;
    std::function<void()> prepare;  // untimed: reach the screen this one is opened from
    std::function<void()> open;     // timed: the call that builds it and starts its transition
};

std::string storePath() { return "/tmp/screens_bench_" + std::to_string(::getpid()) + ".sqlite"; }

// The engine as the game's launch sets it up, with every item of the store open.
void prepareGame() {
    Director* d = Director::getInstance();
    d->reset();
    tw::KeyValueStore::close();
    std::remove(storePath().c_str());
    tw::KeyValueStore::setPath(storePath());
    tw::AudioEngine::setSilent(true);
    tw::Logger::setMinLevel(tw::LogLevel::Error);
    tw::Clock::setFixedSeconds(7);
    kit::reset();
    GameAdmob::getInstance()->init();
    tw::RenderSettings::setLanguageSource([] { return LibUserDefautl::getInstance()->getLanguage(); });
    tw::FileUtils* files = tw::FileUtils::getInstance();
    files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
    files->setSearchPaths({"iconads", "gameBG1", "thinking", "thinking2"});
    d->setFrameSize(1280, 800);
    d->setDesignResolutionSize(1280, 800, tw::ResolutionPolicy::ExactFit);
    d->setAnimationInterval(1.0 / 60);
    tw::KeyValueStore::getInstance()->setIntegerForKey("1level_", 34);
    tw::KeyValueStore::getInstance()->setIntegerForKey("2level_", 39);
}

void openStartScreen() {
    Director::getInstance()->runWithScene(SelectGameLevel::createScene(true));
    Director::getInstance()->runFrames(2);
}

// The game as its launch leaves it, on the start screen.
void startGame() {
    prepareGame();
    openStartScreen();
}

void openArcadeMenu() {
    if (tw::Scene* s = LaunchTables::createArcadeMenu()) Director::getInstance()->replaceScene(s);
    Director::getInstance()->advance(1.0);
}

MiniMainmenu* runningArcadeMenu() {
    tw::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (tw::Node* child : scene->getChildren())
        if (auto* menu = dynamic_cast<MiniMainmenu*>(child)) return menu;
    return nullptr;
}

std::vector<Screen> screens() {
    std::vector<Screen> out;
    auto nothing = [] {};
    out.push_back({"start_chapter1", nothing, [] { Director::getInstance()->replaceScene(SelectGameLevel::createScene(true)); }});
    out.push_back({"start_chapter2", nothing, [] { Director::getInstance()->replaceScene(SelectGameLevel::createScene(false)); }});
    out.push_back({"arcade_menu", nothing, [] {
                       if (tw::Scene* s = LaunchTables::createArcadeMenu()) Director::getInstance()->replaceScene(s);
                   }});
    using Handler = void (MiniMainmenu::*)(tw::Ref*, MiniMainmenu::TouchType);
    const std::pair<const char*, Handler> arcade[] = {{"arcade_tetris", &MiniMainmenu::Tetris},
                                                       {"arcade_car_race", &MiniMainmenu::Carrace},
                                                       {"arcade_runner", &MiniMainmenu::NoDie},
                                                       {"arcade_tiles", &MiniMainmenu::TapWhite}};
    for (const auto& [name, handler] : arcade)
        out.push_back({name, openArcadeMenu, [handler = handler] {
                           if (MiniMainmenu* menu = runningArcadeMenu())
                               (menu->*handler)(nullptr, MiniMainmenu::TouchType::ENDED);
                       }});
    // The chapter-1 table has no exported length: every slot that opens a puzzle is a screen.
    startGame();
    for (int slot = 1; slot < 100; ++slot) {
        SelectGameLevel::replaceScene1(slot);
        if (!Director::getInstance()->hasPendingScene()) continue;
        Director::getInstance()->runFrames(1);
        char name[32];
        std::snprintf(name, sizeof name, "iq_slot_%02d", slot);
        out.push_back({name, nothing, [slot] { SelectGameLevel::replaceScene1(slot); }});
    }
    Director::getInstance()->reset();
    for (int index = 0; index < kBlockGameCount; ++index) {
        char name[48];
        std::snprintf(name, sizeof name, "block_%02d_%s", index, GameNames[index].name.c_str());
        out.push_back({name, nothing, [index] { SelectGameLevel::replaceScene2(index); }});
    }
    out.push_back({"block_menu", nothing, [] { Director::getInstance()->replaceScene(MainMenu2::createScene()); }});
    out.push_back({"block_screen_1", nothing,
                   [] { Director::getInstance()->replaceScene(GMBlockSence::createSceneWithIdBlock(1)); }});
    return out;
}

void finish() {
    Director::getInstance()->reset();
    tw::KeyValueStore::close();
    std::remove(storePath().c_str());
}

// What a first opening finds: no picture decoded or kept from an earlier one.
void forgetPictures() {
    tw::TextureCache* cache = tw::TextureCache::getInstance();
    cache->removeAllTextures();
    cache->setKeptBytesLimit(0);
    cache->setKeptBytesLimit(tw::TextureCache::kDefaultKeptBytes);
}

void count(benchmark::State& state, tw::SoftwareRenderer* out) {
    state.counters["pictures"] = static_cast<double>(tw::TextureCache::getInstance()->textureCount());
    state.counters["cached_pictures"] = out ? static_cast<double>(out->renderer()->cachedPictureCount()) : 0.0;
    state.counters["cached_texts"] = out ? static_cast<double>(out->renderer()->cachedTextCount()) : 0.0;
}

void build(benchmark::State& state, const Screen& screen) {
    startGame();
    Director* d = Director::getInstance();
    for (auto _ : state) {
        screen.prepare();
        const auto start = std::chrono::steady_clock::now();
        screen.open();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!d->hasPendingScene() && !d->isInTransition()) {
            state.SkipWithError("the screen did not open");
            break;
        }
        d->advance(1.0);  // the transition ends and the screen it replaced is freed
    }
    count(state, nullptr);
    finish();
}

// One timed first frame with nothing decoded: `open`, then the frame that shows it, drawn by a
// renderer of its own (so its caches start empty too). False when no renderer could be made.
bool timeFirstFrame(benchmark::State& state, const std::function<void()>& open) {
    forgetPictures();
    tw::SoftwareRenderer out(1280, 800);
    if (!out.ok()) {
        state.SkipWithError("no software renderer");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    open();
    out.drawRunningScene();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    count(state, &out);
    return true;
}

void cold(benchmark::State& state, const Screen& screen) {
    startGame();
    Director* d = Director::getInstance();
    for (auto _ : state) {
        screen.prepare();
        d->advance(1.0);
        // Only what the screen it is opened from holds stays decoded, as in the game.
        if (!timeFirstFrame(state, [&] {
                screen.open();
                d->mainLoop();
            }))
            break;
        d->advance(1.0);
    }
    finish();
}

void launch(benchmark::State& state) {
    for (auto _ : state) {
        prepareGame();  // the store's writes are the benchmark's own, not the launch's
        if (!timeFirstFrame(state, openStartScreen)) break;
    }
    finish();
}

void frame(benchmark::State& state, const Screen& screen) {
    startGame();
    Director* d = Director::getInstance();
    screen.prepare();
    screen.open();
    if (!d->hasPendingScene() && !d->isInTransition()) {
        state.SkipWithError("the screen did not open");
        finish();
        return;
    }
    d->advance(3.0);  // past the fade and any entrance animation
    tw::SoftwareRenderer out(1280, 800);
    if (!out.ok()) {
        state.SkipWithError("no software renderer");
        finish();
        return;
    }
    for (int i = 0; i < 10; ++i) {  // every picture and text uploaded
        d->mainLoop();
        out.drawRunningScene();
    }
    for (auto _ : state) {
        d->mainLoop();
        out.drawRunningScene();
    }
    count(state, &out);
    finish();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const std::vector<Screen> all = screens();
    benchmark::RegisterBenchmark("BM_Launch", launch)->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);
    for (const Screen& s : all) {
        benchmark::RegisterBenchmark(("BM_Build/" + s.name).c_str(), [&s](benchmark::State& st) { build(st, s); })
            ->UseManualTime()
            ->MinTime(0.1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Cold/" + s.name).c_str(), [&s](benchmark::State& st) { cold(st, s); })
            ->UseManualTime()
            ->MinTime(0.1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Frame/" + s.name).c_str(), [&s](benchmark::State& st) { frame(st, s); })
            ->MinTime(0.2)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
