// The key-value store: typed values with defaults, persistence across reopen and across a killed
// process, corrupt files set aside, hostile keys and values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/KeyValueStore.h"
#include "support/store_fixture.h"

using tw::KeyValueStore;
namespace fs = std::filesystem;

namespace {

using twtest::TempDir;
using StoreTest = twtest::StoreFixture;

// Runs `child` in a forked process that writes one byte to the pipe when `child` returns and
// then waits to be killed; the parent kills it with SIGKILL once the byte arrives (or after
// `killAfterMs` when the child never signals, e.g. an endless write loop).
void runAndKill(const std::function<void(int signalFd)>& child, int killAfterMs = -1) {
    KeyValueStore::close();  // the child opens its own connection
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child keeps just the write end, the parent just the read end. If the child dies
        // before it signals, the parent's read returns 0 instead of blocking.
        close(fds[0]);
        child(fds[1]);
        char b = 'x';
        (void)!write(fds[1], &b, 1);
        // The child must not return: it would run on through the rest of the test program as a
        // second copy, and an orderly exit could close the store, which is what the kill is meant
        // to prevent.
        for (;;) pause();
    }
    close(fds[1]);
    char b = 0;
    // The delay below starts after this byte, so a child that loops without returning has to write
    // the byte itself.
    ASSERT_EQ(read(fds[0], &b, 1), 1);
    if (killAfterMs > 0) usleep(static_cast<useconds_t>(killAfterMs) * 1000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    // Death by SIGKILL proves that the child was still running, and had not crashed or exited,
    // when it was stopped.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

}  // namespace

TEST_F(StoreTest, GetSetAndDefaults) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    // The cases run in order on one store, so they use different keys; "b" is shared by the two
    // bool cases, each of which sets it first. Where a default is passed it differs from the
    // stored value, so a lookup that fell back to the default would show.
    std::vector<Case> cases = {
        {"absent bool", [] {}, [&] {
             EXPECT_FALSE(store->getBoolForKey("b0"));
             EXPECT_TRUE(store->getBoolForKey("b0", true));
         }},
        {"absent int", [] {}, [&] {
             EXPECT_EQ(store->getIntegerForKey("i0"), 0);
             EXPECT_EQ(store->getIntegerForKey("i0", 1), 1);
         }},
        {"absent string", [] {}, [&] {
             EXPECT_EQ(store->getStringForKey("s0"), "");
             EXPECT_EQ(store->getStringForKey("s0", "dflt"), "dflt");
         }},
        {"bool true", [&] { store->setBoolForKey("b", true); }, [&] { EXPECT_TRUE(store->getBoolForKey("b", false)); }},
        {"bool false", [&] { store->setBoolForKey("b", false); }, [&] { EXPECT_FALSE(store->getBoolForKey("b", true)); }},
        {"int", [&] { store->setIntegerForKey("2level_", 5); }, [&] { EXPECT_EQ(store->getIntegerForKey("2level_"), 5); }},
        {"int negative", [&] { store->setIntegerForKey("n", -7); }, [&] { EXPECT_EQ(store->getIntegerForKey("n", 3), -7); }},
        {"int limits", [&] {
             store->setIntegerForKey("max", INT32_MAX);
             store->setIntegerForKey("min", INT32_MIN);
         }, [&] {
             EXPECT_EQ(store->getIntegerForKey("max"), INT32_MAX);
             EXPECT_EQ(store->getIntegerForKey("min"), INT32_MIN);
         }},
        {"int overwrite", [&] {
             store->setIntegerForKey("o", 1);
             store->setIntegerForKey("o", 2);
         }, [&] { EXPECT_EQ(store->getIntegerForKey("o"), 2); }},
        {"string", [&] { store->setStringForKey("language", "e"); }, [&] { EXPECT_EQ(store->getStringForKey("language"), "e"); }},
        {"empty string is a value", [&] { store->setStringForKey("empty", ""); }, [&] {
             EXPECT_EQ(store->getStringForKey("empty", "dflt"), "");
             EXPECT_TRUE(store->hasKey("empty"));
         }},
        {"int read as bool is the default", [&] { store->setIntegerForKey("t1", 1); }, [&] {
             // The stored 1 is not converted: the answer follows the default both ways, false for
             // false and true for true. A single check with default true could not tell a
             // conversion from a fallback.
             EXPECT_FALSE(store->getBoolForKey("t1", false));
             EXPECT_TRUE(store->getBoolForKey("t1", true));
         }},
        {"string read as int is the default", [&] { store->setStringForKey("t2", "12"); }, [&] {
             // The text "12" would parse as a number, yet 99 comes back: the stored type decides,
             // not whether the value could be converted.
             EXPECT_EQ(store->getIntegerForKey("t2", 99), 99);
         }},
        {"bool read as string is the default", [&] { store->setBoolForKey("t3", true); }, [&] {
             EXPECT_EQ(store->getStringForKey("t3", "d"), "d");
         }},
        {"bool read as int is the default", [&] { store->setBoolForKey("t4", true); }, [&] {
             EXPECT_EQ(store->getIntegerForKey("t4", 42), 42);
         }},
        {"type changes with the last set", [&] {
             store->setIntegerForKey("t5", 3);
             store->setStringForKey("t5", "x");
         }, [&] {
             // A key holds one value with one type. Setting "x" replaces the integer 3, so the
             // integer read gives its default -1 and not the old 3.
             EXPECT_EQ(store->getIntegerForKey("t5", -1), -1);
             EXPECT_EQ(store->getStringForKey("t5"), "x");
         }},
        {"delete", [&] {
             store->setIntegerForKey("d", 4);
             store->deleteValueForKey("d");
         }, [&] {
             EXPECT_FALSE(store->hasKey("d"));
             EXPECT_EQ(store->getIntegerForKey("d", 8), 8);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        c.check();
    }
}

TEST_F(StoreTest, ValuesSurviveReopen) {
    // The first reopen comes without a flush and the second right after one; 12 has to be there
    // both times.
    store->setIntegerForKey("1level_", 12);
    store->setBoolForKey("sound", false);
    store->setStringForKey("language", "e");
    reopen();
    EXPECT_EQ(store->getIntegerForKey("1level_"), 12);
    EXPECT_FALSE(store->getBoolForKey("sound", true));
    EXPECT_EQ(store->getStringForKey("language"), "e");
    store->flush();
    reopen();
    EXPECT_EQ(store->getIntegerForKey("1level_"), 12);
}

TEST_F(StoreTest, SetPathSwitchesFiles) {
    store->setIntegerForKey("k", 1);
    // Nothing in this test creates sub/dir, so the store has to make the missing folders itself.
    std::string other = dir.path + "/sub/dir/other.sqlite";
    KeyValueStore::setPath(other);
    EXPECT_EQ(KeyValueStore::path(), other);
    // The same store pointer now reads the other file, where "k" has not been set, hence the
    // default -1.
    EXPECT_EQ(store->getIntegerForKey("k", -1), -1);
    store->setIntegerForKey("k", 2);
    EXPECT_TRUE(fs::exists(other));
    KeyValueStore::setPath(file);
    // The two files stay separate: the first still holds 1 although "k" was set to 2 in the other.
    EXPECT_EQ(store->getIntegerForKey("k"), 1);
}

TEST_F(StoreTest, DefaultPathFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv returned. Later, old is only
    // tested for null, to tell an unset variable from a set one.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    KeyValueStore::setPath("");
    EXPECT_EQ(KeyValueStore::path(), dir.path + "/tidewit/store.sqlite");
    store->setIntegerForKey("x", 3);
    EXPECT_TRUE(fs::exists(dir.path + "/tidewit/store.sqlite"));
    // The environment belongs to the whole process, so the store is closed and the variable put
    // back, or unset if it was unset, before the path returns to the fixture's file.
    KeyValueStore::close();
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    KeyValueStore::setPath(file);
}

TEST_F(StoreTest, SetAndFlushAreTraced) {
    std::vector<std::string> lines;
    tw::Trace::setSink([&](const std::string& kind, const std::string& details) {
        // Events of other kinds are dropped, so the exact comparison below covers the store's own
        // lines.
        if (kind == "store") lines.push_back(details);
    });
    store->setIntegerForKey("2level_", 5);
    store->setBoolForKey("sound", true);
    store->setStringForKey("language", "e");
    store->flush();
    // The sink refers to the local vector and has to be removed before that goes out of scope.
    tw::Trace::setSink(nullptr);
    // A set is traced as key and value, with a bool as a word and a string without quotes; a flush
    // has no operand.
    EXPECT_EQ(lines, (std::vector<std::string>{"set 2level_ 5", "set sound true", "set language e", "flush"}));
}

TEST_F(StoreTest, KilledRightAfterSetKeepsTheValue) {
    // There is no flush here. SIGKILL gives the process no chance to clean up, so the value must
    // have left the process's own memory by the time the set returned.
    runAndKill([&](int) {
        // The parent closed its store before the fork, so the child names the file again and works
        // on a connection of its own.
        KeyValueStore::setPath(file);
        KeyValueStore::getInstance()->setIntegerForKey("2level_", 5);
    });
    reopen();
    EXPECT_EQ(store->getIntegerForKey("2level_"), 5);
}

TEST_F(StoreTest, KilledRightAfterFlushKeepsTheValue) {
    runAndKill([&](int) {
        KeyValueStore::setPath(file);
        KeyValueStore::getInstance()->setStringForKey("language", "e");
        KeyValueStore::getInstance()->setBoolForKey("1lock", false);
        // The same kill, but after an explicit flush and with two types of value, so a flush must
        // not leave the file in a state that a sudden death spoils.
        KeyValueStore::getInstance()->flush();
    });
    reopen();
    EXPECT_EQ(store->getStringForKey("language"), "e");
    EXPECT_FALSE(store->getBoolForKey("1lock", true));
}

TEST_F(StoreTest, KilledDuringAStreamOfWritesLeavesAReadableStore) {
    const int keys = 20;
    // Each value is one letter repeated 3000 times. A reader can then tell a whole value from a
    // torn one: a mix of A and B, or a wrong length, matches neither accepted string.
    for (int k = 0; k < keys; ++k) store->setStringForKey("k" + std::to_string(k), std::string(3000, 'A'));
    store->flush();
    std::vector<std::string> logs;
    // Messages of every level are kept, so even an informational line about a repair would fail
    // the check at the end.
    tw::Logger::setSink([&](tw::LogLevel, const std::string&, const std::string& text) { logs.push_back(text); });
    for (int round = 0; round < 3; ++round) {
        runAndKill(
            [&](int signalFd) {
                KeyValueStore::setPath(file);
                auto* s = KeyValueStore::getInstance();
                for (long i = 0;; ++i) {
                    const int k = static_cast<int>(i % keys);
                    // The letter changes with each pass over the 20 keys. Writes 0 to 19 store B
                    // and 20 to 39 store A; i = 25, for example, writes A to k5.
                    s->setStringForKey("k" + std::to_string(k), std::string(3000, (i / keys) % 2 ? 'A' : 'B'));
                    // The sixth write signals the parent, which lets the loop run on for 30, 50 or
                    // 70 ms, depending on the round, before it kills. The loop has no end, so the
                    // signal cannot wait for the function to return.
                    if (i == 5) {
                        char b = 'x';
                        (void)!write(signalFd, &b, 1);
                    }
                    // Flushes at i = 0, 97, 194 and so on fall on different keys, since 97 is no
                    // multiple of 20. The kill may therefore land in a plain write or around a
                    // flush.
                    if (i % 97 == 0) s->flush();
                }
            },
            30 + round * 20);
        reopen();
        for (int k = 0; k < keys; ++k) {
            std::string v = store->getStringForKey("k" + std::to_string(k), "absent");
            // Either letter is right, because the moment of the kill is not fixed. "absent" would
            // mean that a value saved earlier was lost.
            EXPECT_TRUE(v == std::string(3000, 'A') || v == std::string(3000, 'B')) << "key k" << k << " round " << round;
        }
        KeyValueStore::close();
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
    for (auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

TEST_F(StoreTest, GarbageFileIsSetAsideAndReplaced) {
    KeyValueStore::close();
    {
        // The inner block closes the stream, so that the whole text is in the file before the
        // store opens it.
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 2000; ++i) out << "this is not a database, line " << i << "\n";
    }
    std::vector<std::string> logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string& tag, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(tag + ": " + text);
    });
    // Using the store after close() opens it again, so this read meets the bad file. It must
    // answer with the default and not fail.
    EXPECT_EQ(store->getIntegerForKey("2level_", 0), 0);
    store->setIntegerForKey("2level_", 3);
    EXPECT_EQ(store->getIntegerForKey("2level_"), 3);
    // One warning covers the whole incident; the set and the reads that follow add none.
    ASSERT_EQ(logs.size(), 1u);
    // The space after the name matters: without it the search would also match the first part of
    // the ".corrupt-1" name, and the original path could be missing unnoticed.
    EXPECT_NE(logs[0].find(file + " "), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find(file + ".corrupt-1"), std::string::npos) << logs[0];
    EXPECT_TRUE(fs::exists(file + ".corrupt-1"));
    reopen();
    EXPECT_EQ(store->getIntegerForKey("2level_"), 3);

    // A second bad file gets the next free name.
    KeyValueStore::close();
    { std::ofstream out(file, std::ios::binary | std::ios::trunc); out << std::string(5000, '\xff'); }
    logs.clear();
    // The 3 saved above was overwritten together with the file, so the replacement starts empty.
    EXPECT_EQ(store->getIntegerForKey("2level_", -1), -1);
    ASSERT_EQ(logs.size(), 1u);
    // The first file set aside still has the name ending in 1, and must not be overwritten.
    EXPECT_NE(logs[0].find(file + ".corrupt-2"), std::string::npos) << logs[0];
    EXPECT_TRUE(fs::exists(file + ".corrupt-2"));
}

TEST_F(StoreTest, TruncatedDatabaseIsSetAsideAndReplaced) {
    for (int i = 0; i < 2000; ++i) store->setStringForKey("key" + std::to_string(i), std::string(200, 'v'));
    KeyValueStore::close();
    auto size = fs::file_size(file);
    // The 2000 values of 200 bytes come to 400000 bytes. The check confirms that closing brought
    // the data into the main file, so that cutting it really removes some.
    ASSERT_GT(size, 100000u);
    // Unlike the garbage file, this one still begins as a real database; the damage is that its
    // second half is gone.
    fs::resize_file(file, size / 2);
    std::vector<std::string> logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string& tag, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(tag + ": " + text);
    });
    // This first use after the close opens the cut file, and the store that replaces it does not
    // hold the old keys.
    EXPECT_FALSE(store->hasKey("key1999"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file + ".corrupt-1"), std::string::npos) << logs[0];
    store->setIntegerForKey("after", 1);
    reopen();
    EXPECT_EQ(store->getIntegerForKey("after"), 1);
}

