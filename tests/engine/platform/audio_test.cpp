// The audio engine on its silent back end: what each call records and traces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/Audio.h"

using tw::AudioEngine;
namespace fs = std::filesystem;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[] = "/tmp/tw_audio_XXXXXX";
        ASSERT_NE(mkdtemp(buf), nullptr);
        dir = buf;
        fs::create_directories(dir + "/sounds");
        for (const char* f : {"sounds/_click.wav", "sounds/loop.wav", "sounds/music.wav"})
            std::ofstream(dir + "/" + f) << "RIFF";
        AudioEngine::end();
        AudioEngine::setSilent(true);
        AudioEngine::setFileResolver([this](const std::string& name) { return dir + "/" + name; });
        AudioEngine::clearHistory();
        tw::Trace::setSink([this](const std::string& kind, const std::string& details) {
            traces.push_back(kind + " " + details);
        });
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        tw::Trace::setSink(nullptr);
        tw::Logger::setSink(nullptr);
        AudioEngine::end();
        AudioEngine::setFileResolver(nullptr);
        AudioEngine::clearHistory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    using Lines = std::vector<std::string>;
    std::string dir;
    Lines traces;
    AudioEngine* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, SilentBackEndIsChosenWithoutMessages) {
    AudioEngine::end();
    std::vector<std::string> logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Info) logs.push_back(text);
    });
    audio = AudioEngine::getInstance();
    EXPECT_TRUE(AudioEngine::isSilent());
    EXPECT_TRUE(AudioEngine::isStarted());
    EXPECT_TRUE(logs.empty());
}

TEST_F(AudioTest, EffectsAreRecordedAndTraced) {
    unsigned a = audio->playEffect("sounds/_click.wav");
    unsigned b = audio->playEffect("sounds/loop.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, 0xFFFFFFFFu);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{a, b}));
    audio->stopEffect(b);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{a}));
    audio->playEffect("sounds/loop.wav", true);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_EQ(AudioEngine::history(), (Lines{"play sounds/_click.wav", "play sounds/loop.wav loop",
                                             "stop " + std::to_string(b), "play sounds/loop.wav loop", "stop all"}));
    EXPECT_EQ(traces, (Lines{"sound sounds/_click.wav", "sound sounds/loop.wav", "sound-stop " + std::to_string(b),
                             "sound sounds/loop.wav", "sound-stop all"}));
}

TEST_F(AudioTest, PreloadAndVolume) {
    audio->preloadEffect("sounds/_click.wav");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    audio->setEffectsVolume(6.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(AudioEngine::history(),
              (Lines{"preload sounds/_click.wav", "effects volume 0.5", "effects volume 1"}));
}

TEST_F(AudioTest, BackgroundMusicPauseResumeStop) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sounds/music.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(AudioEngine::history(),
              (Lines{"music play sounds/music.wav loop", "music pause", "music resume", "music stop"}));
    EXPECT_EQ(traces, (Lines{"music play sounds/music.wav", "music pause", "music resume", "music stop"}));
}

TEST_F(AudioTest, MissingFileIsOneLogLineAndStillReturnsAnId) {
    std::vector<std::string> logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    unsigned id = audio->playEffect("sounds/nothere.wav");
    EXPECT_NE(id, 0u);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("sounds/nothere.wav"), std::string::npos);
    EXPECT_EQ(AudioEngine::history(), (Lines{"play sounds/nothere.wav", "missing sounds/nothere.wav"}));
    EXPECT_EQ(traces, (Lines{"sound sounds/nothere.wav", "missing sounds/nothere.wav"}));
    audio->stopEffect(id);  // harmless
}

TEST_F(AudioTest, DefaultResolverKeepsTheName) {
    AudioEngine::setFileResolver(nullptr);
    std::string path = dir + "/sounds/_click.wav";
    audio->playEffect(path);
    EXPECT_EQ(AudioEngine::history(), (Lines{"play " + path}));
}

TEST_F(AudioTest, EndAndRestart) {
    audio->playBackgroundMusic("sounds/music.wav", false);
    AudioEngine::end();
    EXPECT_FALSE(AudioEngine::isStarted());
    audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("sounds/_click.wav"), 0u);
}

