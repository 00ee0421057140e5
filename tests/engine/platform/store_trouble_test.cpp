// The store when things go wrong around it: another process holding its lock, a full disk, two
// first launches at once, a file that can only be read, a database of another program. Nothing
// set may be lost while the process lives, and the trace never reports a write that failed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "support/store_fixture.h"

using tw::KeyValueStore;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

using twtest::TempDir;

// Store trace events and warn/error log lines while it lives.
struct Watch {
    Lines events, logs;
    // The sinks are global and hold this object's address, so a Watch has to stay where it was
    // built. A second one alive at the same time would take over the events of the first.
    Watch() {
        tw::Trace::setSink([this](const std::string& kind, const std::string& details) {
            if (kind == "store") events.push_back(details);
        });
        tw::Logger::setSink([this](tw::LogLevel level, const std::string&, const std::string& text) {
            if (level >= tw::LogLevel::Warn) logs.push_back(text);
        });
    }
    ~Watch() {
        // Both sinks are removed, not set back to earlier ones, so that no later event reaches the
        // destroyed vectors.
        tw::Trace::setSink(nullptr);
        tw::Logger::setSink(nullptr);
    }
    // Compares whole lines: "set 2level_ 6" does not match "unsaved set 2level_ 6".
    bool saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    // Starts a new phase of a test: the sinks stay installed and only the lines gathered so far
    // are dropped.
    void clear() {
        events.clear();
        logs.clear();
    }
};

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, since callers compare contents exactly. A file that
    // cannot be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string joined(const Lines& lines) {
    std::string all;
    // Every line gets a newline, the last too; the read-only test relies on this when it compares
    // a report built here in a child with one built in the parent.
    for (auto& l : lines) all += l + "\n";
    return all;
}