TEST_F(StoreTest, HostileKeysAndValuesRoundTrip) {
    std::string binary;
    // Holds the byte values 1 to 255; zero is left out.
    for (int i = 1; i < 256; ++i) binary.push_back(static_cast<char>(i));
    std::string big(1 << 20, 'x');
    // Puts marker letters into a value of 1048576 bytes: "a" at 0, "r" at 4099 (4099 % 26 = 17),
    // "i" at 8198. The step is no multiple of 4096, so the markers shift against blocks of that
    // size and a dropped or swapped piece is noticed.
    for (std::size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<char>('a' + i % 26);
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"'", "'"},
        {"\"; DROP TABLE kv; --", "'); DELETE FROM kv; --"},
        {"key with spaces and ; semicolons", "value; with; semicolons"},
        {"%s%d%n", "%s%d%n"},
        {"unicode \xc3\xa9\xe2\x82\xac", "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t"},
        {binary, binary},
        {"invalid utf8 \xff\xfe", "\xc3\x28\xa0\xa1"},
        {"big", big},
        {std::string(1000, 'k'), "long key"},
    };
    // All pairs are written before the first is read, so a key that damaged another entry, or the
    // table, shows up as a mismatch. The reads are repeated after reopening.
    for (auto& [k, v] : pairs) store->setStringForKey(k, v);
    for (auto& [k, v] : pairs) EXPECT_EQ(store->getStringForKey(k), v) << k.substr(0, 20);
    store->setIntegerForKey("'; --", 9);
    reopen();
    for (auto& [k, v] : pairs) EXPECT_EQ(store->getStringForKey(k), v) << k.substr(0, 20);
    EXPECT_EQ(store->getIntegerForKey("'; --"), 9);
    // The key exists but holds a string, so the integer read gives the default.
    EXPECT_EQ(store->getIntegerForKey("\"; DROP TABLE kv; --", -5), -5);  // a string there
}

