// The key-value store's costs: a set (its own transaction), a flush (a synchronous checkpoint
// after one set) and a get. The store lives in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace {

struct BenchStore {
    std::string dir;
    BenchStore() {
        char buf[] = "/tmp/tw_store_bench_XXXXXX";
        dir = mkdtemp(buf) ? buf : "/tmp";
        tw::KeyValueStore::setPath(dir + "/store.sqlite");
        auto* s = tw::KeyValueStore::getInstance();
        for (int i = 0; i < 200; ++i) s->setIntegerForKey("pack" + std::to_string(i), i);
        s->flush();
    }
    ~BenchStore() {
        tw::KeyValueStore::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SetInteger(benchmark::State& state) {
    BenchStore b;
    auto* s = tw::KeyValueStore::getInstance();
    int i = 0;
    for (auto _ : state) s->setIntegerForKey("2level_", ++i);
}
BENCHMARK(BM_SetInteger);

void BM_SetString(benchmark::State& state) {
    BenchStore b;
    auto* s = tw::KeyValueStore::getInstance();
    int i = 0;
    for (auto _ : state) s->setStringForKey("GMSDK_face_listfriend", "123,456," + std::to_string(++i));
}
BENCHMARK(BM_SetString);

void BM_SetThenFlush(benchmark::State& state) {
    BenchStore b;
    auto* s = tw::KeyValueStore::getInstance();
    int i = 0;
    for (auto _ : state) {
        s->setIntegerForKey("1level_", ++i);
        s->flush();
    }
}
BENCHMARK(BM_SetThenFlush)->Unit(benchmark::kMicrosecond);

void BM_FlushIdle(benchmark::State& state) {
    BenchStore b;
    auto* s = tw::KeyValueStore::getInstance();
    for (auto _ : state) s->flush();
}
BENCHMARK(BM_FlushIdle)->Unit(benchmark::kMicrosecond);

void BM_GetInteger(benchmark::State& state) {
    BenchStore b;
    auto* s = tw::KeyValueStore::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(s->getIntegerForKey("pack100"));
}
BENCHMARK(BM_GetInteger);

void BM_GetAbsent(benchmark::State& state) {
    BenchStore b;
    auto* s = tw::KeyValueStore::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(s->getBoolForKey("3lock", true));
}
BENCHMARK(BM_GetAbsent);

}  // namespace
