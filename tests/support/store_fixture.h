#pragma once
// A key-value store of its own for each test: a fresh file in a temporary folder that is removed
// afterwards, the store closed and the log and trace sinks reset after every test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/KeyValueStore.h"

namespace twtest {

// A new folder under /tmp; `path` is empty when none could be made. Removed with everything in
// it, after its owner's rights are given back (a test may have made it read-only).
struct TempDir {
    std::string path;
    TempDir() {
        char buf[] = "/tmp/tw_store_XXXXXX";
        const char* p = mkdtemp(buf);
        path = p ? p : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        file = dir.path + "/store.sqlite";
        tw::KeyValueStore::setPath(file);
        store = tw::KeyValueStore::getInstance();
    }
    void TearDown() override {
        tw::KeyValueStore::close();
        tw::Logger::setSink(nullptr);
        tw::Trace::setSink(nullptr);
    }
    // Closes the store and opens the same file again, as a second launch would.
    void reopen() {
        tw::KeyValueStore::close();
        tw::KeyValueStore::setPath(file);
    }

    TempDir dir;
    std::string file;
    tw::KeyValueStore* store = nullptr;
};

}  // namespace twtest
