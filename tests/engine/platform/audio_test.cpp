// The audio engine on its silent back end: what each call records and traces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

// Runs the audio engine through its public calls and compares two records of them, the static
// history and the trace lines, which word the same call differently. The base fixture gives each
// test a temporary directory of sound files, a resolver that maps names into it and a freshly
// started silent engine. The derived fixture restarts that engine on SDL's dummy driver, so the
// same calls go through real decoding. Later tests feed hand-built WAV and AIFF bytes to the
// header check and to the players. Engine, resolver, history and sinks are process-wide, so
// teardown resets them.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[] = "/tmp/tw_audio_XXXXXX";
        ASSERT_NE(mkdtemp(buf), nullptr);
        dir = buf;
        fs::create_directories(dir + "/sounds");
        // The silent back end reports missing files but does not decode the ones it finds, so a
        // four-byte stub is enough here.
        for (const char* f : {"sounds/_click.wav", "sounds/loop.wav", "sounds/music.wav"})
            std::ofstream(dir + "/" + f) << "RIFF";
        // The old engine is ended before the settings change, so the getInstance() at the end of
        // setup starts a new one that uses them.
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
        // The trace sink captures this fixture, so it has to go before the fixture does; removed
        // ahead of end(), it also keeps anything traced while stopping out of `traces`.
        tw::Trace::setSink(nullptr);
        tw::Logger::setSink(nullptr);
        AudioEngine::end();
        // The resolver captures this fixture too and must not outlive it.
        AudioEngine::setFileResolver(nullptr);
        AudioEngine::clearHistory();
        // With an error_code, a failed removal does not throw out of teardown.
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
    // SetUp() has already started an engine; ending it lets the log sink below watch a complete
    // start.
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
    // The comparison fixes the order as well: a, started first, comes before b.
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{a, b}));
    audio->stopEffect(b);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{a}));
    audio->playEffect("sounds/loop.wav", true);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
    // The history marks a looped effect with a trailing "loop". The traces below leave that out,
    // and say "sound" and "sound-stop" where the history says "play" and "stop".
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
    // 6.0 is above the range and is clamped to 1.0. The history shows the clamped value, "effects
    // volume 1", not the one asked for.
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
    // Paused music does not count as playing, so a caller tells a pause from a stop by
    // isBackgroundMusicPaused().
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
    // A missing file still yields a non-zero id, so a caller can keep it and pass it to
    // stopEffect() later without a special case.
    EXPECT_NE(id, 0u);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("sounds/nothere.wav"), std::string::npos);
    // The request is recorded before the file is looked for, so "play" comes first and "missing"
    // follows it.
    EXPECT_EQ(AudioEngine::history(), (Lines{"play sounds/nothere.wav", "missing sounds/nothere.wav"}));
    EXPECT_EQ(traces, (Lines{"sound sounds/nothere.wav", "missing sounds/nothere.wav"}));
    audio->stopEffect(id);  // harmless
}

TEST_F(AudioTest, DefaultResolverKeepsTheName) {
    AudioEngine::setFileResolver(nullptr);
    // With no resolver the name itself serves as the path, so an absolute one finds the file. A
    // failed lookup would show up as an extra "missing" line in the history.
    std::string path = dir + "/sounds/_click.wav";
    audio->playEffect(path);
    EXPECT_EQ(AudioEngine::history(), (Lines{"play " + path}));
}

TEST_F(AudioTest, EndAndRestart) {
    audio->playBackgroundMusic("sounds/music.wav", false);
    AudioEngine::end();
    EXPECT_FALSE(AudioEngine::isStarted());
    // The pointer from before end() is not used again; the restarted engine has to be fetched
    // anew.
    audio = AudioEngine::getInstance();
    // Music that was playing when the engine ended does not carry over into the new one.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("sounds/_click.wav"), 0u);
}

