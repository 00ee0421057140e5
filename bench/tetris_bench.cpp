// The cost of one director frame of a running game of falling bricks: the falling piece placing
// its cells, the tick every 0.7 s (a drop, or a landing with its board redraw), over a well half
// full of pooled cell sprites. Headless, and with a renderer that only counts drawing calls so
// that the walk over the 270 pooled sprites is included.
#include "CountingRenderer.h"
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "arcade/TetrisGame.h"
#include "arcade/TetrisGameScene.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/time/Clock.h"

namespace {

using twbench::CountingRenderer;

TetrisGameScene* startGame() {
    auto* director = tw::Director::getInstance();
    director->reset();
    director->runWithScene(TetrisGameScene::createScene());
    director->runFrames(1);
    auto* game = dynamic_cast<TetrisGameScene*>(director->getRunningScene()->getChildren().front());
    // Ten bottom rows, each one cell short (at a different column) so that none clears.
    TetrisGame* board = game->getBoard();
    for (int r = TetrisGame::kRows - 10; r < TetrisGame::kRows; ++r)
        for (int c = 0; c < TetrisGame::kCols; ++c) board->board[r][c] = c != r % TetrisGame::kCols;
    board->updateGach();
    return game;
}

void runFrames(benchmark::State& state, tw::Renderer* renderer) {
    tw::FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
    tw::AudioEngine::setSilent(true);
    tw::AudioEngine::setFileResolver([](const std::string& name) {
        std::string full = tw::FileUtils::getInstance()->fullPathForFilename(name);
        return full.empty() ? name : full;
    });
    const std::string store = "/tmp/tetris_bench_" + std::to_string(::getpid()) + ".sqlite";
    tw::KeyValueStore::setPath(store);
    tw::Clock::setFixedSeconds(7);
    auto* director = tw::Director::getInstance();
    TetrisGameScene* game = startGame();
    director->setRenderer(renderer);
    for (auto _ : state) {
        director->mainLoop();
        if (game->isGameOver()) {
            state.PauseTiming();
            game = startGame();
            director->setRenderer(renderer);
            state.ResumeTiming();
        }
    }
    director->setRenderer(nullptr);
    director->reset();
    tw::AudioEngine::clearHistory();
    tw::KeyValueStore::close();
    std::remove(store.c_str());
}

void BM_TetrisFrameHeadless(benchmark::State& state) { runFrames(state, nullptr); }
BENCHMARK(BM_TetrisFrameHeadless);

void BM_TetrisFrameCountingRenderer(benchmark::State& state) {
    CountingRenderer renderer;
    runFrames(state, &renderer);
    state.counters["draws/frame"] = benchmark::Counter(static_cast<double>(renderer.calls) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TetrisFrameCountingRenderer);

}  // namespace
