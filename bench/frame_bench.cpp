// The cost of one director frame of a scene of N sprites, each looping a move out and back with a
// callback, and how many heap allocations a steady frame makes. Two variants: headless (no
// renderer, as tests and the --headless runner run) and with a renderer that only counts the
// drawing calls, so the tree walk and transforms are included.
#include "CountingRenderer.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
std::atomic<long> g_allocations{0};

void* countedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using twbench::CountingRenderer;

void frameOfAnimatedSprites(benchmark::State& state, bool draw) {
    using namespace tw;
    const int n = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Texture* texture = Texture::createEmpty("b", 8, 8);
    long loops = 0;
    for (int i = 0; i < n; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 800));
        // Different lengths, so some loop restarts in every frame.
        float half = 0.25f + 0.01f * static_cast<float>(i % 50);
        s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(half, {40, 10}),
                                                            MoveBy::create(half, {-40, -10}),
                                                            CallFunc::create([&loops] { ++loops; }))));
        scene->addChild(s);
    }
    CountingRenderer renderer;
    if (draw) director->setRenderer(&renderer);
    // Warm up: the release pool drained once, every container at its working size.
    director->runFrames(120);

    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) director->mainLoop();
    const long allocations = g_allocations.load(std::memory_order_relaxed) - before;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["sprites"] = n;
    state.SetComplexityN(n);
    benchmark::DoNotOptimize(loops);
    benchmark::DoNotOptimize(renderer.sink);
    director->reset();
}

void BM_FrameHeadless(benchmark::State& state) { frameOfAnimatedSprites(state, false); }
void BM_FrameWithDrawWalk(benchmark::State& state) { frameOfAnimatedSprites(state, true); }

}  // namespace

BENCHMARK(BM_FrameHeadless)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithDrawWalk)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