// Another process holding the store: it runs `sql` on its own connection and keeps that
// connection, and whatever lock the SQL took, until release() (or for `holdMs` when given).
class LockHolder {
public:
    LockHolder(const std::string& file, const std::string& sql, int holdMs = -1) {
        // "ready" carries the child's answer back. "go" carries no data: the parent closing its
        // write end is the signal to let go.
        int go[2], ready[2];
        if (pipe(go) != 0 || pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Without this the child would hold a write end of the pipe it reads from and would
            // never see it close.
            close(go[1]);
            close(ready[0]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // The SQL waits up to two seconds if somebody else has the file locked for a moment.
            sqlite3_busy_timeout(db, 2000);
            char ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char b;
            // With holdMs the child lets go by itself after that time; otherwise the read blocks
            // until the parent closes the pipe.
            if (holdMs >= 0) usleep(static_cast<useconds_t>(holdMs) * 1000);
            else (void)!read(go[0], &b, 1);
            // Closing rolls back a transaction that is still open, so a row inserted after BEGIN
            // without COMMIT does not reach the file.
            sqlite3_close(db);
            // Skips destructors and exit handlers, which would otherwise act on the copy of the
            // test's state that the fork made.
            _exit(0);
        }
        close(go[0]);
        // With the parent's write end closed, a child that dies early makes the read below return
        // 0, and held() is false.
        close(ready[1]);
        release_ = go[1];
        char ok = 'n';
        // Waits for the child's answer, so once the constructor is done the lock is either taken
        // or known to have failed.
        held_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool held() const { return held_; }
    void release() {
        // Makes release() repeatable: a test may call it and the destructor calls it again. It
        // also covers a fork that did not happen.
        if (pid_ <= 0) return;
        close(release_);
        // The child has closed its connection before it exits, so the lock is gone when this
        // returns. For a timed holder the wait lasts for the rest of its time.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// Whether a connection of our own, not waiting at all, finds the file locked for `sql`.
bool lockedFor(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Only a busy file counts as locked; another error, such as a missing table, gives false.
    return rc == SQLITE_BUSY;
}

// While one lives, files are opened through a file system over the default one whose writes fail
// as on a full disk while `full` is set, and whose next sync, once `slowSyncFd` is set, writes a
// byte there and takes `slowSyncMs`.
struct FullDisk {
    // SQLite takes plain function pointers, which can carry no object, so the switches and the
    // wrapped file system are static and shared by everything in the process.
    static inline std::atomic<bool> full{false};
    static inline int slowSyncFd = -1;
    static inline int slowSyncMs = 0;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        // Has to come first: SQLite sees a File as a sqlite3_file and finds the method table
        // through it.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    FullDisk() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        // Version 2 ends with xCurrentTimeInt64, which is set below, so SQLite does not look for
        // the system call functions of version 3.
        vfs.iVersion = 2;
        vfs.zName = "tw-full-disk";
        // SQLite allocates this many bytes per open file: the wrapper first, then room for the
        // real file's own structure.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.pNext = nullptr;
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
            auto* file = reinterpret_cast<File*>(f);
            // The real file object starts directly behind the wrapper, in the extra space asked
            // for by szOsFile.
            file->real = reinterpret_cast<sqlite3_file*>(file + 1);
            int rc = real->xOpen(real, name, file->real, flags, out);
            // A null method table tells SQLite that the file was not opened and that there is
            // nothing to close.
            file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
            return rc;
        };
        // These calls go straight on, with "real" in place of the wrapper, because the real
        // functions expect their own file system object.
        vfs.xDelete = [](sqlite3_vfs*, const char* n, int s) { return real->xDelete(real, n, s); };
        vfs.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) { return real->xAccess(real, n, f, r); };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int k, char* o) { return real->xFullPathname(real, n, k, o); };
        vfs.xRandomness = [](sqlite3_vfs*, int n, char* o) { return real->xRandomness(real, n, o); };
        vfs.xSleep = [](sqlite3_vfs*, int us) { return real->xSleep(real, us); };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); };
        vfs.xGetLastError = [](sqlite3_vfs*, int n, char* o) { return real->xGetLastError(real, n, o); };
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); };

        // Version 2 includes the shared memory calls, which the write-ahead log needs, and leaves
        // out the memory-mapped reads of version 3, which are not provided here.
        methods.iVersion = 2;
        methods.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // Only writes fail. Reads, locks, syncs and truncation still work, so the store can
            // read its file while it cannot save.
            return full ? SQLITE_FULL : inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return inner(f)->pMethods->xTruncate(inner(f), n); };
        methods.xSync = [](sqlite3_file* f, int fl) {
            if (slowSyncFd >= 0) {
                (void)!write(slowSyncFd, "s", 1);
                // Cleared before the sleep, so one sync is slowed and later ones run at normal
                // speed.
                slowSyncFd = -1;
                usleep(static_cast<useconds_t>(slowSyncMs) * 1000);
            }
            return inner(f)->pMethods->xSync(inner(f), fl);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return inner(f)->pMethods->xFileSize(inner(f), n); };
        methods.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), r);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return inner(f)->pMethods->xFileControl(inner(f), op, a);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
            return inner(f)->pMethods->xShmMap(inner(f), pg, sz, ext, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); };
        full = false;
        // Registered as the default, so connections that name no file system go through this one.
        // A connection that is already open keeps the one it started with.
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FullDisk() {
        // The store's connection may still call through vfs and methods, so it has to be closed
        // before they are withdrawn.
        KeyValueStore::close();
        full = false;
        sqlite3_vfs_unregister(&vfs);
        // Makes the real file system the default again for the tests that follow.
        sqlite3_vfs_register(real, 1);
    }
};

class StoreTroubleTest : public twtest::StoreFixture {
protected:
    void SetUp() override {
        // Short waits keep the test quick; a long retry interval leaves retries to flush and
        // close unless a case asks otherwise.
        KeyValueStore::setRetryTiming(20, 3600 * 1000, 50);
        StoreFixture::SetUp();
    }
    void TearDown() override {
        // The base class cleans up while the short waits still apply; the timing is shared by the
        // process, so it is changed for later tests afterwards.
        StoreFixture::TearDown();
        KeyValueStore::setRetryTiming(100, 2000, 2000);
    }
};

// Exists so that enterBackground() can be called on an application object; its launch hook just
// reports success.
struct TestApp : tw::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

// The moments a kept value is written again.
struct Retry {
    const char* name;
    std::function<void()> act;
};
// Tests run their whole scenario once per entry. Shutdown is one of them, so the store has to be
// usable again after each.
const std::vector<Retry>& retries() {
    static const std::vector<Retry> all = {
        {"flush", [] { KeyValueStore::getInstance()->flush(); }},
        {"background", [] { TestApp().enterBackground(); }},
        {"shutdown", [] { tw::Application::shutdownPlatform(); }},
    };
    return all;
}

}  // namespace

