#pragma once
// A clean kit, director and store for each service test: the store lives in a fresh temp file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "kit/Kit.h"

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::Director::getInstance()->reset();
        kit::reset();
        char dir[] = "/tmp/tw_services_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        tw::KeyValueStore::close();
        tw::KeyValueStore::setPath(dir_ + "/store.sqlite");
    }
    void TearDown() override {
        tw::KeyValueStore::close();
        kit::reset();
        tw::Director::getInstance()->reset();
        std::string cmd = "rm -rf '" + dir_ + "'";
        (void)!std::system(cmd.c_str());
    }

    static tw::KeyValueStore* store() { return tw::KeyValueStore::getInstance(); }
    static void frame(int n = 1) {
        for (int i = 0; i < n; ++i) tw::Director::getInstance()->mainLoop();
    }
    // Runs frames until `done` holds or about three seconds of real time pass (network replies
    // arrive from another thread). Returns whether it held.
    static bool frameUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::string dir_;
};