namespace {
// A valid 16-bit mono WAV of `frames` samples of silence.
void writeWav(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    // The integers are written as they lie in memory, which gives the little-endian fields of a
    // WAV on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a sample: 22050 frames make 44100 bytes, one second at the rate written below.
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field. What remains besides the samples is 4
    // bytes for "WAVE", 24 for the format chunk and 8 for the data chunk's header, 36 in all.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The fields from here are PCM, one channel, 22050 samples a second, 44100 bytes a second, 2
    // bytes a frame and 16 bits a sample. The byte rate and frame size follow from the others and
    // must change with them.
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
        // The base setup leaves a silent engine running. It has to end, and the driver variable
        // has to be set, before getInstance() opens audio again.
        AudioEngine::end();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Kept apart from the saved text because a variable that was unset must be unset again,
        // not set to an empty string.
        hadDriver = old != nullptr;
        savedDriver = old ? old : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioEngine::setSilent(false);
        audio = AudioEngine::getInstance();
        // Asking for sound does not guarantee it: the engine can still come up silent when the
        // mixer does not open, and the tests look at this flag before they rely on decoding.
        mixer = !AudioEngine::isSilent();
    }
    void TearDown() override {
        // The mixer is closed while the dummy driver is still selected; only then does the
        // environment go back to what it was.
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
    // Decoding needs real audio, so the stubs from the base setup are overwritten. One second of
    // silence also keeps the one-shot effect b playing while the checks below run.
    writeWav(dir + "/sounds/_click.wav", 22050);
    writeWav(dir + "/sounds/music.wav", 22050);
    audio->preloadEffect("sounds/_click.wav");
    // The three numbers leave no mark in the history, which records this call as "play
    // sounds/_click.wav loop".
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
    // The preload has already failed and warned. These plays must remember that failure and add no
    // lines, so the count stays at one.
    for (int i = 0; i < 3; ++i) audio->playEffect("sounds/broken.wav");
    ASSERT_EQ(logs.size(), 1u) << logs.back();
    EXPECT_NE(logs[0].find("broken.wav"), std::string::npos) << logs[0];
    // Music warns separately from effects, so the first of these three calls adds one line and the
    // total becomes two.
    for (int i = 0; i < 3; ++i) audio->playBackgroundMusic("sounds/broken.wav", true);
    ASSERT_EQ(logs.size(), 2u) << logs.back();
    EXPECT_NE(logs[1].find("music"), std::string::npos) << logs[1];

    // Once unloaded, a mended file is read again.
    writeWav(dir + "/sounds/broken.wav", 22050);
    audio->unloadEffect("sounds/broken.wav");
    // Looped, so the effect cannot run out before the list is read.
    unsigned id = audio->playEffect("sounds/broken.wav", true);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{id}));
    // After the one unload the file has to play as music too, although that path had also failed
    // on it.
    audio->playBackgroundMusic("sounds/broken.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logs.size(), 2u) << logs.back();
}

