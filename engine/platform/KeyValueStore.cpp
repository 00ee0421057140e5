#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"

// One SQLite file, one table: kv(key BLOB PRIMARY KEY, type INTEGER, value), marked as ours by
// its application id. Journal mode WAL with synchronous=NORMAL: every set is an autocommit
// transaction, durable against a killed process as soon as it returns; flush() checkpoints the
// WAL into the main file with fsyncs, which makes everything so far durable against a power cut.
// Keys and values are always bound.
//
// A file is first opened read-only and looked at; only a store of ours is opened for writing, so
// another program's database (and its journal or WAL) is never changed by being opened here.
//
// Whatever could not be written (a lock held by another process, a full disk, a file that can
// only be read) waits in `unsaved`, which reads consult first. Lock waits are short so the main
// thread never stalls; the write and the open are tried again every retry interval of game time
// (a frame handler), at every flush (the platform flushes on the way to the background) and at
// close. Progress values kept while the file could not be read never go below the file's.
namespace tw {

namespace {

enum ValueType { kBool = 0, kInt = 1, kString = 2 };

const char* kTag = "store";

// "Tide" in ASCII: the application id of every store this game makes.
constexpr int kApplicationId = 0x54696465;

using Clock = std::chrono::steady_clock;

enum class Mode {
    Closed,    // not opened since the last close
    Disk,      // the file, read and written
    ReadOnly,  // the file is read; new values stay in memory (tried again later when `retryOpen`)
    Memory,    // no file: values stay in memory (tried again later when `retryOpen`)
};

struct Entry {
    bool deleted = false;
    int type = kInt;
    int number = 0;
    std::string text;
    std::string shown;  // the value as traced
    std::uint64_t seq = 0;
    // Not written when it was set: decided, perhaps, without the file's value.
    bool kept = false;
};

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* putHigher = nullptr;  // keeps the file's integer when it is higher
    sqlite3_stmt* del = nullptr;
};

struct Store {
    std::recursive_mutex mutex;
    std::string path;
    bool pathSet = false;
    Connection conn;
    Mode mode = Mode::Closed;
    bool retryOpen = false;
    Clock::time_point nextOpen{};
    Clock::time_point nextWrite{};
    std::map<std::string, Entry> unsaved;
    std::uint64_t seq = 0;
    std::size_t lostAtClose = 0;
    std::function<bool(const std::string&)> neverLowered;
    // Game time since the last attempt while something waits for the file, and whether the
    // frame handler that counts it is in place.
    double sinceAttemptMs = 0;
    bool timerSet = false;
    // One log line per spell of trouble, not one per value.
    bool writeTrouble = false;
    bool flushTrouble = false;
    bool readTrouble = false;
    int lockWaitMs = 100;
    int retryMs = 2000;
    int closeWaitMs = 2000;
    int openWaitMs = 500;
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

// mkdir -p of the folder holding `file`; returns what went wrong, if anything.
std::string makeParentDirs(const std::string& file) {
    auto slash = file.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "";
    std::string dir = file.substr(0, slash);
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return "cannot create folder " + part + ": " + std::strerror(errno);
        }
    }
    return "";
}

bool fileExists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

bool isCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

bool isBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// The file or its folder can be read but not written.
bool isReadOnly(int rc) {
    rc &= 0xff;
    return rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_AUTH;
}

int run(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(db);
}

// Some lock conflicts come back at once instead of through the busy handler (a journal-mode
// switch or a first read racing another process's first launch); they are tried again here,
// within the same wait.
template <typename Fn>
int retryBusy(int waitMs, Fn fn) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    int pause = 1;
    for (;;) {
        int rc = fn();
        if (!isBusy(rc) || Clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        pause = std::min(pause * 2, 16);
    }
}

