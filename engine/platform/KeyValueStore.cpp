#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

// One SQLite file, one table: kv(key BLOB PRIMARY KEY, type INTEGER, value). Journal mode WAL
// with synchronous=NORMAL: every set is an autocommit transaction, durable against a killed
// process as soon as it returns; flush() checkpoints the WAL into the main file with fsyncs,
// which makes everything so far durable against a power cut. Keys and values are always bound.
namespace tw {

namespace {

enum ValueType { kBool = 0, kInt = 1, kString = 2 };

const char* kTag = "store";

struct Store {
    std::recursive_mutex mutex;
    std::string path;
    bool pathSet = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    bool openFailed = false;  // the last open fell back to memory
};

Store& store() {
    static Store* s = new Store();  // never freed: usable from any exit path
    return *s;
}

std::string defaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/tidewit/store.sqlite";
}

// mkdir -p of the folder holding `file`.
void makeParentDirs(const std::string& file) {
    auto slash = file.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return;
    std::string dir = file.substr(0, slash);
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                TW_LOGW(kTag, "cannot create folder %s: %s", part.c_str(), std::strerror(errno));
        }
    }
}

bool fileExists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

bool exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

void finalizeAll(Store& s) {
    sqlite3_finalize(s.get);
    sqlite3_finalize(s.put);
    sqlite3_finalize(s.del);
    s.get = s.put = s.del = nullptr;
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Opens `file` and prepares everything; on any failure returns false with a reason and leaves
// nothing open.
bool isCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// `corrupt` tells a file that is not a usable store (set it aside) from a failure to reach it
// (busy, permissions, I/O: leave the file alone).
bool tryOpen(Store& s, const std::string& file, bool checkIntegrity, std::string* reason, bool* corrupt) {
    *corrupt = false;
    int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        *reason = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
        finalizeAll(s);
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    sqlite3_extended_result_codes(s.db, 1);
    if (checkIntegrity) {
        // Reading the schema is the first touch of the file: a non-database fails here.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(s.db, "PRAGMA integrity_check", -1, &st, nullptr);
        std::string verdict;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                verdict = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK) {
            *reason = sqlite3_errmsg(s.db);
            *corrupt = isCorruption(rc);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) {
            finalizeAll(s);
            return false;
        }
        if (verdict != "ok") {
            *reason = "integrity check failed: " + verdict;
            *corrupt = true;
            finalizeAll(s);
            return false;
        }
    }
    std::string err;
    // WAL survives a killed process after each commit; NORMAL syncs the WAL at checkpoints.
    if (!exec(s.db, "PRAGMA journal_mode=WAL", &err) || !exec(s.db, "PRAGMA synchronous=NORMAL", &err) ||
        !exec(s.db, "PRAGMA wal_autocheckpoint=1000", &err) ||
        !exec(s.db,
              "CREATE TABLE IF NOT EXISTS kv (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
              &err)) {
        *reason = err;
        *corrupt = isCorruption(sqlite3_errcode(s.db));
        finalizeAll(s);
        return false;
    }
    if (sqlite3_prepare_v3(s.db, "SELECT type, value FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &s.get,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(s.db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &s.put, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(s.db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &s.del,
                           nullptr) != SQLITE_OK) {
        *reason = std::string("unexpected layout: ") + sqlite3_errmsg(s.db);
        *corrupt = (sqlite3_errcode(s.db) & 0xff) == SQLITE_ERROR || isCorruption(sqlite3_errcode(s.db));
        finalizeAll(s);
        return false;
    }
    return true;
}

// Moves a store that cannot be used to "<path>.corrupt-<n>" (with its -wal and -shm files).
std::string setAside(const std::string& file) {
    std::string target;
    for (int n = 1; n < 100000; ++n) {
        target = file + ".corrupt-" + std::to_string(n);
        if (!fileExists(target)) break;
    }
    if (::rename(file.c_str(), target.c_str()) != 0) {
        TW_LOGE(kTag, "cannot rename %s to %s: %s; removing it", file.c_str(), target.c_str(), std::strerror(errno));
        ::unlink(file.c_str());
        target.clear();
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::string from = file + side;
        if (!fileExists(from)) continue;
        if (target.empty() || ::rename(from.c_str(), (target + side).c_str()) != 0) ::unlink(from.c_str());
    }
    return target;
}