namespace {
// A 16-bit WAV header of the given fields, followed by `extra` bytes of silence.
std::string wavBytes(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataLength,
                     std::size_t extra, uint32_t formatLength = 16) {
    std::string b;
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    b += "RIFF";
    u32(0);  // set below
    b += "WAVEfmt ";
    // The length is written as given while the sixteen bytes of fields below stay the same, so a
    // case can declare 8 or 0xFFFFFFF0 and contradict the contents.
    u32(formatLength);
    u16(tag);
    u16(channels);
    u32(rate);
    // Derived from the arguments, such as 22050 * 1 * 16 / 8 = 44100. Zero channels or bits
    // therefore give a zero byte rate here and a zero frame size below.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    b += "data";
    // Independent of `extra`, so that a header can declare 65 bytes with only 64 behind it.
    u32(dataLength);
    b.append(extra, '\0');
    // Taken from the real length, so the outer size is right and a test that wants a wrong one
    // overwrites it afterwards.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}
// An AIFF sound: a COMM chunk declaring `frames` of `channels` x `bits`, and `soundLength` bytes of
// sound data after the SSND chunk's offset and block size.
std::string aiffBytes(uint16_t channels, uint32_t frames, uint16_t bits, uint32_t soundLength) {
    std::string b;
    // AIFF is big-endian, so the bytes go out from the highest down: 240 becomes 00 00 00 f0.
    auto u32 = [&](uint32_t v) { for (int s = 24; s >= 0; s -= 8) b += static_cast<char>(v >> s & 0xff); };
    auto u16 = [&](uint16_t v) { b += static_cast<char>(v >> 8); b += static_cast<char>(v & 0xff); };
    b += "FORM";
    u32(0);  // set below
    b += "AIFFCOMM";
    // 18 is 2 bytes for the channels, 4 for the frames, 2 for the bits and 10 for the sample rate.
    u32(18);
    u16(channels);
    u32(frames);
    u16(bits);
    // The length is passed because the text holds zero bytes, where a plain conversion from a
    // literal would stop.
    b += std::string("\x40\x0d\xac\x44\0\0\0\0\0\0", 10);  // 22050 Hz as an 80-bit float
    b += "SSND";
    // The chunk size counts the two words that follow as well as the samples, hence the extra 8.
    u32(soundLength + 8);
    u32(0);
    u32(0);
    b.append(soundLength, '\0');
    const uint32_t form = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>(form >> (24 - 8 * i) & 0xff);
    return b;
}

}  // namespace

// Headers the mixer would trust into a crash or a huge allocation are refused before it sees them,
// as effect and as music, each with one line naming the file and the fault, and remembered.
TEST_F(MixerTest, BrokenWavHeadersAreRefusedBeforeTheMixer) {
    if (!mixer) GTEST_SKIP() << "SDL dummy audio driver unavailable";
    std::string hugeRiff = wavBytes(1, 1, 22050, 16, 64, 64);
    // 0x7fff0000 is 2147418112, the number the message has to name. Only the outer size at offset
    // 4 changes.
    const uint32_t big = 0x7fff0000u;
    std::memcpy(&hugeRiff[4], &big, 4);
    std::string formatless = wavBytes(1, 1, 22050, 16, 64, 64);
    // Offset 12 holds the "fmt " tag. Renamed, the chunk keeps its proper size but is unknown to
    // the check, so the format counts as absent rather than damaged.
    std::memcpy(&formatless[12], "junk", 4);
    // Each message is a fragment that both the check's result and the log lines must contain. Some
    // cases sit right at a limit: data_past_end declares 65 bytes of 64, and aiff_frames_past_data
    // needs 61 * 2 * 2 = 244 bytes of 240. In aiff_huge_frames, 0xffffff78 * 2 is 8589934320,
    // which does not fit 32 bits, so a wrapped product would be noticed.
    struct Case { const char* name; std::string bytes; const char* message; } cases[] = {
        {"no_channels", wavBytes(1, 0, 8000, 16, 0, 39), "0 channels"},
        {"nine_channels", wavBytes(1, 9, 8000, 16, 72, 72), "9 channels"},
        {"zero_rate", wavBytes(1, 1, 0, 16, 64, 64), "sample rate 0"},
        {"huge_rate", wavBytes(1, 1, 4000000, 16, 64, 64), "sample rate 4000000"},
        {"zero_bits", wavBytes(1, 1, 22050, 0, 64, 64), "0 bits"},
        {"odd_bits", wavBytes(1, 2, 22050, 12, 64, 64), "12 bits"},
        {"huge_bits", wavBytes(0x11, 1, 22050, 200, 64, 64), "200 bits"},
        {"huge_data", wavBytes(1, 2, 44100, 16, 0xC4000000u, 56), "chunk 'data' declares 3288334336 bytes"},
        {"data_past_end", wavBytes(1, 1, 22050, 16, 65, 64), "chunk 'data' declares 65 bytes"},
        {"huge_format", wavBytes(1, 1, 22050, 16, 64, 64, 0xFFFFFFF0u), "chunk 'fmt ' declares"},
        {"short_format", wavBytes(1, 1, 22050, 16, 64, 64, 8), "shorter than 16"},
        {"huge_riff", hugeRiff, "RIFF header declares 2147418112 bytes"},
        {"no_format", formatless, "no format chunk"},
        {"aiff_many_channels", aiffBytes(242, 120, 16, 240), "242 channels"},
        {"aiff_huge_frames", aiffBytes(1, 0xffffff78u, 16, 240), "declares 8589934320 bytes of samples"},
        {"aiff_frames_past_data", aiffBytes(2, 61, 16, 240), "declares 244 bytes of samples, beyond the 240"},
        {"aiff_no_bits", aiffBytes(1, 120, 0, 240), "0 bits"},
        {"voc", std::string("Creative Voice File\x1a\x1a\0\x0a\x01\x29\x11\x01\x10\0\0\xa6\0", 32) + std::string(14, '\x80'),
         "VOC sounds are not played"},
    };
    Lines logs;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    for (const Case& c : cases) {
        // Every case has its own name, since a refusal is remembered and would otherwise swallow
        // the next case's warnings. The AIFF and VOC bytes are named .wav too, so they have to be
        // recognised by content.
        const std::string name = std::string("sounds/") + c.name + ".wav";
        std::ofstream(dir + "/" + name, std::ios::binary) << c.bytes;
        EXPECT_NE(tw::soundHeaderProblem(c.bytes.data(), c.bytes.size()).find(c.message), std::string::npos)
            << c.name << ": " << tw::soundHeaderProblem(c.bytes.data(), c.bytes.size());
        logs.clear();
        for (int i = 0; i < 2; ++i) audio->playEffect(name);
        for (int i = 0; i < 2; ++i) audio->playBackgroundMusic(name, true);
        ASSERT_EQ(logs.size(), 2u) << c.name;  // once as effect, once as music
        for (const std::string& l : logs) {
            EXPECT_NE(l.find(name), std::string::npos) << l;
            EXPECT_NE(l.find(c.message), std::string::npos) << l;
        }
        EXPECT_TRUE(audio->playingEffects().empty()) << c.name;
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << c.name;
    }
    // What the check lets through still plays: whole PCM, float, chunks it does not know (an odd
    // length one with its pad byte), and containers it does not read.
    auto withChunk = [](std::string chunk) {
        std::string b = wavBytes(1, 1, 22050, 16, 64, 64);
        // Offset 36 is the end of the 12-byte RIFF header and the 24-byte format chunk, so the new
        // chunk lands just before "data".
        b.insert(36, chunk);
        const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
        std::memcpy(&b[4], &riff, 4);
        return b;
    };
    const std::string padded = withChunk(std::string("junk\x04\0\0\0abcd", 12));
    // The second junk chunk declares 3 bytes but takes up 4 with its pad; a reader that skipped
    // only 3 would look for the next tag a byte early. The AIFF sound fits exactly, 60 * 2 * 2 =
    // 240 bytes. An empty string from the check means no objection.
    for (const std::string& good : {wavBytes(1, 2, 44100, 16, 64, 64), wavBytes(3, 1, 48000, 32, 64, 64), padded,
                                    withChunk(std::string("junk\x03\0\0\0abc\0", 12)), aiffBytes(2, 60, 16, 240),
                                    std::string("OggS, not read here")})
        EXPECT_EQ(tw::soundHeaderProblem(good.data(), good.size()), "") << good.substr(0, 4);
    std::ofstream(dir + "/sounds/padded.wav", std::ios::binary) << padded;
    logs.clear();
    unsigned id = audio->playEffect("sounds/padded.wav", true);
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned>{id}));
    audio->playBackgroundMusic("sounds/padded.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.empty()) << logs.front();
}

