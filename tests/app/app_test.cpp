/*
 * Tests the application layer: stored progress and language, scaling, sounds, random numbers,
 * animations, text cutting and the launch. Most of what it touches is shared by the whole process,
 * so the fixture gives each test an empty store in a scratch folder, silent audio with a clear
 * history and a director reset to a 1280 x 800 frame. Tests that change other shared state, such
 * as the log sink or the texture cache, put it back themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "engine/action/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/Kit.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

// Isolates a test from the ones before it. The order matters for the store: it is closed before
// its path changes, and closed again before the folder that holds its file is removed.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(twtest::scratchName("tidewit-app-"));
        // A folder left by a broken run would bring its old progress along, and the tests that
        // expect zero would fail.
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore::close();
        KeyValueStore::setPath((dir / "store.sqlite").string());
        AudioEngine::setSilent(true);
        AudioEngine::clearHistory();
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(1280, 800);
        FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        // The Sound object outlives a test, so a switch left off by one would silence the next.
        Sound::getInstance()->setSoundOff(false);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(1280, 800);
        KeyValueStore::close();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(AppTest, ProgressPerChapterStartsAtZeroAndSurvivesReopen) {
    LibUserDefautl* lib = LibUserDefautl::getInstance();
    EXPECT_EQ(lib->getLevel(1), 0);
    EXPECT_EQ(lib->getLevel(2), 0);
    EXPECT_EQ(lib->getLanguage(), "");
    // Different values, with chapter 2 written first, so that chapters sharing or swapping a key
    // would show up below.
    lib->setLevel(2, 5);
    lib->setLevel(1, 7);
    KeyValueStore::close();  // as after a restart
    EXPECT_EQ(lib->getLevel(2), 5);
    EXPECT_EQ(lib->getLevel(1), 7);
    // Pins the key's exact form, the chapter number followed by "level_". Under another key,
    // progress saved earlier would no longer be found.
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("2level_"), 5);
    KeyValueStore::getInstance()->setStringForKey("language", "e");
    EXPECT_EQ(lib->getLanguage(), "e");
}

// The language ends up inside file names, so only a short run of lowercase letters is taken.
TEST_F(AppTest, StoredLanguageThatIsNoPlainSuffixIsReadAsVietnamese) {
    // One to four lowercase letters pass, whether or not such a language exists ("x"), and empty
    // stays empty. The rest are read as empty: path characters, a capital, a dot, a fifth letter,
    // and a letter outside ASCII given as its two UTF-8 bytes.
    struct Case { std::string stored, read; } cases[] = {
        {"e", "e"}, {"", ""}, {"x", "x"}, {"abcd", "abcd"},
        {"../e", ""}, {"/etc/passwd", ""}, {"e/", ""}, {"E", ""}, {"abcde", ""},
        {"\xc3\xa9", ""}, {"e.png", ""},
    };
    std::vector<std::string> logs;
    // The sink holds a reference to the local `logs`, so it must be removed before the test ends;
    // otherwise a later log line would write into a dead vector.
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    LibUserDefautl* lib = LibUserDefautl::getInstance();
    for (const Case& c : cases) {
        KeyValueStore::getInstance()->setStringForKey("language", c.stored);
        logs.clear();
        EXPECT_EQ(lib->getLanguage(), c.read) << c.stored;
        EXPECT_EQ(withLanguage("help_1%s.png"), "help_1" + c.read + ".png") << c.stored;
        // The stored value has been used twice by now, through getLanguage and withLanguage, yet a
        // bad one must be reported once, not once per use.
        EXPECT_EQ(logs.size(), c.read == c.stored ? 0u : 1u) << c.stored;  // one line per bad value
        for (const std::string& l : logs) EXPECT_NE(l.find("language"), std::string::npos) << l;
    }
    tw::Logger::setSink(nullptr);
}

TEST_F(AppTest, AutoScaleNodeUndoesTheStretchOnOneAxis) {
    // The scales follow from the frame against 1280 x 800. For 1920 x 1080 the stretch is 1.5
    // across and 1.35 down, so x shrinks by 1.35 / 1.5 = 0.9. For 1024 x 768 it is 0.8 and 0.96,
    // so y shrinks by 0.8 / 0.96 = 0.8333. Equal stretch leaves both at 1.
    struct Case { Size frame; float sx, sy; } cases[] = {
        {{1920, 1080}, 0.9f, 1.0f},
        {{1024, 768}, 1.0f, 0.833333f},
        {{1280, 800}, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        Director::getInstance()->setFrameSize(c.frame.width, c.frame.height);
        Node* n = Node::create();
        n->setScale(1.0f);
        LibUserDefautl::getInstance()->autoScaleNode(n);
        EXPECT_NEAR(n->getScaleX(), c.sx, 1e-4) << c.frame.width;
        EXPECT_NEAR(n->getScaleY(), c.sy, 1e-4) << c.frame.width;
    }
}

TEST_F(AppTest, StartSoundPlaysOnlyKnownIdsAndRespectsTheSwitch) {
    // Ids 0, 1 and 3 have a sound. 2 lies between them without one, and 7 and -1 lie outside;
    // these must stay silent rather than fail.
    struct Case { int id; bool off; const char* played; } cases[] = {
        {0, false, "play sounds/_click.wav"}, {1, false, "play sounds/_gameover.wav"},
        {3, false, "play sounds/_jump.wav"},  {2, false, nullptr},
        {7, false, nullptr},                  {-1, false, nullptr},
        {0, true, nullptr},                   {2, true, nullptr},
    };
    for (const auto& c : cases) {
        AudioEngine::clearHistory();
        Sound::getInstance()->setSoundOff(c.off);
        Sound::getInstance()->startSound(c.id);
        std::vector<std::string> plays;
        // The history may hold other audio calls as well, so only the entries that begin with
        // "play " are compared.
        for (const auto& h : AudioEngine::history())
            if (h.rfind("play ", 0) == 0) plays.push_back(h);
        if (c.played) {
            EXPECT_EQ(plays, std::vector<std::string>{c.played}) << c.id;
        } else {
            EXPECT_TRUE(plays.empty()) << c.id << " off=" << c.off;
        }
    }
    Sound::getInstance()->setSoundOff(true);
    Sound::getInstance()->setSoundOff(false);  // clearing the switch makes the next call play
    AudioEngine::clearHistory();
    Sound::getInstance()->startSound(0);
    EXPECT_FALSE(AudioEngine::history().empty());
}

TEST_F(AppTest, GMrandomStaysInBoundsAndReachesTheUpperOne) {
    Common* c = Common::getInstance();
    // A range of one value gives that value, and a reversed range gives its first argument.
    EXPECT_EQ(c->GMrandom(5, 5), 5);
    EXPECT_EQ(c->GMrandom(9, 3), 9);
    std::srand(1);
    std::set<int> seen;
    // With 101 possible values, 20000 even draws give each about 198 hits, so a value missing from
    // the set means it cannot be reached, not bad luck.
    for (int i = 0; i < 20000; ++i) {
        int v = c->GMrandom(0, 100);
        // ASSERT ends the test at the first value out of range; EXPECT could repeat the failure
        // thousands of times.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 101u);  // both ends included
    for (int i = 0; i < 1000; ++i) {
        int v = c->GMrandom(1, 4, 2, 3, 0);  // never the excluded values when the chance is 0
        EXPECT_TRUE(v == 1 || v == 4) << v;
    }
}

TEST_F(AppTest, CreateAnimationUsesNumberedPicturesAndTheirCount) {
    // Empty textures are put in the cache under the names the animation will ask for, so the test
    // needs no picture files.
    for (int i = 1; i <= 4; ++i) {
        std::string name = "wolf" + std::to_string(i) + ".png";
        TextureCache::getInstance()->addTexture(name, Texture::createEmpty(name, 20, 20));
    }
    Animate* a = Common::getInstance()->createAnimation("wolf", 1, 4, 0.1f);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getAnimation()->getFrames().size(), 4u);
    EXPECT_EQ(a->getAnimation()->getFrames()[3]->getName(), "wolf4.png");
    // The last argument is the time per frame: 4 frames of 0.1 s last 0.4 s.
    EXPECT_NEAR(a->getDuration(), 0.4f, 1e-5);
    // A reversed range must still give an object, with no frames in it, so that callers need no
    // null check.
    Animate* none = Common::getInstance()->createAnimation("wolf", 4, 1, 0.1f);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getAnimation()->getFrames().empty());
    // The cache is shared, so the made-up wolf pictures would otherwise be served to later tests.
    TextureCache::getInstance()->removeAllTextures();
}

TEST_F(AppTest, CutStringCountsBytes) {
    // A count beyond the end gives the whole text; zero or a negative count gives an empty one.
    struct Case { const char* text; int n; const char* want; } cases[] = {
        {"1234", 3, "123"}, {"12", 3, "12"}, {"1", 0, ""}, {"abc", -2, ""}, {"", 5, ""},
        {"\xC4\x91i", 1, "\xC4"},  // a two-byte letter is split: the cut counts bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Common::getInstance()->cutString(c.text, c.n), c.want) << c.text;
}

TEST_F(AppTest, LaunchRunsItsStepsInOrderAndOpensChapterOne) {
    // Empties the kit's record, so the positions compared below belong to this launch alone.
    kit::reset();
    appInitHook(nullptr);
    Application* app = Application::getInstance();
    ASSERT_NE(app, nullptr);
    app->initGLContextAttrs();
    GLContextAttrs attrs = Application::getGLContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    ASSERT_TRUE(app->applicationDidFinishLaunching());

    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Tidewit");
    EXPECT_EQ(view->getRect(), (Rect{0, 0, 1280, 800}));
    EXPECT_EQ(Director::getInstance()->getWinSize(), (Size{1280, 800}));
    EXPECT_NEAR(Director::getInstance()->getAnimationInterval(), 1.0 / 60, 1e-9);
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    std::vector<std::string> wanted = {"iconads", "gameBG1", "thinking", "thinking2"};
    // Must come before the loop: with fewer than four paths the unsigned subtraction there would
    // wrap round and index far outside the vector.
    ASSERT_GE(paths.size(), wanted.size());
    // Compares only the last four search paths, in order; others may stand before them.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NE(paths[paths.size() - wanted.size() + i].find(wanted[i]), std::string::npos) << paths[i];
    }
    ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenClassName(), "SelectGameLevel");

    // The services are brought up before anything else touches the kit.
    std::vector<std::string> rec = kit::record();
    ASSERT_FALSE(rec.empty());
    // Gives the index of the first record that begins with `prefix`, or -1.
    auto pos = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < rec.size(); ++i)
            if (rec[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
        return -1L;
    };
    // Both calls must be found before their order means anything: a missing admob.init would give
    // -1, which is less than any index and would pass the order check.
    EXPECT_GE(pos("admob.init"), 0);
    EXPECT_GE(pos("facebook.init"), 0);
    EXPECT_LT(pos("admob.init"), pos("facebook.init"));

    // A second start in one process replaces the application object and keeps the services.
    appInitHook(nullptr);
    EXPECT_NE(Application::getInstance(), nullptr);
    Director::getInstance()->reset();
    EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
}

// The values no screen ever lowers; the store keeps the file's where a value kept while the file
// could not be read would go below it.
TEST_F(AppTest, ProgressKeysAreTheValuesTheGameOnlyRaises) {
    for (const char* key : {"1level_", "2level_", "DoiMa", "nogame", "xepdiemMedium", "best_teris", "best_car",
                            "best_dtw", "best_no", "gold"})
        EXPECT_TRUE(LibUserDefautl::isProgressKey(key)) << key;
    // Near misses show that the whole key must match: "DoiMaachi" only begins with a progress key,
    // "best" is only the start of several, and "3level_" has the right form but a chapter that is
    // not among the keys above.
    for (const char* key : {"language", "SOUND_ON_OFF", "minisound", "indexOfinvite", "GMSDK_face_listfriend",
                            "DoiMaachi", "3level_", "best"})
        EXPECT_FALSE(LibUserDefautl::isProgressKey(key)) << key;
}
