// The player's progress when the store cannot be reached at launch: another process holding its
// lock, or a full disk. Whatever the start screen could read then, winning puzzle 1 never leaves
// the file below the progress it held; and a win kept through a lock reaches the file on its own
// while the game stays on the win screen.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game1Driver.h"
#include "app/LibUserDefautl.h"
#include "menu/ItemLevel.h"
#include "menu/SelectGameLevel.h"
#include "support/store_trouble.h"

namespace {

using tw::KeyValueStore;

// The chapter-1 progress the file holds (-1 when none), read by a connection of its own.
int progressOnFile(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = CAST('1level_' AS BLOB)", -1, &st, nullptr);
    int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

class StoreProgressTest : public Game1Test {
protected:
    void SetUp() override {
        Game1Test::SetUp();
        // What the launch does; short waits keep the test quick.
        KeyValueStore::setNeverLowered(&LibUserDefautl::isProgressKey);
        KeyValueStore::setRetryTiming(20, 2000, 100, 100);
    }
    void TearDown() override {
        Game1Test::TearDown();
        KeyValueStore::setNeverLowered(nullptr);
        KeyValueStore::setRetryTiming(100, 2000, 2000, 500);
    }

    // The store file as a player's earlier runs left it: progress 20, written and closed, or
    // (`killed`) still in the WAL of a run that was killed.
    void leaveProgress(int value, bool killed) {
        KeyValueStore::close();
        pid_t pid = fork();
        if (pid == 0) {
            KeyValueStore::setPath(storePath_);
            KeyValueStore::getInstance()->setIntegerForKey("1level_", value);
            if (!killed) KeyValueStore::close();
            _exit(0);
        }
        waitpid(pid, nullptr, 0);
        KeyValueStore::setPath(storePath_);
    }

    // How many chapter-1 items the start screen shows open.
    int openOnStartScreen() {
        tw::Scene* scene = SelectGameLevel::createScene(true);
        director()->runWithScene(scene);
        director()->runFrames(1);
        auto* screen = dynamic_cast<SelectGameLevel*>(scene->getChildren().front());
        int open = 0;
        for (tw::ui::Widget* w : screen->chapter1List()->getItems()) {
            auto* column = dynamic_cast<TwoItemLevel*>(w);
            open += !column->upperItem()->getIsLock();
            open += column->lowerItem()->isVisible() && !column->lowerItem()->getIsLock();
        }
        director()->reset();
        return open;
    }

    void winPuzzle1() {
        Game1* g = start();
        ASSERT_NE(g, nullptr);
        play(g, solution());
        wait(1.5);
        ASSERT_TRUE(g->btNext->isVisible());
    }
};

TEST_F(StoreProgressTest, UnreachableStoreAtLaunchKeepsItsProgressThroughAWin) {
    struct Case {
        const char* name;
        bool killed;           // the progress is in the WAL of a killed run
        bool fullDisk;         // else another process holds an exclusive lock
        int shownOpen;         // items the start screen can show open
    };
    const Case cases[] = {
        // Read without locks, the file shows what its last run closed with.
        {"exclusive lock", false, false, 21},
        // Nothing of it can be read: the start screen shows the defaults.
        {"exclusive lock, progress in the WAL", true, false, 1},
        {"full disk", false, true, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        std::remove(storePath_.c_str());
        leaveProgress(20, c.killed);
        std::optional<twtest::FullDisk> disk;
        std::optional<twtest::LockHolder> holder;
        if (c.fullDisk) {
            disk.emplace();
            twtest::FullDisk::full = true;
        } else {
            holder.emplace(storePath_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
            ASSERT_TRUE(holder->held());
        }
        KeyValueStore::setPath(storePath_);
        EXPECT_EQ(openOnStartScreen(), c.shownOpen);
        winPuzzle1();
        if (holder) holder->release();
        twtest::FullDisk::full = false;
        wait(2.1);  // the next retry
        EXPECT_EQ(progressOnFile(storePath_), 20);
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 20);
        director()->reset();
        KeyValueStore::close();
        EXPECT_EQ(progressOnFile(storePath_), 20);
        KeyValueStore::setPath(storePath_);
        EXPECT_EQ(openOnStartScreen(), 21);
        director()->reset();
        KeyValueStore::close();
        disk.reset();
    }
}

TEST_F(StoreProgressTest, WinKeptThroughALockReachesTheFileOnItsOwnOnTheWinScreen) {
    leaveProgress(0, false);
    EXPECT_EQ(openOnStartScreen(), 1);
    twtest::LockHolder holder(storePath_, "BEGIN IMMEDIATE");
    ASSERT_TRUE(holder.held());
    Game1* g = start();
    ASSERT_NE(g, nullptr);
    std::vector<Step> steps = solution();
    steps.back().wait = 0;
    play(g, steps);
    // The last jump wins: the progress is set, and kept while the lock lasts.
    for (int frame = 0; frame < 120 && KeyValueStore::unsavedCount() == 0; ++frame) director()->runFrames(1);
    ASSERT_EQ(KeyValueStore::unsavedCount(), 1u);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 1);
    wait(0.3);
    holder.release();
    EXPECT_EQ(progressOnFile(storePath_), 0);
    wait(1.7 + 1.0 / 60);  // idle on the win screen: no set, flush or close
    EXPECT_EQ(progressOnFile(storePath_), 1);
    EXPECT_EQ(KeyValueStore::unsavedCount(), 0u);
}

}  // namespace
