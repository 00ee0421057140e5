// The key-value store's costs: a set (its own transaction), a flush (a synchronous checkpoint
// after one set) and a get; and how long the main thread waits when another process holds the
// store's lock. The store lives in a temporary folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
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

// A win while another process holds the write lock all along: two sets and a flush, with the
// store's own waits (the values are kept and written once the lock is gone).
void BM_WinWhileAnotherProcessHoldsTheLock(benchmark::State& state) {
    BenchStore b;
    tw::KeyValueStore::close();
    const std::string file = b.dir + "/store.sqlite";
    int go[2], ready[2];
    if (pipe(go) != 0 || pipe(ready) != 0) return state.SkipWithError("no pipe");
    pid_t pid = fork();
    if (pid == 0) {
        close(go[1]);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM kv WHERE key = CAST('none' AS BLOB)", nullptr, nullptr, nullptr);
        (void)!write(ready[1], "x", 1);
        char c;
        (void)!read(go[0], &c, 1);
        sqlite3_close(db);
        _exit(0);
    }
    close(go[0]);
    char c;
    (void)!read(ready[0], &c, 1);
    auto* s = tw::KeyValueStore::getInstance();
    int i = 0;
    for (auto _ : state) {
        s->setIntegerForKey("1level_", ++i);
        s->setBoolForKey("2lock", false);
        s->flush();
    }
    close(go[1]);
    waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_WinWhileAnotherProcessHoldsTheLock)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