TEST_F(StoreTest, UnwritableFolderFallsBackToMemory) {
    std::vector<std::string> logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Error) logs.push_back(text);
    });
    // Folders cannot be created under /proc, not even by root, so this path fails whatever user
    // runs the tests.
    KeyValueStore::setPath("/proc/tidewit-cannot-write/store.sqlite");
    store->setIntegerForKey("k", 7);
    // The value is served from memory, and the flush that follows has to return although there is
    // no file to write.
    EXPECT_EQ(store->getIntegerForKey("k"), 7);
    store->flush();
    EXPECT_FALSE(logs.empty());
    KeyValueStore::setPath(file);
}

TEST_F(StoreTest, UnreachableFileIsNotSetAside) {
    KeyValueStore::close();
    // A folder where the file should be: it cannot be opened, but it is not a corrupt store, so
    // it is left alone and the values live in memory.
    std::string blocked = dir.path + "/blocked.sqlite";
    fs::create_directories(blocked);
    std::vector<std::string> logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    KeyValueStore::setPath(blocked);
    // Opening fails here, yet the set and the get must work together as usual.
    store->setIntegerForKey("k", 4);
    EXPECT_EQ(store->getIntegerForKey("k"), 4);
    EXPECT_TRUE(fs::is_directory(blocked));
    // Setting a file aside means renaming it, which would move a folder that is not the store's.
    EXPECT_FALSE(fs::exists(blocked + ".corrupt-1"));
    // One warning is expected for the failed open, not one per call.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("memory"), std::string::npos) << logs[0];
    KeyValueStore::setPath(file);
}
