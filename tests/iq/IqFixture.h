#pragma once
// Shared set-up of the IQ-puzzle tests: a fresh director and store, silent audio that records
// every sound, the kit's ads ready, the game's search paths, and helpers that drive a screen
// through touches and the virtual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "iq/GameScr.h"
#include "kit/Kit.h"
#include "services/GameAdmob.h"
#include "support/test_files.h"

class IqTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::FileUtils* files = tw::FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        files->setSearchPaths({"iconads", "gameBG1", "thinking", "thinking2"});
        tw::Director::getInstance()->reset();
        tw::AudioEngine::setSilent(true);
        tw::AudioEngine::clearHistory();
        storePath_ = twtest::scratchName("iq_store_") + ".sqlite";
        std::remove(storePath_.c_str());
        tw::KeyValueStore::setPath(storePath_);
        tw::Clock::setFixedSeconds(1);
        kit::reset();
        GameAdmob::getInstance()->init();
        kit::clearRecord();
        Sound::getInstance()->setSoundOff(false);
        tw::Logger::setSink([this](tw::LogLevel level, const std::string& tag, const std::string& text) {
            if (level >= tw::LogLevel::Error) errors.push_back(tag + ": " + text);
        });
    }

    void TearDown() override {
        // The running scene goes first, while the store and the error sink it may still use are in
        // place.
        tw::Director::getInstance()->reset();
        tw::Logger::setSink(nullptr);
        // Closed before the file is deleted, so no open database is left on a removed path.
        tw::KeyValueStore::close();
        std::remove(storePath_.c_str());
        tw::Clock::clearFixedSeconds();
        tw::FileUtils::getInstance()->setSearchPaths({});
        Sound::getInstance()->setSoundOff(false);
        kit::reset();
    }

    tw::Director* director() { return tw::Director::getInstance(); }

    // Shows a puzzle as the running screen (the way the launcher wraps it in a scene).
    template <class T>
    T* show(T* puzzle) {
        // A failed create is passed on as null, for the test's own assertion to report.
        if (!puzzle) return nullptr;
        tw::Scene* scene = tw::Scene::create();
        scene->addChild(puzzle);
        director()->runWithScene(scene);
        director()->runFrames(1);
        return puzzle;
    }

    // The screen layer of the running scene.
    template <class T>
    T* screen() {
        tw::Scene* s = director()->getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        // Looks at the first child, where show puts the puzzle. The result is null when that child
        // is of another type, so it also tells whether the screen has changed.
        return dynamic_cast<T*>(s->getChildren().front());
    }
    std::string runningClass() {
        tw::Scene* s = director()->getRunningScene();
        return s ? s->screenClassName() : "";
    }
    // Lets a scene change (fade of 0.75 s) finish.
    void settle() { director()->advance(1.0); }

    // This is the node's anchor point, which is the centre of the picture only when the anchor is
    // in the middle.
    static tw::Vec2 centre(tw::Node* n) { return n->convertToWorldSpaceAR({0, 0}); }

    // Press and release each get a frame of their own, so a tap costs two frames before any wait.
    void tap(tw::Vec2 p) {
        director()->queueTouch(tw::TouchPhase::Began, 1, p);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, p);
        director()->runFrames(1);
    }
    void tap(tw::Node* n) { tap(centre(n)); }
    void wait(double seconds) { director()->advance(seconds); }

    // Matches the whole history entry, so the file must be spelled exactly as it was played. SetUp
    // clears the history, so the count covers this test alone.
    static long countSound(const std::string& file) {
        const auto& h = tw::AudioEngine::history();
        return std::count(h.begin(), h.end(), "play " + file);
    }
    static long countKit(const std::string& line) {
        const auto r = kit::record();
        return std::count(r.begin(), r.end(), line);
    }
    static long interstitials() { return countKit("admob.show gameover"); }

public:
    // The written answer under `key` in the dictionary of a language ("" Vietnamese, "e" English).
    static std::string answerText(const std::string& key, const std::string& language) {
        tw::FileUtils* files = tw::FileUtils::getInstance();
        const std::string file = "configString" + language + ".xml";
        bool found = false;
        const std::vector<uint8_t> bytes = files->getDataFromFile(file, &found);
        tw::Value root;
        if (!found || !files->getValueFromData(bytes.data(), bytes.size(), file, root) ||
            root.getType() != tw::Value::Type::Map)
            return "";
        auto it = root.asValueMap().find(key);
        return it == root.asValueMap().end() ? "" : it->second.asString();
    }
    static constexpr const char* kLanguages[] = {"", "e"};
    // The numbers each match of `pattern` captures in `text`, one list per match, in order.
    static std::vector<std::vector<int>> capturedNumbers(const std::string& text, const std::string& pattern) {
        const std::regex re(pattern);
        std::vector<std::vector<int>> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
            std::vector<int> numbers;
            for (std::size_t i = 1; i < it->size(); ++i)
                if ((*it)[i].matched) numbers.push_back(std::stoi((*it)[i].str()));
            out.push_back(numbers);
        }
        return out;
    }
    // The pours a jug answer names ("8 into 5", "8 sang 5"), source and target capacities.
    static std::vector<std::vector<int>> writtenPours(const std::string& key, const std::string& language) {
        return capturedNumbers(answerText(key, language), "([0-9]+) (?:into|sang) ([0-9]+)");
    }

protected:
    // Runs `body` once per language on a fresh director, kit record and sound history.
    template <class Body>
    void inEachLanguage(Body body) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string("language '") + language + "'");
            director()->reset();
            kit::clearRecord();
            tw::AudioEngine::clearHistory();
            body(language);
        }
    }

    std::vector<std::string> errors;
    std::string storePath_;
};
