// The platform's side of the background and foreground hooks, and shutdown at exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// Checks the order in which the platform calls the game's background and foreground hooks around
// its own work on the music and the store. The test app and the trace sink append to one vector,
// so hook calls and engine traces form a single sequence that can be compared whole. The store,
// the audio engine and the trace sink are process-wide, so the test sets them up first and resets
// them at the end.
struct TestApp : tw::Application {
    std::vector<std::string>* log;
    explicit TestApp(std::vector<std::string>* l) : log(l) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log->push_back("game background"); }
    void applicationWillEnterForeground() override { log->push_back("game foreground"); }
};

}  // namespace

TEST(ApplicationTest, BackgroundPausesMusicAndFlushesForegroundResumes) {
    char buf[] = "/tmp/tw_app_XXXXXX";
    ASSERT_NE(mkdtemp(buf), nullptr);
    std::string dir = buf;
    tw::KeyValueStore::setPath(dir + "/store.sqlite");
    // end() comes first so that getInstance() below starts an engine under the silent setting.
    tw::AudioEngine::end();
    tw::AudioEngine::setSilent(true);
    tw::AudioEngine::setFileResolver(nullptr);
    std::vector<std::string> log;
    tw::Trace::setSink([&](const std::string& k, const std::string& d) {
        if (k == "store" || k == "music") log.push_back(k + " " + d);
    });
    TestApp app(&log);
    EXPECT_EQ(tw::Application::getInstance(), &app);
    tw::AudioEngine::getInstance()->playBackgroundMusic("music.wav", true);
    // Drops what was traced while the music started, so the comparison covers the two transitions
    // alone.
    log.clear();
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(log, (std::vector<std::string>{"game background", "music pause", "store flush", "game foreground",
                                             "music resume"}));
    // With no music playing, the platform leaves the music alone.
    tw::AudioEngine::getInstance()->stopBackgroundMusic();
    log.clear();
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(log, (std::vector<std::string>{"game background", "store flush", "game foreground"}));

    tw::KeyValueStore::getInstance()->setIntegerForKey("k", 1);
    tw::Application::shutdownPlatform();
    EXPECT_FALSE(tw::AudioEngine::isStarted());
    EXPECT_EQ(tw::HttpClient::getInstance()->pendingCount(), 0u);
    tw::Application::shutdownPlatform();  // twice is harmless
    // The value was written before the first shutdown and is read back after the second, so
    // neither may lose stored data.
    EXPECT_EQ(tw::KeyValueStore::getInstance()->getIntegerForKey("k"), 1);
    tw::KeyValueStore::close();
    tw::Trace::setSink(nullptr);
    tw::AudioEngine::clearHistory();
    std::filesystem::remove_all(dir);
}