void finalize(Connection& c) {
    for (sqlite3_stmt** st : {&c.get, &c.put, &c.putHigher, &c.del}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (c.db) sqlite3_close_v2(c.db);
    c.db = nullptr;
}

enum class Schema { Empty, Ours, Foreign };

const char* textAt(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Runs a query and hands each row to `row`; returns SQLITE_OK or the error.
template <typename Row>
int eachRow(sqlite3* db, const char* sql, Row row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

int pragmaInt(sqlite3* db, const char* sql, int* out) {
    return eachRow(db, sql, [&](sqlite3_stmt* st) { *out = sqlite3_column_int(st, 0); });
}

// What the file holds, read without changing anything. `what` names a foreign content. A store
// of ours is the kv table alone, with our application id, or none on a store made before the
// id was set; no other program's marks (an application id, a user version, tables).
int readSchema(sqlite3* db, Schema* schema, std::string* what) {
    *schema = Schema::Empty;
    what->clear();
    bool kv = false;
    std::vector<std::string> others, columns;
    int appId = 0, userVersion = 0;
    int rc = eachRow(db, "SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* st) {
        const std::string type = textAt(st, 0), name = textAt(st, 1);
        if (type == "table" && name == "kv") kv = true;
        else if (!(type == "index" && name == "sqlite_autoindex_kv_1")) others.push_back(type + " " + name);
    });
    if (rc == SQLITE_OK) rc = pragmaInt(db, "PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = pragmaInt(db, "PRAGMA user_version", &userVersion);
    if (rc == SQLITE_OK && kv)
        rc = eachRow(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid",
                     [&](sqlite3_stmt* st) { columns.emplace_back(textAt(st, 0)); });
    if (rc != SQLITE_OK) return rc;
    if (appId != 0 && appId != kApplicationId) {
        *what = "application id " + std::to_string(appId);
    } else if (userVersion != 0) {
        *what = "user version " + std::to_string(userVersion);
    } else if (!others.empty()) {
        *what = others.front();
        for (std::size_t i = 1; i < others.size() && i < 4; ++i) *what += ", " + others[i];
        if (others.size() > 4) *what += ", ...";
    } else if (kv && columns != std::vector<std::string>{"key", "type", "value"}) {
        *what = "a kv table of another layout";
    } else {
        *schema = kv ? Schema::Ours : Schema::Empty;
        return SQLITE_OK;
    }
    *schema = Schema::Foreign;
    return SQLITE_OK;
}

int integrityCheck(sqlite3* db, std::string* verdict) {
    verdict->clear();
    return eachRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        if (verdict->empty()) *verdict = textAt(st, 0);
    });
}

enum class Outcome { Ok, ReadOnly, Corrupt, Foreign, Unreachable };

struct Attempt {
    Outcome outcome = Outcome::Unreachable;
    std::string reason;
    // ReadOnly: the file or folder may not be written (not a passing lock or a full disk).
    bool lasting = false;
};

Attempt failed(Connection& c, Outcome outcome, std::string reason) {
    finalize(c);
    return {outcome, std::move(reason)};
}

Outcome outcomeOf(int rc) { return isCorruption(rc) ? Outcome::Corrupt : Outcome::Unreachable; }

bool prepare(Connection& c, const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
}

std::string uriOf(const std::string& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// A database in WAL mode (its header's read and write versions are 2) with no WAL beside it: no
// connection has it open, since the first one makes the WAL, so the main file holds everything.
bool walModeAtRest(const std::string& path) {
    unsigned char header[20] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool whole = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    return whole && header[18] == 2 && header[19] == 2 && !fileExists(path + "-wal");
}

// Opens the file read-only and tells whether it is a store of ours. Read-only, nothing is
// changed: a hot journal is not rolled back and a WAL is neither checkpointed nor removed (only
// its shared-memory index may be brought up to date, as any reader does). A WAL database at rest
// is read as it stands, so that no WAL or index is made beside it. When the file cannot be read
// with locks (a lock that keeps readers out, no room for the shared-memory index) it is read as
// it stands too; that reading can only be shown, never trusted to set a store aside or to call
// it another program's. `waitMs` bounds the wait for a lock.
// Ok (ours, read consistently) and ReadOnly (read without locks) leave `c` open.
Attempt probe(Store& s, Connection& c, int waitMs) {
    const bool atRest = walModeAtRest(s.path);
    const std::vector<const char*> queries =
        atRest ? std::vector<const char*>{"?immutable=1", "?mode=ro", "?immutable=1"}
               : std::vector<const char*>{"?mode=ro", "?immutable=1"};
    const bool walBefore = fileExists(s.path + "-wal");
    Attempt last{Outcome::Unreachable, ""};
    for (std::size_t q = 0; q < queries.size(); ++q) {
        const char* query = queries[q];
        const bool unlocked = std::strcmp(query, "?immutable=1") == 0;
        // Read as it stands, a file at rest is as good as read with locks, unless a connection
        // has come meanwhile (it makes the WAL first).
        const bool trusted = !unlocked || (atRest && q == 0);
        int rc = sqlite3_open_v2((uriOf(s.path) + query).c_str(), &c.db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            last = failed(c, Outcome::Unreachable, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
            continue;
        }
        sqlite3_busy_timeout(c.db, s.lockWaitMs);
        sqlite3_extended_result_codes(c.db, 1);
        sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Schema schema;
        std::string what;
        rc = retryBusy(waitMs, [&] { return readSchema(c.db, &schema, &what); });
        if (rc == SQLITE_READONLY_ROLLBACK) return failed(c, Outcome::Foreign, "a hot journal of an unfinished write");
        Attempt a{Outcome::Ok, ""};
        if (rc != SQLITE_OK) {
            a = {outcomeOf(rc), sqlite3_errmsg(c.db)};
        } else if (schema == Schema::Foreign) {
            if (walBefore) what += ", and a WAL";
            a = {Outcome::Foreign, what};
        } else if (schema == Schema::Ours) {
            std::string verdict;
            rc = retryBusy(waitMs, [&] { return integrityCheck(c.db, &verdict); });
            if (rc != SQLITE_OK) a = {outcomeOf(rc), sqlite3_errmsg(c.db)};
            else if (verdict != "ok") a = {Outcome::Corrupt, "integrity check failed: " + verdict};
        }
        // An empty file holds nothing to show; the reads then find nothing.
        if (a.outcome == Outcome::Ok &&
            !(schema == Schema::Empty || prepare(c, "SELECT type, value FROM kv WHERE key = ?1", &c.get)))
            a = {Outcome::Unreachable, sqlite3_errmsg(c.db)};
        const bool stillAtRest = trusted && (!unlocked || !fileExists(s.path + "-wal"));
        if (trusted && !stillAtRest) {
            finalize(c);  // a connection came: read it again, with locks
            continue;
        }
        if (a.outcome == Outcome::Ok) {
            if (!stillAtRest)
                a = {Outcome::ReadOnly, last.reason.empty() ? "it can be read only as it stands" : last.reason};
            return a;
        }
        finalize(c);
        // Read without locks, a file another process is writing can look damaged or strange.
        if (!stillAtRest && (a.outcome == Outcome::Corrupt || a.outcome == Outcome::Foreign))
            a.outcome = Outcome::Unreachable;
        if (a.outcome != Outcome::Unreachable) return a;
        last = a;
    }
    return last;
}

// Opens s.path read-write as a store of ours and sets it up (safe against another process doing
// the same at once). `existed`: the file was there and probe() found it ours or empty.
Attempt openReadWrite(Store& s, Connection& c, bool existed) {
    int rc = sqlite3_open_v2(s.path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        Attempt a = failed(c, Outcome::Unreachable, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
        a.lasting = existed && isReadOnly(rc);
        return a;
    }
    sqlite3_busy_timeout(c.db, s.lockWaitMs);
    sqlite3_extended_result_codes(c.db, 1);
    Schema schema;
    std::string what;
    rc = retryBusy(s.lockWaitMs, [&] { return readSchema(c.db, &schema, &what); });
    if (rc != SQLITE_OK) {
        Attempt a = failed(c, outcomeOf(rc), sqlite3_errmsg(c.db));
        a.lasting = existed && isReadOnly(rc);
        return a;
    }
    // Another program's database appeared between the look and this open.
    if (schema == Schema::Foreign) return failed(c, Outcome::Foreign, what);
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        Attempt a = failed(c, Outcome::Unreachable, "the file is read-only");
        a.lasting = true;
        return a;
    }

    // WAL survives a killed process after each commit; NORMAL syncs the WAL at checkpoints.
    // The table is made inside a write transaction taken first, so two first launches at once
    // cannot both decide that it is missing; the application id marks the file as ours.
    std::string err;
    rc = retryBusy(s.lockWaitMs, [&] { return run(c.db, "PRAGMA journal_mode=WAL", &err); });
    if (rc == SQLITE_OK) rc = run(c.db, "PRAGMA synchronous=NORMAL", &err);
    if (rc == SQLITE_OK) rc = run(c.db, "PRAGMA wal_autocheckpoint=1000", &err);
    if (rc == SQLITE_OK && schema == Schema::Empty) {
        const std::string setUp =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS kv (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
            "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
            "COMMIT";
        rc = retryBusy(s.lockWaitMs, [&] {
            int r = run(c.db, setUp.c_str(), &err);
            if (r != SQLITE_OK && !sqlite3_get_autocommit(c.db)) run(c.db, "ROLLBACK");
            return r;
        });
    }
    if (rc != SQLITE_OK) {
        Attempt a = failed(c, outcomeOf(rc), err);
        a.lasting = existed && isReadOnly(rc);
        return a;
    }
    if (!prepare(c, "SELECT type, value FROM kv WHERE key = ?1", &c.get) ||
        !prepare(c, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", &c.put) ||
        !prepare(c,
                 "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO UPDATE SET "
                 "type = excluded.type, value = excluded.value "
                 "WHERE NOT (kv.type = 1 AND kv.value > excluded.value)",
                 &c.putHigher) ||
        !prepare(c, "DELETE FROM kv WHERE key = ?1", &c.del))
        return failed(c, Outcome::Unreachable, sqlite3_errmsg(c.db));
    return {Outcome::Ok, ""};
}

// Moves a store that cannot be used to "<path>.corrupt-<n>" (with its -wal and -shm files).
// Returns the new name, or "" (with `error`) when the file could not be moved.
std::string setAside(const std::string& file, std::string* error) {
    std::string target;
    for (int n = 1; n < 100000; ++n) {
        target = file + ".corrupt-" + std::to_string(n);
        if (!fileExists(target)) break;
    }
    if (::rename(file.c_str(), target.c_str()) != 0) {
        *error = std::strerror(errno);
        return "";
    }
    // Side files never stay behind: an old WAL next to a fresh store would be replayed into it.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::string from = file + side;
        if (fileExists(from) && ::rename(from.c_str(), (target + side).c_str()) != 0) ::unlink(from.c_str());
    }
    return target;
}

// Looks at the file, then opens a store of ours for writing. `patient`: the first open of a
// run, which waits a moment for a lock that keeps readers out.
Attempt openStore(Store& s, Connection& c, bool patient) {
    if (!fileExists(s.path)) return openReadWrite(s, c, false);
    Attempt a = probe(s, c, patient ? std::max(s.openWaitMs, s.lockWaitMs) : s.lockWaitMs);
    if (a.outcome == Outcome::Corrupt) {
        std::string error;
        std::string aside = setAside(s.path, &error);
        if (aside.empty()) {
            a.reason += "; it cannot be set aside (" + error + ")";
            return a;
        }
        TW_LOGE(kTag, "store %s cannot be read (%s); kept aside as %s, starting a fresh store", s.path.c_str(),
                a.reason.c_str(), aside.c_str());
        return openReadWrite(s, c, false);
    }
    if (a.outcome != Outcome::Ok) return a;
    Connection writer;
    Attempt w = openReadWrite(s, writer, true);
    if (w.outcome == Outcome::Ok) {
        finalize(c);
        c = writer;
        return w;
    }
    if (w.outcome == Outcome::Corrupt || w.outcome == Outcome::Foreign) {
        finalize(c);
        return w;
    }
    // Readable but not writable now: shown from the look's connection.
    return {Outcome::ReadOnly, w.reason, w.lasting};
}

void bindKey(sqlite3_stmt* st, const std::string& key) {
    sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The file's value under `key`, when the file can be read and holds one.
bool readEntry(Store& s, const std::string& key, Entry* out) {
    sqlite3_stmt* get = s.conn.get;
    if (!get) return false;
    bindKey(get, key);
    bool found = false;
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
        out->type = sqlite3_column_int(get, 0);
        if (out->type == kString) {
            const void* p = sqlite3_column_blob(get, 1);
            int n = sqlite3_column_bytes(get, 1);
            out->text = p && n > 0 ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : "";
        } else {
            out->number = sqlite3_column_int(get, 1);
        }
        found = true;
        s.readTrouble = false;
    } else if (rc == SQLITE_DONE) {
        s.readTrouble = false;
    } else if (!s.readTrouble) {
        TW_LOGE(kTag, "cannot read from store %s: %s", s.path.c_str(), sqlite3_errmsg(s.conn.db));
        s.readTrouble = true;
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return found;
}

bool keepsHigher(const Store& s, const std::string& key, const Entry& e) {
    return e.kept && !e.deleted && e.type == kInt && s.neverLowered && s.neverLowered(key);
}

// The file has just become readable: a progress value kept meanwhile was decided without it,
// so where the file holds as much or more, the file's value stands and the kept one goes.
void keepTheFilesProgress(Store& s) {
    for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
        Entry onFile;
        if (keepsHigher(s, it->first, it->second) && readEntry(s, it->first, &onFile) && onFile.type == kInt &&
            onFile.number >= it->second.number) {
            TW_LOGI(kTag, "store %s holds %s %d; the %d kept while it could not be read is not written over it",
                    s.path.c_str(), it->first.c_str(), onFile.number, it->second.number);
            it = s.unsaved.erase(it);
        } else {
            ++it;
        }
    }
}

void retryOnFrame();

void ensureOpen(Store& s, bool force) {
    if (!s.timerSet) {
        s.timerSet = true;
        Director::getInstance()->addFrameBeginHandler(retryOnFrame);
    }
    if (s.mode == Mode::Disk) return;
    if (s.mode != Mode::Closed && (!s.retryOpen || (!force && Clock::now() < s.nextOpen))) return;
    const bool retrying = s.mode != Mode::Closed;
    if (!s.pathSet) {
        s.path = defaultPath();
        s.pathSet = true;
    }
    std::string folderError = makeParentDirs(s.path);
    Connection c;
    Attempt a = openStore(s, c, !retrying);
    s.sinceAttemptMs = 0;
    if (a.outcome == Outcome::Ok || a.outcome == Outcome::ReadOnly) {
        finalize(s.conn);
        s.conn = c;
    } else if (s.mode == Mode::ReadOnly && a.outcome == Outcome::Unreachable) {
        // Still readable through the connection it has.
        s.nextOpen = Clock::now() + std::chrono::milliseconds(s.retryMs);
        return;
    } else {
        finalize(s.conn);
    }
    const Mode was = s.mode;
    switch (a.outcome) {
    case Outcome::Ok:
        s.mode = Mode::Disk;
        s.retryOpen = false;
        s.nextWrite = {};
        if (retrying) TW_LOGI(kTag, "store %s is open again", s.path.c_str());
        keepTheFilesProgress(s);
        return;
    case Outcome::ReadOnly:
        s.mode = Mode::ReadOnly;
        s.retryOpen = !a.lasting;
        s.nextOpen = Clock::now() + std::chrono::milliseconds(s.retryMs);
        if (was != Mode::ReadOnly)
            TW_LOGE(kTag, "store %s can be read but not written (%s); its values are shown and new ones are kept in memory%s",
                    s.path.c_str(), a.reason.c_str(), a.lasting ? " for this run" : " and written once it can be");
        keepTheFilesProgress(s);
        return;
    case Outcome::Foreign:
        s.mode = Mode::Memory;
        s.retryOpen = false;
        TW_LOGE(kTag, "%s is not a store of this game (it holds %s); it is left as it is and values live in memory for this run",
                s.path.c_str(), a.reason.c_str());
        return;
    case Outcome::Corrupt:
        s.mode = Mode::Memory;
        s.retryOpen = false;
        TW_LOGE(kTag, "store %s cannot be read (%s); values live in memory for this run", s.path.c_str(),
                a.reason.c_str());
        return;
    case Outcome::Unreachable:
        s.mode = Mode::Memory;
        s.retryOpen = true;
        s.nextOpen = Clock::now() + std::chrono::milliseconds(s.retryMs);
        if (!folderError.empty()) a.reason = folderError;
        if (!retrying)
            TW_LOGE(kTag, "cannot open store %s (%s); values are kept in memory and the store is tried again later",
                    s.path.c_str(), a.reason.c_str());
        return;
    }
}

// `held`: the file's higher progress value stayed instead.
int writeEntry(Store& s, const std::string& key, const Entry& e, bool* held) {
    const bool higher = keepsHigher(s, key, e);
    sqlite3_stmt* st = e.deleted ? s.conn.del : higher ? s.conn.putHigher : s.conn.put;
    bindKey(st, key);
    if (!e.deleted) {
        sqlite3_bind_int(st, 2, e.type);
        if (e.type == kString)
            sqlite3_bind_blob(st, 3, e.text.empty() ? "" : e.text.data(), static_cast<int>(e.text.size()),
                              SQLITE_STATIC);
        else
            sqlite3_bind_int(st, 3, e.number);
    }
    int rc = sqlite3_step(st);
    *held = higher && rc == SQLITE_DONE && sqlite3_changes(s.conn.db) == 0;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(s.conn.db);
}

std::string eventOf(const std::string& key, const Entry& e) {
    return e.deleted ? "delete " + key : "set " + key + " " + e.shown;
}

// Writes every unsaved value (in the order they were set) in one transaction. On success the
// events of what reached the file are appended; on failure everything stays unsaved.
bool saveUnsaved(Store& s, int waitMs, std::vector<std::string>* events) {
    if (s.unsaved.empty()) return true;
    if (s.mode != Mode::Disk) return false;
    std::vector<std::pair<const std::string*, const Entry*>> order;
    for (auto& [key, e] : s.unsaved) order.emplace_back(&key, &e);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second->seq < b.second->seq; });
    sqlite3* db = s.conn.db;
    sqlite3_busy_timeout(db, waitMs);
    int rc = SQLITE_OK;
    std::vector<bool> held(order.size(), false);
    auto write = [&](std::size_t i) {
        bool h = false;
        int r = writeEntry(s, *order[i].first, *order[i].second, &h);
        held[i] = h;
        return r;
    };
    if (order.size() == 1) {
        rc = write(0);
    } else {
        rc = run(db, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; rc == SQLITE_OK && i < order.size(); ++i) rc = write(i);
        if (rc == SQLITE_OK) rc = run(db, "COMMIT");
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) run(db, "ROLLBACK");
    }
    sqlite3_busy_timeout(db, s.lockWaitMs);
    s.sinceAttemptMs = 0;
    if (rc != SQLITE_OK) {
        for (auto& [key, e] : s.unsaved) e.kept = true;
        s.nextWrite = Clock::now() + std::chrono::milliseconds(s.retryMs);
        if (!s.writeTrouble)
            TW_LOGE(kTag, "cannot write to store %s (%s); values are kept in memory and written again soon",
                    s.path.c_str(), sqlite3_errstr(rc));
        s.writeTrouble = true;
        return false;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (held[i])
            TW_LOGI(kTag, "store %s holds more under %s than the %s kept meanwhile; its value stays", s.path.c_str(),
                    order[i].first->c_str(), order[i].second->shown.c_str());
        else
            events->push_back(eventOf(*order[i].first, *order[i].second));
    }
    if (s.writeTrouble) TW_LOGI(kTag, "store %s written again (%zu kept values saved)", s.path.c_str(), order.size());
    s.unsaved.clear();
    s.writeTrouble = false;
    s.nextWrite = {};
    return true;
}

void emitAll(const std::vector<std::string>& events) {
    for (auto& e : events) Trace::emit("store", e);
}

// Something waits for the file: kept values, or a store that is tried again.
bool waiting(const Store& s) {
    if (s.mode == Mode::Disk) return !s.unsaved.empty();
    return (s.mode == Mode::Memory || s.mode == Mode::ReadOnly) && s.retryOpen;
}

// Kept values reach the file on their own, every retry interval of game time, whatever the
// screens do: a win on an idle screen is not left waiting for the next set or flush.
void retryOnFrame() {
    Store& s = store();
    std::vector<std::string> events;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        if (!waiting(s)) {
            s.sinceAttemptMs = 0;
            return;
        }
        s.sinceAttemptMs += Director::getInstance()->getAnimationInterval() * 1000.0;
        if (s.sinceAttemptMs + 1e-6 < s.retryMs) return;
        s.sinceAttemptMs = 0;
        ensureOpen(s, true);
        saveUnsaved(s, s.lockWaitMs, &events);
    }
    emitAll(events);
}