namespace {
// A valid 16-bit mono WAV of `frames` samples of silence.
void writeWav(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < frames; ++i) u16(0);
}
}  // namespace

// The SDL2_mixer back end on SDL's dummy driver: real decoding and channels, no device.
class MixerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        AudioEngine::end();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        hadDriver = old != nullptr;
        savedDriver = old ? old : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioEngine::setSilent(false);
        audio = AudioEngine::getInstance();
        mixer = !AudioEngine::isSilent();
    }
    void TearDown() override {
        AudioEngine::end();
        AudioEngine::setSilent(true);
        if (hadDriver) setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        AudioTest::TearDown();
    }
    bool mixer = false;
    bool hadDriver = false;
    std::string savedDriver;
};

TEST_F(MixerTest, SameRecordAsTheSilentBackEnd) {
    if (!mixer) GTEST_SKIP() << "SDL dummy audio driver unavailable";
    writeWav(dir + "/sounds/_click.wav", 22050);
    writeWav(dir + "/sounds/music.wav", 22050);
    audio->preloadEffect("sounds/_click.wav");
    unsigned a = audio->playEffect("sounds/_click.wav", true, 1.0f, -0.5f, 0.8f);
    unsigned b = audio->playEffect("sounds/_click.wav");
    EXPECT_EQ(audio->playingEffects().size(), 2u);
    audio->stopEffect(a);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{b}));
    audio->playBackgroundMusic("sounds/music.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    audio->stopAllEffects();
    audio->unloadEffect("sounds/_click.wav");
    EXPECT_EQ(AudioEngine::history(),
              (Lines{"preload sounds/_click.wav", "play sounds/_click.wav loop", "play sounds/_click.wav",
                     "stop " + std::to_string(a), "music play sounds/music.wav loop", "music pause", "music resume",
                     "music stop", "stop all", "unload sounds/_click.wav"}));
}

TEST_F(MixerTest, FileThatCannotBeDecodedWarnsOnce) {
    if (!mixer) GTEST_SKIP() << "SDL dummy audio driver unavailable";
    std::ofstream(dir + "/sounds/broken.wav") << "RIFF, but nothing a decoder can read";
    Lines logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    audio->preloadEffect("sounds/broken.wav");
    for (int i = 0; i < 3; ++i) audio->playEffect("sounds/broken.wav");
    ASSERT_EQ(logs.size(), 1u) << logs.back();
    EXPECT_NE(logs[0].find("broken.wav"), std::string::npos) << logs[0];
    for (int i = 0; i < 3; ++i) audio->playBackgroundMusic("sounds/broken.wav", true);
    ASSERT_EQ(logs.size(), 2u) << logs.back();
    EXPECT_NE(logs[1].find("music"), std::string::npos) << logs[1];

    // Once unloaded, a mended file is read again.
    writeWav(dir + "/sounds/broken.wav", 22050);
    audio->unloadEffect("sounds/broken.wav");
    unsigned id = audio->playEffect("sounds/broken.wav", true);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{id}));
    audio->playBackgroundMusic("sounds/broken.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logs.size(), 2u) << logs.back();
}

// Headless runs never decode a sound, so this is where a shipped file that the mixer cannot read
// shows up: every one is loaded as an effect and as music through the real loaders.
TEST_F(MixerTest, EveryShippedSoundDecodes) {
    ASSERT_TRUE(mixer) << "the mixer back end did not open on SDL's dummy driver";
    const std::string assets = TW_SOURCE_ASSETS;
    AudioEngine::setFileResolver([&](const std::string& name) { return assets + "/" + name; });
    Lines logs, sounds;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    for (auto& e : fs::recursive_directory_iterator(assets)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".wav" || ext == ".mp3" || ext == ".ogg"))
            sounds.push_back(fs::relative(e.path(), assets).string());
    }
    ASSERT_FALSE(sounds.empty()) << assets;
    for (const std::string& sound : sounds) {
        audio->preloadEffect(sound);
        audio->playBackgroundMusic(sound, false);
        audio->stopBackgroundMusic(true);
    }
    std::string all;
    for (auto& l : logs) all += l + "\n";
    EXPECT_TRUE(logs.empty()) << all;
}