TEST_F(StoreTroubleTest, WriteMeetingAnotherProcessLockIsKeptAndWrittenLater) {
    for (const Retry& retry : retries()) {
        SCOPED_TRACE(retry.name);
        // Saved before the lock is taken: this creates the file and the kv table the holder
        // inserts into, and gives an old value, 5, that must not show later.
        store->setIntegerForKey("2level_", 5);
        // BEGIN IMMEDIATE takes the write lock at once, and the transaction is left open, so the
        // store's writes are refused for as long as the holder lives.
        LockHolder holder(file, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES (CAST('other' AS BLOB), 1, 1)");
        ASSERT_TRUE(holder.held());
        Watch watch;
        store->setIntegerForKey("2level_", 6);
        store->setBoolForKey("1lock", false);
        store->deleteValueForKey("gone");
        // Reads prefer the kept value: 6 comes back while the file still holds 5.
        EXPECT_EQ(store->getIntegerForKey("2level_"), 6);
        EXPECT_FALSE(store->getBoolForKey("1lock", true));
        // The three are 2level_, 1lock and the deletion of "gone". A deletion is kept too, even
        // for a key that was not there.
        EXPECT_EQ(KeyValueStore::unsavedCount(), 3u);
        store->flush();  // still locked
        // A failed write is traced with "unsaved" in front, so a plain "set" line can be taken to
        // mean that the value was written.
        EXPECT_EQ(watch.events, (Lines{"unsaved set 2level_ 6", "unsaved set 1lock false", "unsaved delete gone",
                                       "unsaved flush"}));
        // Four operations failed, but the trouble is reported once.
        ASSERT_EQ(watch.logs.size(), 1u) << joined(watch.logs);
        EXPECT_NE(watch.logs[0].find(file), std::string::npos) << watch.logs[0];
        EXPECT_NE(watch.logs[0].find("locked"), std::string::npos) << watch.logs[0];

        holder.release();
        watch.clear();
        retry.act();
        // Looks for single lines instead of comparing the whole list, since the three retries need
        // not trace the same lines besides these.
        EXPECT_TRUE(watch.saw("set 2level_ 6")) << joined(watch.events);
        EXPECT_TRUE(watch.saw("set 1lock false")) << joined(watch.events);
        EXPECT_TRUE(watch.saw("delete gone")) << joined(watch.events);
        EXPECT_TRUE(watch.logs.empty()) << joined(watch.logs);
        EXPECT_EQ(KeyValueStore::unsavedCount(), 0u);
        reopen();
        EXPECT_EQ(store->getIntegerForKey("2level_"), 6);
        EXPECT_FALSE(store->getBoolForKey("1lock", true));
        // The holder's row was never committed, so it must be absent.
        EXPECT_FALSE(store->hasKey("other"));
        KeyValueStore::close();
        // Closed first, then removed, so that the next retry starts without a file and without
        // values from this round.
        fs::remove(file);
        KeyValueStore::setPath(file);
    }
}

TEST_F(StoreTroubleTest, KeptValuesAreWrittenOnTheirOwnOnceTheRetryIntervalHasPassed) {
    // An interval of 0 makes a retry due at once, so the next set is enough to bring it about,
    // with no flush or close.
    KeyValueStore::setRetryTiming(20, 0, 50);
    store->setIntegerForKey("2level_", 5);
    {
        // The block ends the holder's life, and its destructor waits for the other process, so the
        // lock is gone before the next set.
        LockHolder holder(file, "BEGIN IMMEDIATE");
        ASSERT_TRUE(holder.held());
        store->setIntegerForKey("2level_", 6);
        EXPECT_EQ(KeyValueStore::unsavedCount(), 1u);
    }
    Watch watch;
    store->setIntegerForKey("3level_", 1);
    // The kept value goes first and the new one after it, which keeps the order in which they were
    // set.
    EXPECT_EQ(watch.events, (Lines{"set 2level_ 6", "set 3level_ 1"}));
    EXPECT_EQ(KeyValueStore::unsavedCount(), 0u);
}

TEST_F(StoreTroubleTest, ShutdownWaitsForALockThatOutlivesThePlay) {
    // The other process holds the lock past the last flush: the values are written once it
    // lets go, within the close wait, instead of being lost with the process.
    KeyValueStore::setRetryTiming(20, 3600 * 1000, 5000);
    store->setIntegerForKey("2level_", 5);
    Watch watch;
    // The holder keeps the lock for 300 ms: far longer than the 20 ms wait and well within the
    // 5000 ms allowed for closing.
    LockHolder holder(file, "BEGIN IMMEDIATE", 300);
    ASSERT_TRUE(holder.held());
    store->setIntegerForKey("2level_", 6);
    // This flush gives up while the lock is still held, so the value now depends on shutdown.
    store->flush();
    EXPECT_EQ(watch.events, (Lines{"unsaved set 2level_ 6", "unsaved flush"}));
    watch.clear();
    tw::Application::shutdownPlatform();
    // Shutdown traces the late write itself and no flush line.
    EXPECT_EQ(watch.events, (Lines{"set 2level_ 6"}));
    EXPECT_TRUE(watch.logs.empty()) << joined(watch.logs);
    // The store was shut down, so the path is set again and the read comes from the file, not from
    // memory.
    KeyValueStore::setPath(file);
    EXPECT_EQ(store->getIntegerForKey("2level_"), 6);
}

TEST_F(StoreTroubleTest, BusyOpenIsRetriedAndTheFileOpenedLater) {
    store->setIntegerForKey("2level_", 5);
    // The store's own connection would stand in the way of the exclusive lock.
    KeyValueStore::close();
    // Exclusive locking keeps every other connection out, readers included.
    LockHolder holder(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES (CAST('x' AS BLOB), 1, 1); COMMIT");
    ASSERT_TRUE(holder.held());
    // Confirms that even a read is refused. Otherwise the store could open the file and the test
    // would prove nothing about a busy open.
    ASSERT_TRUE(lockedFor(file, "SELECT count(*) FROM kv"));
    Watch watch;
    store->setIntegerForKey("1level_", 3);
    // The file has not been opened, so this value comes from memory.
    EXPECT_EQ(store->getIntegerForKey("1level_"), 3);
    store->flush();
    EXPECT_EQ(watch.events, (Lines{"unsaved set 1level_ 3", "unsaved flush"}));
    ASSERT_EQ(watch.logs.size(), 1u) << joined(watch.logs);
    EXPECT_NE(watch.logs[0].find("tried again later"), std::string::npos) << watch.logs[0];

    holder.release();
    watch.clear();
    store->flush();
    // The flush opens the file, writes the kept value and then reports itself, in that order.
    EXPECT_EQ(watch.events, (Lines{"set 1level_ 3", "flush"}));
    EXPECT_EQ(store->getIntegerForKey("2level_"), 5);  // the file's values show again
    // The holder did commit this row, unlike in the test with the open transaction, so it is
    // visible once the file can be read.
    EXPECT_EQ(store->getIntegerForKey("x"), 1);
    reopen();
    EXPECT_EQ(store->getIntegerForKey("1level_"), 3);
    EXPECT_EQ(store->getIntegerForKey("2level_"), 5);
}

TEST_F(StoreTroubleTest, FullDiskKeepsValuesUntilThereIsRoom) {
    // Declared before the Watch objects and outliving them: its destructor closes the store, after
    // the sinks are gone.
    FullDisk disk;
    for (const Retry& retry : retries()) {
        SCOPED_TRACE(retry.name);
        // Saved while there is room, so the file exists and the trouble begins with a later write.
        store->setIntegerForKey("2level_", 5);
        Watch watch;
        FullDisk::full = true;
        store->setIntegerForKey("2level_", 6);
        store->setStringForKey("language", "e");
        store->flush();
        EXPECT_EQ(store->getIntegerForKey("2level_"), 6);
        EXPECT_EQ(watch.events, (Lines{"unsaved set 2level_ 6", "unsaved set language e", "unsaved flush"}));
        // Three operations fail, and one warning tells of it.
        ASSERT_EQ(watch.logs.size(), 1u) << joined(watch.logs);
        EXPECT_NE(watch.logs[0].find("full"), std::string::npos) << watch.logs[0];

        FullDisk::full = false;
        watch.clear();
        retry.act();
        EXPECT_TRUE(watch.saw("set 2level_ 6")) << joined(watch.events);
        EXPECT_TRUE(watch.saw("set language e")) << joined(watch.events);
        // Reopening makes the reads below come from the file, which shows that the retry wrote the
        // values and did not merely keep them.
        reopen();
        EXPECT_EQ(store->getIntegerForKey("2level_"), 6);
        EXPECT_EQ(store->getStringForKey("language"), "e");
        KeyValueStore::close();
        fs::remove(file);
        KeyValueStore::setPath(file);
    }
}

TEST_F(StoreTroubleTest, FullDiskAtFirstLaunchOpensTheStoreOnceThereIsRoom) {
    FullDisk disk;
    Watch watch;
    // Set before the store's first write, so even setting up a new file fails; the tests above had
    // a working file to begin with.
    FullDisk::full = true;
    store->setIntegerForKey("1level_", 2);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("1level_"), 2);
    EXPECT_EQ(watch.events, (Lines{"unsaved set 1level_ 2", "unsaved flush"}));
    FullDisk::full = false;
    watch.clear();
    store->flush();
    // One flush has to do it all: open the store, write what was kept, then flush.
    EXPECT_EQ(watch.events, (Lines{"set 1level_ 2", "flush"}));
    reopen();
    EXPECT_EQ(store->getIntegerForKey("1level_"), 2);
}

TEST_F(StoreTroubleTest, ValuesThatCannotBeWrittenByShutdownAreNamed) {
    FullDisk disk;
    store->setIntegerForKey("2level_", 5);
    Watch watch;
    FullDisk::full = true;
    store->setIntegerForKey("2level_", 6);
    // Drops the warning about the failed set, so that the single line counted below is the one
    // from closing.
    watch.clear();
    KeyValueStore::close();
    // A value that is given up gets no trace event; the log line names it instead.
    EXPECT_TRUE(watch.events.empty()) << joined(watch.events);
    ASSERT_EQ(watch.logs.size(), 1u) << joined(watch.logs);
    EXPECT_NE(watch.logs[0].find("2level_"), std::string::npos) << watch.logs[0];
    EXPECT_NE(watch.logs[0].find("lost"), std::string::npos) << watch.logs[0];
    FullDisk::full = false;
    KeyValueStore::setPath(file);
    // The file still has the last value that was saved, 5; the failed write of 6 has not damaged
    // it.
    EXPECT_EQ(store->getIntegerForKey("2level_"), 5);
}

TEST_F(StoreTroubleTest, TwoFirstLaunchesAtOnceKeepBothRuns) {
    KeyValueStore::close();
    // Two games started together on a store that does not exist yet: both set it up, both
    // write their win; neither may lose it. Repeated, since the race is a matter of timing.
    int lost = 0;
    Lines missing;
    for (int round = 0; round < 60; ++round) {
        const std::string path = dir.path + "/race" + std::to_string(round) + ".sqlite";
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t games[2];
        for (int g = 0; g < 2; ++g) {
            // Both are forked before either may start, which brings their openings as close
            // together as possible.
            games[g] = fork();
            ASSERT_GE(games[g], 0);
            if (games[g] == 0) {
                // Each child drops its copy of the write end. The pipe closes for both only when
                // the parent closes the last one, and that is the starting signal.
                close(go[1]);
                char b;
                (void)!read(go[0], &b, 1);  // both start when the pipe closes
                // Long waits: the race is under test here, not how long a loaded machine takes.
                KeyValueStore::setRetryTiming(1000, 2000, 20000);
                KeyValueStore::setPath(path);
                auto* s = KeyValueStore::getInstance();
                // The games use different keys, alevel and awon against blevel and bwon, so
                // neither can overwrite the other. A missing value means that the setup or a write
                // was lost.
                const std::string who = g ? "b" : "a";
                // A read comes first, so the store is opened and set up before the first write.
                s->getIntegerForKey(who + "level");
                s->setIntegerForKey(who + "level", 1);
                s->setBoolForKey(who + "won", true);
                s->flush();
                KeyValueStore::close();
                _exit(0);
            }
        }
        close(go[0]);
        close(go[1]);
        for (pid_t p : games) waitpid(p, nullptr, 0);
        KeyValueStore::setPath(path);
        for (const char* who : {"a", "b"}) {
            // A game counts as lost once if either of its two values is missing.
            if (store->getIntegerForKey(std::string(who) + "level") != 1 || !store->getBoolForKey(std::string(who) + "won")) {
                ++lost;
                missing.push_back("round " + std::to_string(round) + " game " + who);
            }
        }
        // Closed before the next round forks, so the children inherit no open connection.
        KeyValueStore::close();
    }
    EXPECT_EQ(lost, 0) << joined(missing);
    KeyValueStore::setPath(file);
}

TEST_F(StoreTroubleTest, FlushDuringAnotherProcessCheckpointFinishes) {
    // Two games flushing at once: one checkpoint meets the other's, which makes it return at
    // once instead of waiting for the lock.
    KeyValueStore::setRetryTiming(2000, 3600 * 1000, 2000);
    // Leaves fifty values for a checkpoint to move from the write-ahead log into the main file.
    for (int i = 0; i < 50; ++i) store->setIntegerForKey("k" + std::to_string(i), i);
    int synced[2];
    ASSERT_EQ(pipe(synced), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(synced[0]);
        // Lives in the child's memory only; the parent's store keeps using the normal file system.
        FullDisk disk;
        // Set before slowSyncFd, because the descriptor is what arms the slow sync and the
        // duration has to be ready by then.
        FullDisk::slowSyncMs = 200;
        FullDisk::slowSyncFd = synced[1];
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // The first sync of this checkpoint writes the byte and then sleeps for 200 ms, which
        // holds the checkpoint open while the parent flushes.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(synced[1]);
    char b = 0;
    ASSERT_EQ(read(synced[0], &b, 1), 1);  // the other checkpoint is under way
    Watch watch;
    store->flush();
    waitpid(pid, nullptr, 0);
    close(synced[0]);
    // The 200 ms are well within the 2000 ms wait, so the flush has to succeed without an
    // "unsaved" line or a warning.
    EXPECT_EQ(watch.events, (Lines{"flush"}));
    EXPECT_TRUE(watch.logs.empty()) << joined(watch.logs);
}

namespace {

// Runs `fn` in a child process that cannot write what its user may not write. Root ignores
// permission bits, so as root the child becomes nobody. Returns what fn returned.
std::string inUnprivilegedChild(const std::function<std::string()>& fn) {
    // Closed before the fork, so the child opens a connection under its own, lower rights.
    KeyValueStore::close();
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        // Text is sent back because a failed expectation in the child would not count in the
        // parent's results.
        std::string result;
        // The group is changed first: once the user is no longer root, the process may not change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) result = "cannot become nobody";
        else result = fn();
        (void)!write(out[1], result.data(), result.size());
        _exit(0);
    }
    // The loop below ends at the end of the pipe, which comes only when no write end is open.
    close(out[1]);
    std::string result;
    char buf[4096];
    // Reads until the pipe ends and waits for the child afterwards; a child with a long report
    // could otherwise block on a full pipe while the parent waited for its exit.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return result;
}

}  // namespace

TEST_F(StoreTroubleTest, ReadOnlyStoreShowsItsProgressAndKeepsNewValuesInMemory) {
    struct Case {
        const char* name;
        bool leftInWal;  // the last run was killed: its values are still in the WAL
        fs::perms file, folder;
    };
    // The rights are given to owner, group and others alike, because the child may run as a
    // different user from the one who made the files.
    const auto ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto rw = ro | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A folder also needs the execute bit to be entered; without it the child could not even reach
    // the files for reading.
    const auto roDir = ro | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const auto rwDir = fs::perms::all;
    const std::vector<Case> cases = {
        {"read-only file", false, ro, rwDir},
        {"read-only folder", false, rw, roDir},
        {"read-only file and folder", false, ro, roDir},
        {"values in the WAL, read-only folder", true, ro, roDir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir where;
        fs::permissions(where.path, rwDir);
        const std::string path = where.path + "/store.sqlite";
        KeyValueStore::setPath(path);
        if (c.leftInWal) {
            KeyValueStore::close();
            // An exit without closing leaves the log in place, as a killed run would. It takes a
            // child process, since the test itself has to go on.
            pid_t pid = fork();
            if (pid == 0) {
                KeyValueStore::setPath(path);
                KeyValueStore::getInstance()->setIntegerForKey("2level_", 5);
                KeyValueStore::getInstance()->setStringForKey("language", "e");
                _exit(0);  // no close: the values stay in the WAL
            }
            waitpid(pid, nullptr, 0);
            // Makes sure that the case really tests values in the log; a child that tidied up
            // would turn it into the case before.
            ASSERT_TRUE(fs::exists(path + "-wal"));
        } else {
            store->setIntegerForKey("2level_", 5);
            store->setStringForKey("language", "e");
            KeyValueStore::close();
        }
        Lines files;
        // Takes in whatever lies beside the database too, such as the log, so the later comparison
        // covers those files as well.
        for (auto& e : fs::directory_iterator(where.path)) {
            files.push_back(e.path().string());
            fs::permissions(e.path(), c.file);
        }
        std::vector<std::string> before;
        // Taken after the last writer has finished and before the child starts, so a difference
        // later can only come from the read-only run.
        for (auto& f : files) before.push_back(readFile(f));
        fs::permissions(where.path, c.folder);

        std::string report = inUnprivilegedChild([&] {
            Watch watch;
            KeyValueStore::setPath(path);
            auto* s = KeyValueStore::getInstance();
            Lines got;
            got.push_back("2level_ " + std::to_string(s->getIntegerForKey("2level_")));
            got.push_back("language " + s->getStringForKey("language"));
            s->setIntegerForKey("2level_", 6);
            // The new value hides the file's 5 for as long as this process lives, though it cannot
            // be saved.
            got.push_back("2level_ " + std::to_string(s->getIntegerForKey("2level_")));
            s->flush();
            for (auto& e : watch.events) got.push_back("event " + e);
            got.push_back("log lines " + std::to_string(watch.logs.size()));
            for (auto& l : watch.logs)
                got.push_back(l.find(path) != std::string::npos && l.find("read but not written") != std::string::npos
                                  ? "log names the file"
                                  : "log " + l);
            // Closed after the report is gathered, so lines logged by closing are not part of it.
            KeyValueStore::close();
            return joined(got);
        });
        EXPECT_EQ(report, joined({"2level_ 5", "language e", "2level_ 6", "event unsaved set 2level_ 6",
                                  "event unsaved flush", "log lines 1", "log names the file"}));
        // Byte for byte the same: neither reading nor the refused write may have changed the
        // files.
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(readFile(files[i]), before[i]) << files[i];
        fs::permissions(where.path, rwDir);
        KeyValueStore::setPath(path);
        // The 6 was held in the child's memory and ended with it, so the file still gives 5.
        EXPECT_EQ(store->getIntegerForKey("2level_"), 5);
        KeyValueStore::close();
    }
    KeyValueStore::setPath(file);
}

TEST_F(StoreTroubleTest, DatabaseOfAnotherProgramIsLeftAsItIs) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // The cases come ever closer to a real store: foreign tables, a table with the right name but
    // other columns, the right table with an extra one beside it, and no tables but a foreign
    // application id.
    const std::vector<Case> cases = {
        {"its own tables", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x')"},
        {"a kv table of its own layout", "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)"},
        {"our table beside its own",
         "CREATE TABLE kv (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); CREATE TABLE extra (x)"},
        {"its application id and no tables", "PRAGMA application_id = 1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::close();
        const std::string path = dir.path + "/other.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are read, so that "before" is the finished file.
        sqlite3_close(db);
        const std::string before = readFile(path);
        Watch watch;
        KeyValueStore::setPath(path);
        store->setBoolForKey("b", true);
        // The store still works for the running game, from memory.
        EXPECT_TRUE(store->getBoolForKey("b"));
        store->flush();
        KeyValueStore::close();
        EXPECT_EQ(watch.events, (Lines{"unsaved set b true", "unsaved flush"}));
        // Counted after the close, so closing has not added a warning of its own.
        ASSERT_EQ(watch.logs.size(), 1u) << joined(watch.logs);
        EXPECT_NE(watch.logs[0].find(path), std::string::npos) << watch.logs[0];
        EXPECT_NE(watch.logs[0].find("not a store"), std::string::npos) << watch.logs[0];
        EXPECT_EQ(readFile(path), before);
        // Looks for anything left beside the file, such as a log, a journal or a copy set aside;
        // even the attempt to open it must leave no trace.
        Lines others;
        for (auto& e : fs::directory_iterator(dir.path))
            if (e.path() != path) others.push_back(e.path().filename().string());
        EXPECT_TRUE(others.empty()) << joined(others);
        // The next case creates its tables under the same name and needs to start without a file.
        fs::remove(path);
    }
    KeyValueStore::setPath(file);
}