void change(const std::string& key, Entry e) {
    Store& s = store();
    std::vector<std::string> events;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        ensureOpen(s, false);
        e.seq = ++s.seq;
        // While a write is failing, later values wait for the retry instead of each waiting for
        // the lock again.
        const bool tryNow = s.mode == Mode::Disk && Clock::now() >= s.nextWrite;
        e.kept = !tryNow;
        const std::string unsavedEvent = "unsaved " + eventOf(key, e);
        s.unsaved[key] = std::move(e);
        if (!(tryNow && saveUnsaved(s, s.lockWaitMs, &events))) events.push_back(unsavedEvent);
    }
    emitAll(events);
}

// The value under `key`: the unsaved one if there is one, else the file's.
bool fetch(const std::string& key, Entry* out) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ensureOpen(s, false);
    if (auto it = s.unsaved.find(key); it != s.unsaved.end()) {
        *out = it->second;
        return !out->deleted;
    }
    return readEntry(s, key, out);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

void KeyValueStore::setPath(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    close();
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

void KeyValueStore::setRetryTiming(int lockWaitMs, int retryIntervalMs, int closeWaitMs, int openWaitMs) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.lockWaitMs = std::max(0, lockWaitMs);
    s.retryMs = std::max(0, retryIntervalMs);
    s.closeWaitMs = std::max(0, closeWaitMs);
    s.openWaitMs = std::max(0, openWaitMs);
    if (s.conn.db) sqlite3_busy_timeout(s.conn.db, s.lockWaitMs);
}

