#pragma once
// Shared set-up of the arcade tests: a fresh director and store, silent audio that records every
// sound, the kit's ads ready, and the clock pinned so every game deals the same pieces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Widget.h"
#include "kit/Kit.h"
#include "services/GameAdmob.h"
#include "support/test_files.h"

class ArcadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        tw::Director::getInstance()->reset();
        tw::AudioEngine::setSilent(true);
        tw::AudioEngine::setFileResolver([](const std::string& name) {
            std::string full = tw::FileUtils::getInstance()->fullPathForFilename(name);
            return full.empty() ? name : full;
        });
        tw::AudioEngine::clearHistory();
        storePath_ = twtest::scratchName("arcade_store_") + ".sqlite";
        std::remove(storePath_.c_str());
        tw::KeyValueStore::setPath(storePath_);
        tw::Clock::setFixedSeconds(1);
        kit::reset();
        GameAdmob::getInstance()->init();
        kit::clearRecord();
        tw::Logger::setSink([this](tw::LogLevel, const std::string& tag, const std::string& text) {
            logLines.push_back(tag + ": " + text);
        });
        tw::Logger::setMinLevel(tw::LogLevel::Debug);
    }

    void TearDown() override {
        tw::Director::getInstance()->reset();
        tw::Logger::setSink(nullptr);
        tw::Logger::setMinLevel(tw::LogLevel::Info);
        tw::KeyValueStore::close();
        std::remove(storePath_.c_str());
        tw::Clock::clearFixedSeconds();
        kit::reset();
    }

    tw::Director* director() { return tw::Director::getInstance(); }

    // The screen layer of the running scene (createScene() wraps one layer in a scene).
    template <class T>
    T* screen() {
        tw::Scene* s = director()->getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }

    std::string runningClass() {
        tw::Scene* s = director()->getRunningScene();
        return s ? s->screenClassName() : "";
    }

    // Shows the scene as the running one (replacing the current one, if any).
    void start(tw::Scene* scene) {
        if (director()->getRunningScene()) director()->replaceScene(scene);
        else director()->runWithScene(scene);
        director()->runFrames(1);
    }

    // Where a widget sits on screen (its anchor point in design points).
    static tw::Vec2 centre(tw::Node* n) { return n->convertToWorldSpaceAR({0, 0}); }

    void press(tw::Vec2 p, int finger = 1) {
        director()->queueTouch(tw::TouchPhase::Began, finger, p);
        director()->runFrames(1);
    }
    void release(tw::Vec2 p, int finger = 1) {
        director()->queueTouch(tw::TouchPhase::Ended, finger, p);
        director()->runFrames(1);
    }
    void tap(tw::Vec2 p, int finger = 1) {
        press(p, finger);
        release(p, finger);
    }
    void tap(tw::Node* n, int finger = 1) { tap(centre(n), finger); }

    // How often the audio history holds exactly this line.
    static long countSound(const std::string& line) {
        const auto& h = tw::AudioEngine::history();
        return std::count(h.begin(), h.end(), line);
    }
    static long countKit(const std::string& line) {
        const auto r = kit::record();
        return std::count(r.begin(), r.end(), line);
    }

    std::vector<std::string> logLines;
    std::string storePath_;
};