void ensureOpen(Store& s) {
    if (s.db) return;
    if (!s.pathSet) {
        s.path = defaultPath();
        s.pathSet = true;
    }
    makeParentDirs(s.path);
    const bool existed = fileExists(s.path);
    std::string reason;
    bool corrupt = false;
    if (tryOpen(s, s.path, existed, &reason, &corrupt)) {
        s.openFailed = false;
        return;
    }
    if (existed && corrupt) {
        std::string aside = setAside(s.path);
        TW_LOGE(kTag, "store %s cannot be read (%s); kept aside as %s, starting a fresh store", s.path.c_str(),
                reason.c_str(), aside.empty() ? "(nothing, removed)" : aside.c_str());
        if (tryOpen(s, s.path, false, &reason, &corrupt)) {
            s.openFailed = false;
            return;
        }
    }
    TW_LOGE(kTag, "cannot open store %s (%s); values will live in memory only", s.path.c_str(), reason.c_str());
    s.openFailed = true;
    if (!tryOpen(s, ":memory:", false, &reason, &corrupt)) TW_LOGE(kTag, "cannot open a memory store either (%s)", reason.c_str());
}

void bindKey(sqlite3_stmt* st, const std::string& key) {
    sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs the get statement; on a row of `type`, calls fn(stmt). Returns whether it did.
template <typename Fn>
bool lookup(const std::string& key, int type, Fn fn) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ensureOpen(s);
    if (!s.get) return false;
    bindKey(s.get, key);
    bool found = false;
    int rc = sqlite3_step(s.get);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(s.get, 0) == type) {
            fn(s.get);
            found = true;
        }
    } else if (rc != SQLITE_DONE) {
        TW_LOGE(kTag, "read of a key failed: %s", sqlite3_errmsg(s.db));
    }
    sqlite3_reset(s.get);
    sqlite3_clear_bindings(s.get);
    return found;
}

template <typename Bind>
void put(const std::string& key, int type, Bind bindValue, const std::string& shown) {
    Store& s = store();
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        ensureOpen(s);
        if (s.put) {
            bindKey(s.put, key);
            sqlite3_bind_int(s.put, 2, type);
            bindValue(s.put);
            int rc = sqlite3_step(s.put);
            if (rc != SQLITE_DONE) TW_LOGE(kTag, "write of a key failed: %s", sqlite3_errmsg(s.db));
            sqlite3_reset(s.put);
            sqlite3_clear_bindings(s.put);
        }
    }
    Trace::emit("store", "set " + key + " " + shown);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

void KeyValueStore::setPath(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.db) close();
    // An empty path means the default one, worked out again at the next open.
    s.path = path;
    s.pathSet = !path.empty();
}

const std::string& KeyValueStore::path() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.pathSet) {
        s.path = defaultPath();
        s.pathSet = true;
    }
    return s.path;
}

void KeyValueStore::close() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.db) return;
    exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)");
    finalizeAll(s);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    bool v = defaultValue;
    lookup(key, kBool, [&](sqlite3_stmt* st) { v = sqlite3_column_int(st, 1) != 0; });
    return v;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    int v = defaultValue;
    lookup(key, kInt, [&](sqlite3_stmt* st) { v = sqlite3_column_int(st, 1); });
    return v;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string v = defaultValue;
    lookup(key, kString, [&](sqlite3_stmt* st) {
        const void* p = sqlite3_column_blob(st, 1);
        int n = sqlite3_column_bytes(st, 1);
        v = p && n > 0 ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
    });
    return v;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    put(key, kBool, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value ? 1 : 0); }, value ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    put(key, kInt, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); }, std::to_string(value));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    put(key, kString,
        [&](sqlite3_stmt* st) {
            sqlite3_bind_blob(st, 3, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                              SQLITE_STATIC);
        },
        value);
}

bool KeyValueStore::hasKey(const std::string& key) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ensureOpen(s);
    if (!s.get) return false;
    bindKey(s.get, key);
    bool found = sqlite3_step(s.get) == SQLITE_ROW;
    sqlite3_reset(s.get);
    sqlite3_clear_bindings(s.get);
    return found;
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    Store& s = store();
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        ensureOpen(s);
        if (s.del) {
            bindKey(s.del, key);
            if (sqlite3_step(s.del) != SQLITE_DONE) TW_LOGE(kTag, "delete of a key failed: %s", sqlite3_errmsg(s.db));
            sqlite3_reset(s.del);
            sqlite3_clear_bindings(s.del);
        }
    }
    Trace::emit("store", "delete " + key);
}

void KeyValueStore::flush() {
    Store& s = store();
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        ensureOpen(s);
        // With synchronous=NORMAL a checkpoint fsyncs the WAL, copies it into the main file and
        // fsyncs that: everything committed so far is on the disk when it returns.
        if (s.db && !s.openFailed) {
            int logFrames = 0, done = 0;
            int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &done);
            if (rc != SQLITE_OK) TW_LOGE(kTag, "flush of %s failed: %s", s.path.c_str(), sqlite3_errmsg(s.db));
        }
    }
    Trace::emit("store", "flush");
}

}  // namespace tw