void KeyValueStore::setNeverLowered(std::function<bool(const std::string& key)> isProgress) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.neverLowered = std::move(isProgress);
}

std::size_t KeyValueStore::unsavedCount() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.unsaved.size();
}

std::size_t KeyValueStore::lostAtLastClose() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.lostAtClose;
}

void KeyValueStore::close() {
    Store& s = store();
    std::vector<std::string> events;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        const bool promised = s.mode == Mode::Disk || s.retryOpen;
        // The last chance for kept values: the process is ending, so this may wait longer than
        // a set during play, trying again until the close wait is spent.
        const auto deadline = Clock::now() + std::chrono::milliseconds(s.closeWaitMs);
        while (!s.unsaved.empty() && (s.mode == Mode::Disk || s.retryOpen)) {
            ensureOpen(s, true);
            if (saveUnsaved(s, s.lockWaitMs, &events) || Clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (s.conn.db && s.mode == Mode::Disk)
            retryBusy(s.lockWaitMs, [&] {
                return sqlite3_wal_checkpoint_v2(s.conn.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            });
        if (!s.unsaved.empty() && promised) {
            std::string keys;
            for (auto& [key, e] : s.unsaved) {
                if (keys.size() > 200) {
                    keys += ", ...";
                    break;
                }
                keys += (keys.empty() ? "" : ", ") + key;
            }
            TW_LOGE(kTag, "%zu values could not be written to store %s and are lost: %s", s.unsaved.size(),
                    s.path.c_str(), keys.c_str());
        }
        s.lostAtClose = s.unsaved.size();
        finalize(s.conn);
        s.mode = Mode::Closed;
        s.retryOpen = false;
        s.unsaved.clear();
        s.writeTrouble = s.flushTrouble = s.readTrouble = false;
        s.nextOpen = s.nextWrite = {};
        s.sinceAttemptMs = 0;
    }
    emitAll(events);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    Entry e;
    return fetch(key, &e) && e.type == kBool ? e.number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    Entry e;
    return fetch(key, &e) && e.type == kInt ? e.number : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Entry e;
    return fetch(key, &e) && e.type == kString ? e.text : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    Entry e;
    e.type = kBool;
    e.number = value ? 1 : 0;
    e.shown = value ? "true" : "false";
    change(key, std::move(e));
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    Entry e;
    e.type = kInt;
    e.number = value;
    e.shown = std::to_string(value);
    change(key, std::move(e));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    Entry e;
    e.type = kString;
    e.text = value;
    e.shown = value;
    change(key, std::move(e));
}

bool KeyValueStore::hasKey(const std::string& key) {
    Entry e;
    return fetch(key, &e);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    Entry e;
    e.deleted = true;
    change(key, std::move(e));
}

void KeyValueStore::flush() {
    Store& s = store();
    std::vector<std::string> events;
    bool done = false;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        ensureOpen(s, true);
        if (s.mode != Mode::Disk) {
            done = s.unsaved.empty();
        } else if (saveUnsaved(s, s.lockWaitMs, &events)) {
            // With synchronous=NORMAL a checkpoint fsyncs the WAL, copies it into the main file
            // and fsyncs that: everything committed so far is on the disk when it returns.
            // Another process's checkpoint makes this one return at once; it is tried again.
            int rc = retryBusy(s.lockWaitMs, [&] {
                return sqlite3_wal_checkpoint_v2(s.conn.db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
            });
            done = rc == SQLITE_OK;
            if (!done && !s.flushTrouble)
                TW_LOGE(kTag, "flush of store %s did not finish (%s); it is tried again at the next flush",
                        s.path.c_str(), sqlite3_errmsg(s.conn.db));
            s.flushTrouble = !done;
        }
    }
    emitAll(events);
    Trace::emit("store", done ? "flush" : "unsaved flush");
}

}  // namespace tw
