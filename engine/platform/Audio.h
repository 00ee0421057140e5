#pragma once
// Sound effects and background music. A real back end (SDL2_mixer) is used when an audio device
// opens; otherwise (headless, CI, or setSilent(true) before first use) a silent back end keeps
// the same state and record. Every call is recorded (history()) and traced:
//   sound FILE, sound-stop ID|all, music play FILE|pause|resume|stop, missing FILE.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tw {

// What is wrong with a sound file's header, or "" when it may go to the decoders. A RIFF/WAVE file
// needs a format chunk with 1..8 channels, a sample rate of 1000..768000 Hz and at most 64 bits
// per sample (PCM: 8, 16, 24 or 32; float: 32 or 64), and no chunk may declare more bytes than
// the file holds. Other containers are not looked at. Every sound passes this before the mixer.
std::string soundHeaderProblem(const void* data, std::size_t size);
std::string soundFileHeaderProblem(const std::string& path);

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Whether the engine was created (getInstance called since the last end()).
    static bool isStarted();
    // Chooses the silent back end; takes effect at the next start (call before first use).
    static void setSilent(bool silent);
    static bool isSilent();
    // Maps a sound name to a file path; by default the file search paths decide (a test may
    // install its own). Resolution happens at every play/preload.
    static void setFileResolver(std::function<std::string(const std::string&)> resolver);
    // Stops everything, frees the sounds and closes the device; the next getInstance() reopens.
    static void end();

    // --- effects ----------------------------------------------------------------------------
    // Returns the new effect's id (never 0, never all-ones), also when the file is missing.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Effects loudness, clamped to [0, 1].
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // Ids of effects started and not stopped (a silent effect that does not loop never ends on
    // its own; with a device, finished effects drop out).
    std::vector<unsigned int> playingEffects() const;

    // --- background music -------------------------------------------------------------------
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // releaseData frees the loaded music (the next play loads it again).
    void stopBackgroundMusic(bool releaseData = false);
    // True while music plays (false when paused or stopped).
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    const std::string& currentMusic() const { return musicFile_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // --- observation ------------------------------------------------------------------------
    // "play FILE", "play FILE loop", "missing FILE", "stop ID", "stop all", "preload FILE",
    // "unload FILE", "effects volume V", "music play FILE", "music play FILE loop",
    // "music pause", "music resume", "music stop", "music volume V".
    static const std::vector<std::string>& history();
    static void clearHistory();

    struct Backend;

private:
    AudioEngine();
    ~AudioEngine();
    std::string resolve(const std::string& file, bool* exists) const;

    Backend* backend_ = nullptr;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    unsigned int nextId_ = 1;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

}  // namespace tw