// Headless runs never decode a sound, so this is where a shipped file that the mixer cannot read
// shows up: every one is loaded as an effect and as music through the real loaders.
TEST_F(MixerTest, EveryShippedSoundDecodes) {
    // Asserted where the other mixer tests skip, so a back end that did not open cannot pass for a
    // clean set of sounds.
    ASSERT_TRUE(mixer) << "the mixer back end did not open on SDL's dummy driver";
    const std::string assets = TW_SOURCE_ASSETS;
    AudioEngine::setFileResolver([&](const std::string& name) { return assets + "/" + name; });
    Lines logs, sounds;
    tw::Logger::setSink([&](tw::LogLevel level, const std::string&, const std::string& text) {
        if (level >= tw::LogLevel::Warn) logs.push_back(text);
    });
    for (auto& e : fs::recursive_directory_iterator(assets)) {
        const std::string ext = e.path().extension().string();
        // Names are kept relative to the assets directory because the resolver above puts it in
        // front again.
        if (e.is_regular_file() && (ext == ".wav" || ext == ".mp3" || ext == ".ogg"))
            sounds.push_back(fs::relative(e.path(), assets).string());
    }
    // With no sounds found, the loop below would pass without having checked anything.
    ASSERT_FALSE(sounds.empty()) << assets;
    for (const std::string& sound : sounds) {
        audio->preloadEffect(sound);
        audio->playBackgroundMusic(sound, false);
        audio->stopBackgroundMusic(true);
    }
    // The warnings are joined so that one failing run names all the unreadable files together.
    std::string all;
    for (auto& l : logs) all += l + "\n";
    EXPECT_TRUE(logs.empty()) << all;
}
