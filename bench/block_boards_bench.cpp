// The board puzzles of chapter 2 (chess, frogs, jugs, rotation): the cost of building each
// screen as the launcher does (layout, help, board and pieces), and of one idle director frame
// of it drawn into a renderer that only counts calls. The argument is the puzzle's table index.
#include "CountingRenderer.h"
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "block/GMCommon.h"
#include "block/GMScene.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/time/Clock.h"
#include "menu/BlockGameTable.h"

namespace {

using twbench::CountingRenderer;

void prepare() {
    tw::FileUtils* files = tw::FileUtils::getInstance();
    files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
    for (const char* p : {"iconads", "gameBG1", "thinking", "thinking2"}) files->addSearchPath(p);
    tw::AudioEngine::setSilent(true);
    tw::KeyValueStore::setPath("/tmp/block_boards_bench_" + std::to_string(::getpid()) + ".sqlite");
    tw::Clock::setFixedSeconds(1);
    tw::Director::getInstance()->reset();
}

void finish() {
    tw::Director::getInstance()->reset();
    tw::KeyValueStore::close();
    std::remove(("/tmp/block_boards_bench_" + std::to_string(::getpid()) + ".sqlite").c_str());
}

// Runs the puzzle of table entry `index` as the launcher wraps it.
bool open(int index) {
    const BlockGameEntry* entry = blockGameEntry(index);
    GMScene* layer = entry ? entry->create() : nullptr;
    if (!layer) return false;
    layer->playIndex = index;
    tw::Scene* scene = GMCommon::getInstance()->createScene(layer, entry->name, std::string(entry->name) + "achi", entry->level);
    tw::Director::getInstance()->runWithScene(scene);
    return true;
}

void BM_BuildBoard(benchmark::State& state) {
    prepare();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(blockGameEntry(index)->name);
    for (auto _ : state) {
        if (!open(index)) {
            state.SkipWithError("the puzzle did not open");
            break;
        }
        tw::Director::getInstance()->runFrames(1);
        state.PauseTiming();
        tw::Director::getInstance()->reset();
        state.ResumeTiming();
    }
    finish();
}

void BM_BoardFrame(benchmark::State& state) {
    prepare();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(blockGameEntry(index)->name);
    if (!open(index)) {
        state.SkipWithError("the puzzle did not open");
        finish();
        return;
    }
    tw::Director* director = tw::Director::getInstance();
    director->runFrames(1);
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    int frames = 0;
    for (auto _ : state) {
        director->mainLoop();
        // Stay clear of the 360-s loss: start again outside the timing.
        if (++frames == 60 * 300) {
            state.PauseTiming();
            director->setRenderer(nullptr);
            director->reset();
            open(index);
            director->runFrames(1);
            director->setRenderer(&renderer);
            frames = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(renderer.sink);
    state.counters["draws/frame"] = benchmark::Counter(static_cast<double>(renderer.calls), benchmark::Counter::kAvgIterations);
    director->setRenderer(nullptr);
    finish();
}

// DoiMa, TamHau, KnightTour; EchnhayEasy, Echnhay5x5, BatEch, EchnhayHard; CatBinh, DongNuoc,
// VoiNuoc; Xoay2x2, Xoay3x3.
void boards(benchmark::internal::Benchmark* b) {
    for (int index : {20, 21, 22, 8, 9, 10, 11, 12, 13, 14, 36, 37}) b->Arg(index);
}

}  // namespace

BENCHMARK(BM_BuildBoard)->Apply(boards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrame)->Apply(boards)->Unit(benchmark::kMicrosecond);
