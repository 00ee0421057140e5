// The cost of one director frame of each running arcade game: the car race (ten pooled cars,
// ten stripes, the spawn and the lane test), the dark tiles (five live tiles of a pool of twenty,
// the bounding boxes of a tap) and the two-lane runner (49 pooled walls tested against both
// runners every frame). Drawn into a renderer that only counts calls, so the walk over every
// pooled sprite is included. A game that ends is started again outside the timing.
#include "CountingRenderer.h"
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "arcade/CarLayerPlay.h"
#include "arcade/DTWScene.h"
#include "arcade/NodGame.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Clock.h"

namespace {

using twbench::CountingRenderer;

template <class T>
T* screen() {
    return dynamic_cast<T*>(tw::Director::getInstance()->getRunningScene()->getChildren().front());
}

// Runs frames of the game that `start` builds; `ended` says when it must be started again.
void runGame(benchmark::State& state, int64_t clockSeconds, const std::function<void()>& start,
             const std::function<bool()>& ended) {
    tw::FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
    tw::AudioEngine::setSilent(true);
    tw::AudioEngine::setFileResolver([](const std::string& name) {
        std::string full = tw::FileUtils::getInstance()->fullPathForFilename(name);
        return full.empty() ? name : full;
    });
    const std::string store = "/tmp/arcade_games_bench_" + std::to_string(::getpid()) + ".sqlite";
    tw::KeyValueStore::setPath(store);
    tw::Clock::setFixedSeconds(clockSeconds);
    auto* director = tw::Director::getInstance();
    CountingRenderer renderer;
    auto restart = [&] {
        director->setRenderer(nullptr);
        director->reset();
        start();
        director->runFrames(1);
        director->setRenderer(&renderer);
    };
    restart();
    for (auto _ : state) {
        director->mainLoop();
        if (ended()) {
            state.PauseTiming();
            restart();
            tw::AudioEngine::clearHistory();
            state.ResumeTiming();
        }
    }
    state.counters["draws/frame"] =
        benchmark::Counter(static_cast<double>(renderer.calls) / static_cast<double>(state.iterations()));
    director->setRenderer(nullptr);
    director->reset();
    tw::AudioEngine::clearHistory();
    tw::KeyValueStore::close();
    std::remove(store.c_str());
}

// With the clock pinned at 1 every pair leaves the left lane free: the car waits there and the
// race runs on, cars passing and scoring.
void BM_CarRaceFrame(benchmark::State& state) {
    runGame(
        state, 1,
        [] {
            tw::Director::getInstance()->runWithScene(CarLayerPlay::createScene());
            tw::Director::getInstance()->runFrames(1);
            CarLayerPlay* race = screen<CarLayerPlay>();
            race->toLeft(nullptr, tw::ui::Widget::TouchEventType::BEGAN);
        },
        [] { return screen<CarLayerPlay>() == nullptr || screen<CarLayerPlay>()->isDying(); });
}
BENCHMARK(BM_CarRaceFrame);

// Playing, with every live tile dimmed each frame so the row runs on and recycles.
void BM_DarkTilesFrame(benchmark::State& state) {
    runGame(
        state, 1,
        [] {
            tw::Director::getInstance()->runWithScene(DTWScene::createScene());
            tw::Director::getInstance()->runFrames(1);
            screen<DTWScene>()->letsGoMenuCallback(nullptr);
        },
        [] {
            DTWScene* game = screen<DTWScene>();
            for (tw::Sprite* t : game->getLiveTiles()) t->setOpacity(DTWScene::kTapped);
            return !game->isPlaying();
        });
}
BENCHMARK(BM_DarkTilesFrame);

// Walls come in both lanes (clock 7 passes the spawn test) and the runners stand aside, so every
// wall crosses and scores.
void BM_TwoLaneRunnerFrame(benchmark::State& state) {
    runGame(
        state, 7,
        [] {
            tw::Director::getInstance()->runWithScene(NodGame::scene());
            tw::Director::getInstance()->runFrames(1);
            NodGame* game = screen<NodGame>();
            game->getUpper()->setPosition(-1000, 2000);
            game->getLower()->setPosition(-1000, -2000);
        },
        [] { return screen<NodGame>()->isOver(); });
}
BENCHMARK(BM_TwoLaneRunnerFrame);

}  // namespace
