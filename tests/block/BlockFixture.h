/*
 * Gives a puzzle test an empty game and the means to play it. SetUp puts the store, the audio
 * record, the director and the asset search into a known state, and TearDown takes down the scene
 * and the store. In between, a test starts a layer with run, drives it with tapWidget or swipe,
 * and reads the outcome from the store, plays or kitCalls. These singletons are shared by the
 * whole process, so what one test leaves in them would reach the next.
 */
#pragma once
// A fresh game for each block-puzzle test: own store file, silent audio with its record, the
// shipped assets with the game's search paths plus the fixture maps, and the kit's record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "block/GMCommon.h"
#include "block/GMScene.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "kit/Kit.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"
#include "support/test_files.h"

class BlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir = fs::path(twtest::scratchName("tidewit-block-"));
        // A directory left by a run that never reached TearDown would bring its old store along.
        fs::remove_all(dir);
        fs::create_directories(dir);
        tw::KeyValueStore::close();
        tw::KeyValueStore::setPath((dir / "store.sqlite").string());
        tw::AudioEngine::setSilent(true);
        tw::AudioEngine::clearHistory();
        tw::Director::getInstance()->reset();
        tw::FileUtils* files = tw::FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        for (const char* p : {"iconads", "gameBG1", "thinking", "thinking2"}) files->addSearchPath(p);
        files->addSearchPath(std::string(TW_FIXTURES) + "/tmx");
        kit::reset();
        GameAdmob::getInstance()->init();
        GMCommon::getInstance()->setIsSound(true);
        Sound::getInstance()->setSoundOff(false);
        // Static members outlive a test, so they are set back by hand.
        SelectGameLevel::lastLevelChapter1 = -1;
        SelectGameLevel::lastLevelChapter2 = -1;
    }
    void TearDown() override {
        tw::Director::getInstance()->reset();
        // The store is closed before the directory holding its file is deleted.
        tw::KeyValueStore::close();
        std::filesystem::remove_all(dir);
    }

    static tw::Director* director() { return tw::Director::getInstance(); }
    static tw::KeyValueStore* store() { return tw::KeyValueStore::getInstance(); }

    // Runs a puzzle layer the way the launcher wraps it.
    template <class T>
    static T* run(T* layer, int index, const std::string& name, LevelGame level) {
        // A layer that could not be created comes back as null, for the caller's own assertion to
        // report.
        if (!layer) return nullptr;
        layer->playIndex = index;
        layer->setIndexGame(index);
        director()->runWithScene(GMCommon::getInstance()->createScene(layer, name, name + "achi", level));
        director()->runFrames(1);
        return layer;
    }

    // The screen at the top of the running scene, once any fade has finished.
    static tw::Node* settledScreen() {
        // Bounded at 200 frames, so a fade that never ends cannot hang the test.
        for (int i = 0; i < 200 && (director()->hasPendingScene() || director()->isInTransition()); ++i)
            director()->runFrames(1);
        tw::Scene* s = director()->getRunningScene();
        return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
    }

    static int plays(const std::string& file) {
        const auto& h = tw::AudioEngine::history();
        // Whole lines are compared, so a longer file name that merely contains this one is not
        // counted.
        return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const std::string& line) {
            return line == "play " + file;
        }));
    }

    static int kitCalls(const std::string& call) {
        const auto r = kit::record();
        return static_cast<int>(std::count(r.begin(), r.end(), call));
    }

    static void tapWidget(tw::Node* n) {
        // The middle in the node's own space, so a 100 x 40 widget is pressed at (50, 20) before
        // the conversion to world space.
        const tw::Vec2 p = n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
        director()->queueTouch(tw::TouchPhase::Began, 1, p);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, p);
        director()->runFrames(1);
    }

    // No Moved event is sent: the layer sees the finger land and, a frame later, lift elsewhere.
    static void swipe(tw::Vec2 from, tw::Vec2 to) {
        director()->queueTouch(tw::TouchPhase::Began, 1, from);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, to);
        director()->runFrames(1);
    }

    std::filesystem::path dir;
};
