/*
 * Provokes two kinds of store trouble in tests. One helper forks a process that runs SQL on its
 * own SQLite connection and uses a pair of pipes to say when the SQL is done and to learn when to
 * let go. The other puts a forwarding SQLite file system in front of the default one, and static
 * switches make its writes fail or its next sync slow. Only files opened while that file system is
 * registered pass through it, so it must exist before the store opens its file.
 */
#pragma once
// Trouble around a store file for tests: another process holding its lock, and a full disk.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace twtest {

// Another process holding the store: it runs `sql` on its own connection and keeps that
// connection, and whatever lock the SQL took, until release() (or for `holdMs` when given).
class LockHolder {
public:
    // Returns only after the child has reported its result, so a test can rely on the lock as soon
    // as held() is true. The SQL must leave its transaction open, as BEGIN IMMEDIATE does, or the
    // lock ends with the statement.
    LockHolder(const std::string& file, const std::string& sql, int holdMs = -1) {
        // `go` runs from parent to child and ends the hold; `ready` runs from child to parent and
        // carries the SQL's result.
        int go[2], ready[2];
        if (pipe(go) != 0 || pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child must drop its own copy of the write end, or its read below would never see
            // the pipe close.
            close(go[1]);
            close(ready[0]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // Waits up to two seconds for a lock that another connection holds before the SQL
            // fails.
            sqlite3_busy_timeout(db, 2000);
            char ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char b;
            // With a hold time the child ignores the pipe and just sleeps; otherwise it blocks
            // until release() closes the parent's end, which makes the read return 0.
            if (holdMs >= 0) usleep(static_cast<useconds_t>(holdMs) * 1000);
            else (void)!read(go[0], &b, 1);
            sqlite3_close(db);
            // Leaves without running the exit handlers or flushing the stdio buffers copied from
            // the test process, which would repeat its output.
            _exit(0);
        }
        close(go[0]);
        // With this copy closed, the read below returns 0 if the child dies or was never forked,
        // and held_ stays false instead of the test hanging.
        close(ready[1]);
        release_ = go[1];
        char ok = 'n';
        held_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool held() const { return held_; }
    // Waits for the child to exit, so its connection is closed and the lock gone on return; with a
    // hold time, this takes whatever is left of it. Resetting pid_ makes later calls, the
    // destructor's included, do nothing.
    void release() {
        if (pid_ <= 0) return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// While one lives, files are opened through a file system over the default one whose writes fail
// as on a full disk while `full` is set, and whose next sync, once `slowSyncFd` is set, writes a
// byte there and takes `slowSyncMs`.
struct FullDisk {
    // The state is static because SQLite takes plain function pointers, so the lambdas below
    // cannot capture an object. It is therefore shared, and only one FullDisk may live at a time.
    static inline std::atomic<bool> full{false};
    static inline int slowSyncFd = -1;
    static inline int slowSyncMs = 0;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    // The head of the block SQLite allocates for each open file; the default file system's own
    // file object lies directly behind it. `base` must stay first, because SQLite passes the block
    // around as a sqlite3_file*.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    FullDisk() {
        real = sqlite3_vfs_find(nullptr);
        // Starts from a copy so that limits such as the longest path carry over. The functions
        // replaced below hand `real`, not this copy, to the default file system.
        vfs = *real;
        vfs.iVersion = 2;
        vfs.zName = "tw-full-disk";
        // Room for both parts: with 8-byte pointers File takes 16 bytes, so the inner file starts
        // at offset 16.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.pNext = nullptr;
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
            auto* file = reinterpret_cast<File*>(f);
            file->real = reinterpret_cast<sqlite3_file*>(file + 1);
            int rc = real->xOpen(real, name, file->real, flags, out);
            // SQLite calls xClose only on a file whose pMethods is set, so it stays null when the
            // open failed.
            file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
            return rc;
        };
        vfs.xDelete = [](sqlite3_vfs*, const char* n, int s) { return real->xDelete(real, n, s); };
        vfs.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) { return real->xAccess(real, n, f, r); };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int k, char* o) { return real->xFullPathname(real, n, k, o); };
        vfs.xRandomness = [](sqlite3_vfs*, int n, char* o) { return real->xRandomness(real, n, o); };
        vfs.xSleep = [](sqlite3_vfs*, int us) { return real->xSleep(real, us); };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); };
        vfs.xGetLastError = [](sqlite3_vfs*, int n, char* o) { return real->xGetLastError(real, n, o); };
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); };

        // Version 2 includes the shared-memory methods WAL needs but not the memory-mapped reads
        // of version 3, so SQLite does not look for xFetch.
        methods.iVersion = 2;
        methods.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), b, n, o);
        };
        // Only writes fail while `full` is set; reads, truncation and syncs still reach the disk.
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return full ? SQLITE_FULL : inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return inner(f)->pMethods->xTruncate(inner(f), n); };
        // The byte tells whoever reads the pipe that a sync has begun. The descriptor is cleared
        // before the sleep, so only one sync is slowed, and the real sync still follows.
        methods.xSync = [](sqlite3_file* f, int fl) {
            if (slowSyncFd >= 0) {
                (void)!write(slowSyncFd, "s", 1);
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
        // A full disk has no room to grow a WAL's shared-memory index either: only a region the
        // file already holds can be mapped.
        methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
            // A nonzero `ext` asks for a missing region to be created. Passing 0 instead yields
            // success with a null pointer for such a region, which is turned into an error here.
            if (!full || !ext) return inner(f)->pMethods->xShmMap(inner(f), pg, sz, ext, p);
            int rc = inner(f)->pMethods->xShmMap(inner(f), pg, sz, 0, p);
            return rc == SQLITE_OK && !*p ? SQLITE_IOERR_SHMSIZE : rc;
        };
        methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); };
        full = false;
        // The 1 makes this the default file system, so connections that name none go through it.
        sqlite3_vfs_register(&vfs, 1);
    }
    // The store is closed first because its open files still call through `methods`; only then is
    // the wrapper withdrawn and the real file system made the default again.
    ~FullDisk() {
        tw::KeyValueStore::close();
        full = false;
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
};

}  // namespace twtest
