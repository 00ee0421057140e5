/*
 * Plays sound effects and music through SDL_mixer, or keeps just their state when no device can be
 * used. The engine records and traces a call, turns the sound name into a path and hands it to the
 * back end that was chosen when the engine was created. Before the mixer decodes a file, the
 * header checks here walk its chunks and can refuse it. The history, the resolver and the silent
 * flag are globals, so they outlive end() and apply to the next engine. Nothing here takes a lock,
 * so calls must not overlap between threads.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace tw {

namespace {

const char* kTag = "audio";

AudioEngine* g_instance = nullptr;
bool g_silent = false;
std::function<std::string(const std::string&)> g_resolver;

// Sounds are named as the game names them; the file search paths say where they are.
std::string searchPaths(const std::string& name) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    // A name the search does not find is returned unchanged, so the existence check in resolve()
    // still has a path to test and report.
    return full.empty() ? name : full;
}
std::vector<std::string>& historyList() {
    // Allocated once and not deleted, so calls made while static objects are being destroyed can
    // still record.
    static auto* h = new std::vector<std::string>();
    return *h;
}
void record(std::string line) { historyList().push_back(std::move(line)); }

bool exists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string shortFloat(float v) {
    char buf[32];
    // %g drops trailing zeros, so the history reads "music volume 0.5" rather than 0.500000.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Whether a sound server or device is likely there, so that headless machines pick the silent
// back end without the audio libraries printing their complaints.
bool deviceLikely() {
    // An explicit driver choice is always tried (SDL_AUDIODRIVER=dummy runs the real back end
    // with no device, which the tests use).
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    if (const char* p = std::getenv("PULSE_SERVER"); p && *p) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        struct stat st;
        // The sockets of PulseAudio and PipeWire. A match is just a hint: MixerBackend::open() may
        // still fail, and the engine then falls back to silence.
        for (const char* sock : {"/pulse/native", "/pipewire-0"})
            if (::stat((std::string(run) + sock).c_str(), &st) == 0) return true;
    }
    struct stat st;
    return ::stat("/dev/snd/controlC0", &st) == 0;
}

// The top byte is widened to unsigned before the shift, because a value of 0x80 or more shifted by
// 24 would not fit a signed int. For example, bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t be32(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Walks the chunks of a RIFF (little-endian lengths) or IFF (big-endian) file from byte 12,
// handing each chunk's printable id and length to `visit` with `rw` at its data; a chunk running
// past the file, or what `visit` finds, is the problem.
template <typename Visit>
std::string walkChunks(SDL_RWops* rw, Sint64 fileSize, bool bigEndian, Visit visit) {
    for (Sint64 at = 12; at + 8 <= fileSize;) {
        unsigned char chunk[8];
        // The seek is absolute, so `visit` may read as much or as little of a chunk as it likes. A
        // failed seek or read ends the walk without reporting a problem.
        if (SDL_RWseek(rw, at, RW_SEEK_SET) != at || SDL_RWread(rw, chunk, 1, 8) != 8) break;
        const uint32_t len = bigEndian ? be32(chunk + 4) : le32(chunk + 4);
        std::string id(reinterpret_cast<const char*>(chunk), 4);
        // Unprintable bytes, NUL included, become '?' so the id can go into a message; such an id
        // then matches none of the names the visitors look for.
        for (char& c : id)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        // The loop condition keeps the right side from going negative. In a 100-byte file, a chunk
        // at byte 36 has 100 - 36 - 8 = 56 bytes of room, so a length of 57 is refused.
        if (len > fileSize - at - 8) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "chunk '%s' declares %u bytes, beyond the file's %lld", id.c_str(), len,
                          static_cast<long long>(fileSize));
            return buf;
        }
        if (std::string problem = visit(id, len); !problem.empty()) return problem;
        // Chunks are padded to an even length and the padding is not counted in `len`: a 5-byte
        // chunk advances 8 + 5 + 1 = 14 bytes. Without the extra byte the next header would be
        // read one byte early.
        at += 8 + static_cast<Sint64>(len) + (len & 1);
    }
    return "";
}

// The mixer's WAV readers trust the header: no channels divides by zero, a data length far past
// the end is allocated as declared. So the chunks are walked here first, through `rw`.
std::string wavProblem(SDL_RWops* rw) {
    const Sint64 fileSize = SDL_RWsize(rw);
    unsigned char head[12];
    // Too short, unreadable or another container means there is nothing for this check to say, and
    // headerProblem() goes on to the next one.
    if (fileSize < 12 || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0 || SDL_RWread(rw, head, 1, 12) != 12) return "";
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return "";
    char buf[160];
    const uint32_t riff = le32(head + 4);
    // The declared size leaves out the 8 bytes of id and length before it. A smaller value than
    // the file holds is accepted, so extra bytes after the RIFF data are no problem here.
    if (riff > fileSize - 8) {
        std::snprintf(buf, sizeof buf, "the RIFF header declares %u bytes, beyond the file's %lld", riff,
                      static_cast<long long>(fileSize));
        return buf;
    }
    bool haveFormat = false;
    const std::string problem = walkChunks(rw, fileSize, false, [&](const std::string& id, uint32_t len) -> std::string {
        if (id == "fmt " && !haveFormat) {
            unsigned char f[16];
            // The length is tested before reading, as otherwise the 16 bytes could come from the
            // next chunk.
            if (len < 16 || SDL_RWread(rw, f, 1, 16) != 16) return "the format chunk is shorter than 16 bytes";
            haveFormat = true;
            const uint16_t tag = le16(f), channels = le16(f + 2), bits = le16(f + 14);
            const uint32_t rate = le32(f + 4);
            if (channels < 1 || channels > 8) {
                std::snprintf(buf, sizeof buf, "the format gives %u channels (1 to 8 expected)", channels);
                return buf;
            }
            if (rate < 1000 || rate > 768000) {
                std::snprintf(buf, sizeof buf, "the sample rate %u Hz is outside 1000..768000", rate);
                return buf;
            }
            // Tag 1 is integer PCM and tag 3 is float, each with its own sample sizes: tag 1 with
            // 12 bits is refused. Other tags are just held to 64 bits, so a compressed format with
            // 4 bits per sample passes.
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool pcmFloat = tag == 3 && (bits == 32 || bits == 64);
            if ((tag == 1 && !pcm) || (tag == 3 && !pcmFloat) || bits > 64) {
                std::snprintf(buf, sizeof buf, "%u bits per sample is not a sample size of format %u", bits, tag);
                return buf;
            }
        }
        return "";
    });
    if (!problem.empty()) return problem;
    return haveFormat ? "" : "there is no format chunk";
}

// The mixer's AIFF reader allocates the sample frames its COMM chunk declares before it reads
// them, so those frames must fit in the file's sound data.
std::string aiffProblem(SDL_RWops* rw) {
    const Sint64 fileSize = SDL_RWsize(rw);
    unsigned char head[12];
    if (fileSize < 12 || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0 || SDL_RWread(rw, head, 1, 12) != 12) return "";
    if (std::memcmp(head, "FORM", 4) != 0 || (std::memcmp(head + 8, "AIFF", 4) != 0 && std::memcmp(head + 8, "AIFC", 4) != 0))
        return "";
    char buf[160];
    bool haveCommon = false;
    // Both totals are gathered during the walk and compared after it, because the sound data may
    // come before the COMM chunk. They are 64-bit: the largest frame count times 8 channels times
    // 4 bytes would overflow 32 bits.
    uint64_t sampleBytes = 0, soundBytes = 0;
    const std::string problem = walkChunks(rw, fileSize, true, [&](const std::string& id, uint32_t len) -> std::string {
        if (id == "COMM" && !haveCommon) {
            unsigned char f[8];
            if (len < 18 || SDL_RWread(rw, f, 1, 8) != 8) return "the COMM chunk is shorter than 18 bytes";
            haveCommon = true;
            const uint16_t channels = be16(f), bits = be16(f + 6);
            if (channels < 1 || channels > 8) {
                std::snprintf(buf, sizeof buf, "the format gives %u channels (1 to 8 expected)", channels);
                return buf;
            }
            if (bits < 1 || bits > 32) {
                std::snprintf(buf, sizeof buf, "%u bits per sample is not a sample size (1 to 32 expected)", bits);
                return buf;
            }
            // The frame count sits at byte 2, between channels and bits, and a sample takes up
            // whole bytes. 1000 frames of 2 channels at 12 bits need 1000 * 2 * ((12 + 7) / 8) =
            // 4000 bytes.
            sampleBytes = uint64_t{be32(f + 2)} * channels * ((bits + 7u) / 8u);
        } else if (id == "SSND" && len >= 8) {
            soundBytes = len - 8;  // after its offset and block size
        }
        return "";
    });
    if (!problem.empty()) return problem;
    if (!haveCommon) return "there is no COMM chunk";
    // With no sound chunk, `soundBytes` is still 0, so a header that declares even one frame is
    // refused.
    if (sampleBytes > soundBytes) {
        std::snprintf(buf, sizeof buf, "the COMM chunk declares %llu bytes of samples, beyond the %llu of sound data",
                      static_cast<unsigned long long>(sampleBytes), static_cast<unsigned long long>(soundBytes));
        return buf;
    }
    return "";
}

// The mixer's VOC reader overruns its buffers on blocks that fit the file (found by fuzzing),
// so no VOC file reaches it; the game's sounds are WAV.
std::string vocProblem(SDL_RWops* rw) {
    // The text and its closing 0x1a make exactly 20 bytes; the string's terminating NUL is left
    // out of the comparison.
    static const char kMagic[] = "Creative Voice File\x1a";
    unsigned char head[20];
    if (SDL_RWseek(rw, 0, RW_SEEK_SET) != 0 || SDL_RWread(rw, head, 1, 20) != 20) return "";
    return std::memcmp(head, kMagic, 20) == 0 ? "VOC sounds are not played" : "";
}

// Takes ownership of `rw` and closes it. The checks can run in a row on one stream because each
// seeks to the start itself and returns "" for a container that is not its own. The first problem
// found wins.
std::string headerProblem(SDL_RWops* rw) {
    if (!rw) return "";  // unreadable: the loader says why
    std::string problem = wavProblem(rw);
    if (problem.empty()) problem = aiffProblem(rw);
    if (problem.empty()) problem = vocProblem(rw);
    SDL_RWclose(rw);
    return problem;
}

}  // namespace

std::string soundHeaderProblem(const void* data, std::size_t size) {
    if (size > 0x7fffffff) return "";
    // SDL returns null for an empty buffer, which headerProblem() answers with "".
    return headerProblem(SDL_RWFromConstMem(data, static_cast<int>(size)));
}

std::string soundFileHeaderProblem(const std::string& path) { return headerProblem(SDL_RWFromFile(path.c_str(), "rb")); }

// What the engine asks of a back end. The defaults are the silent behaviour: commands do nothing,
// and isPlaying() and musicActive() say true so that the engine's own flags decide the answer.
struct AudioEngine::Backend {
    virtual ~Backend() = default;
    virtual bool real() const { return false; }
    virtual void play(unsigned int id, const std::string& path, bool loop, float pan, float gain) {}
    virtual void stop(unsigned int id) {}
    virtual void stopAll() {}
    virtual void preload(const std::string& path) {}
    virtual void unload(const std::string& path) {}
    virtual bool isPlaying(unsigned int id) const { return true; }
    virtual void playMusic(const std::string& path, bool loop, float volume) {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual void stopMusic(bool release) {}
    virtual bool musicActive() const { return true; }
    virtual void setMusicVolume(float v) {}
};

namespace {

using Backend = AudioEngine::Backend;

// Silent: state only (the engine itself tracks ids and music state).
struct SilentBackend : Backend {
    std::map<unsigned int, bool> effects;  // id -> looping
};

// The SDL_mixer back end. It owns the decoded chunks and the loaded music, keyed by resolved path,
// and links effect ids to mixer channels in two tables that must change together. An id can stay
// in the tables after its sound has ended, until its channel is reused or it is stopped;
// isPlaying() therefore also asks the mixer.
struct MixerBackend : Backend {
    std::map<std::string, Mix_Chunk*> chunks;
    // Files that failed to decode: warned about once, not decoded again until unloaded.
    std::set<std::string> undecodable;
    std::set<std::string> undecodableMusic;
    std::map<unsigned int, int> channelOf;  // effect id -> channel
    std::vector<unsigned int> idOnChannel;  // channel -> effect id
    Mix_Music* music = nullptr;
    std::string musicPath;

    static MixerBackend* open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            TW_LOGD(kTag, "no audio device (%s); sound is silent", SDL_GetError());
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // 44100 Hz stereo with a buffer of 1024 frames, about 23 ms of sound. On failure, what was
        // started above is undone in reverse, so the silent back end begins with no audio
        // subsystem held.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            TW_LOGD(kTag, "audio device did not open (%s); sound is silent", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto* b = new MixerBackend();
        int n = Mix_AllocateChannels(32);
        // Sized by the count the mixer really granted. 0 marks a channel without an effect, which
        // works because playEffect() does not give out id 0.
        b->idOnChannel.assign(static_cast<std::size_t>(n), 0);
        return b;
    }
    ~MixerBackend() override {
        // Playback halts before the data it reads is freed, and the data is freed while the mixer
        // is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& [p, c] : chunks) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool real() const override { return true; }
    // Returns the decoded effect, loading it on first use, or null when it cannot be played. The
    // map keeps ownership; callers must not free the chunk or hold it past unload().
    Mix_Chunk* chunk(const std::string& path) {
        auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        if (undecodable.count(path)) return nullptr;
        if (std::string problem = soundFileHeaderProblem(path); !problem.empty()) {
            TW_LOGW(kTag, "sound %s refused: %s", path.c_str(), problem.c_str());
            undecodable.insert(path);
            return nullptr;
        }
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            TW_LOGW(kTag, "sound %s cannot be decoded: %s", path.c_str(), Mix_GetError());
            undecodable.insert(path);
            return nullptr;
        }
        chunks[path] = c;
        return c;
    }
    void play(unsigned int id, const std::string& path, bool loop, float pan, float gain) override {
        Mix_Chunk* c = chunk(path);
        if (!c) return;
        // -1 picks any free channel. The loop argument counts repeats after the first pass, so 0
        // plays once and -1 repeats until stopped.
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0) return;  // every channel busy: the effect is dropped
        if (static_cast<std::size_t>(ch) < idOnChannel.size()) {
            // The channel's previous effect has ended. Its id must be dropped, or it would count
            // as playing again while the new sound uses the channel.
            if (idOnChannel[ch]) channelOf.erase(idOnChannel[ch]);
            idOnChannel[ch] = id;
        }
        channelOf[id] = ch;
        // The mixer's scale ends at 128, so a gain of 0.5 becomes 64.
        Mix_Volume(ch, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        float p = std::clamp(pan, -1.0f, 1.0f);
        // Panning turns down the far side and leaves the near one full: a pan of 0.5 gives left
        // 255 * 0.5 = 127 and right 255, and 0 gives 255 on both.
        Mix_SetPanning(ch, static_cast<Uint8>(255 * std::min(1.0f, 1.0f - p)),
                       static_cast<Uint8>(255 * std::min(1.0f, 1.0f + p)));
    }
    void stop(unsigned int id) override {
        auto it = channelOf.find(id);
        if (it == channelOf.end()) return;
        int ch = it->second;
        // Halts the channel just when it still belongs to this id, so stopping an old effect
        // cannot cut off a newer one.
        if (static_cast<std::size_t>(ch) < idOnChannel.size() && idOnChannel[ch] == id) {
            Mix_HaltChannel(ch);
            idOnChannel[ch] = 0;
        }
        channelOf.erase(it);
    }
    void stopAll() override {
        Mix_HaltChannel(-1);
        channelOf.clear();
        std::fill(idOnChannel.begin(), idOnChannel.end(), 0u);
    }
    bool isPlaying(unsigned int id) const override {
        auto it = channelOf.find(id);
        return it != channelOf.end() && Mix_Playing(it->second);
    }
    void preload(const std::string& path) override { chunk(path); }
    void unload(const std::string& path) override {
        // Forgetting the failure lets a file that has been replaced be tried again at its next
        // use.
        undecodable.erase(path);
        undecodableMusic.erase(path);
        auto it = chunks.find(path);
        if (it == chunks.end()) return;
        // One chunk may be sounding on several channels; they are all halted before its samples
        // are freed.
        for (std::size_t ch = 0; ch < idOnChannel.size(); ++ch)
            if (Mix_GetChunk(static_cast<int>(ch)) == it->second) Mix_HaltChannel(static_cast<int>(ch));
        Mix_FreeChunk(it->second);
        chunks.erase(it);
    }
    void playMusic(const std::string& path, bool loop, float volume) override {
        // Comes before the checks below, so the old track falls silent even when the new one is
        // refused. Playing the same path again keeps the loaded music and starts it from the
        // beginning.
        Mix_HaltMusic();
        if (music && musicPath != path) {
            Mix_FreeMusic(music);
            music = nullptr;
        }
        if (!music) {
            if (undecodableMusic.count(path)) return;
            if (std::string problem = soundFileHeaderProblem(path); !problem.empty()) {
                TW_LOGW(kTag, "music %s refused: %s", path.c_str(), problem.c_str());
                undecodableMusic.insert(path);
                return;
            }
            // Recognised by content, as effects are, not by the file name's extension.
            SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
            // The 1 hands the open file to the mixer, which reads from it during playback and
            // closes it with the music, or at once if loading fails.
            music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
            musicPath = path;
            if (!music) {
                TW_LOGW(kTag, "music %s cannot be decoded: %s", path.c_str(), Mix_GetError());
                undecodableMusic.insert(path);
                return;
            }
        }
        Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
        // Unlike the repeat count for effects, this counts whole plays: 1 is once, -1 is endless.
        Mix_PlayMusic(music, loop ? -1 : 1);
    }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void stopMusic(bool release) override {
        Mix_HaltMusic();
        // Releasing also forgets which music failed, so those files are tried afresh.
        if (release) undecodableMusic.clear();
        if (release && music) {
            Mix_FreeMusic(music);
            music = nullptr;
            musicPath.clear();
        }
    }
    bool musicActive() const override { return Mix_PlayingMusic() != 0; }
    void setMusicVolume(float v) override { Mix_VolumeMusic(static_cast<int>(v * MIX_MAX_VOLUME)); }
};

}  // namespace

// Chooses the back end once for the engine's lifetime. open() returns null on failure, so
// `backend_` is set either way and the other methods use it without a null check.
AudioEngine::AudioEngine() {
    if (!g_silent && deviceLikely()) backend_ = MixerBackend::open();
    if (!backend_) backend_ = new SilentBackend();
}

AudioEngine::~AudioEngine() { delete backend_; }

AudioEngine* AudioEngine::getInstance() {
    if (!g_instance) g_instance = new AudioEngine();
    return g_instance;
}

bool AudioEngine::isStarted() { return g_instance != nullptr; }

void AudioEngine::setSilent(bool silent) { g_silent = silent; }

// A running engine answers by the back end it really got, so this is true after a failed device
// open even if setSilent() was not called.
bool AudioEngine::isSilent() { return g_instance ? !g_instance->backend_->real() : g_silent; }

// An empty function brings the search paths back. Sounds already loaded stay under their old
// paths.
void AudioEngine::setFileResolver(std::function<std::string(const std::string&)> resolver) {
    g_resolver = std::move(resolver);
}

void AudioEngine::end() {
    // Deleting null does nothing, so end() may be called repeatedly. The next engine starts with
    // ids from 1 and both volumes at 1.
    delete g_instance;
    g_instance = nullptr;
}

const std::vector<std::string>& AudioEngine::history() { return historyList(); }
void AudioEngine::clearHistory() { historyList().clear(); }

// Returns the path even when no regular file is there; callers must test `found` before passing it
// on. A miss is logged, traced and recorded here, after the caller's own history line.
std::string AudioEngine::resolve(const std::string& file, bool* found) const {
    std::string path = g_resolver ? g_resolver(file) : searchPaths(file);
    *found = exists(path);
    if (!*found) {
        TW_LOGW(kTag, "sound file %s not found", file.c_str());
        Trace::emit("missing", file);
        record("missing " + file);
    }
    return path;
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned int id = nextId_++;
    // Skips all-ones and, by restarting at 1, also 0: after 0xFFFFFFFE the next id is 1.
    if (nextId_ == 0xFFFFFFFFu) nextId_ = 1;
    record("play " + file + (loop ? " loop" : ""));
    Trace::emit("sound", file);
    bool found = false;
    std::string path = resolve(file, &found);
    // The two loudness factors multiply: a gain of 0.5 at effects volume 0.5 plays at 0.25.
    if (found) backend_->play(id, path, loop, pan, gain * effectsVolume_);
    // The silent back end has no channels to ask, so the id is noted here, a missing file's
    // included, and stays until it is stopped.
    if (auto* silent = dynamic_cast<SilentBackend*>(backend_)) silent->effects[id] = loop;
    return id;
}

void AudioEngine::stopEffect(unsigned int id) {
    record("stop " + std::to_string(id));
    Trace::emit("sound-stop", std::to_string(id));
    backend_->stop(id);
    if (auto* silent = dynamic_cast<SilentBackend*>(backend_)) silent->effects.erase(id);
}

void AudioEngine::stopAllEffects() {
    record("stop all");
    Trace::emit("sound-stop", "all");
    backend_->stopAll();
    if (auto* silent = dynamic_cast<SilentBackend*>(backend_)) silent->effects.clear();
}

// Ids come out in ascending order, since both maps are sorted by id.
std::vector<unsigned int> AudioEngine::playingEffects() const {
    std::vector<unsigned int> ids;
    if (auto* silent = dynamic_cast<SilentBackend*>(backend_)) {
        for (auto& [id, loop] : silent->effects) ids.push_back(id);
    } else if (auto* mixer = dynamic_cast<MixerBackend*>(backend_)) {
        for (auto& [id, ch] : mixer->channelOf)
            if (mixer->isPlaying(id)) ids.push_back(id);
    }
    return ids;
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preload " + file);
    bool found = false;
    std::string path = resolve(file, &found);
    if (found) backend_->preload(path);
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unload " + file);
    // Loaded data is keyed by resolved path, so the name is resolved the same way as for playing.
    // Existence is not tested, so a sound whose file has since vanished can still be freed.
    backend_->unload(g_resolver ? g_resolver(file) : searchPaths(file));
}

void AudioEngine::setEffectsVolume(float volume) {
    // Takes effect for effects started later; those already playing keep the volume they began
    // with.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("effects volume " + shortFloat(effectsVolume_));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("music play " + file + (loop ? " loop" : ""));
    Trace::emit("music", "play " + file);
    // The state changes before the file is looked up, so currentMusic() names the requested track
    // even when it is missing.
    musicFile_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    bool found = false;
    std::string path = resolve(file, &found);
    // A missing file still ends the previous track, but without releasing it, so going back to
    // that track needs no reload.
    if (found) backend_->playMusic(path, loop, musicVolume_);
    else backend_->stopMusic(false);
}

void AudioEngine::pauseBackgroundMusic() {
    record("music pause");
    Trace::emit("music", "pause");
    // Pausing with no music started leaves the flag false, so isBackgroundMusicPaused() does not
    // report music that was not there.
    if (musicPlaying_) musicPaused_ = true;
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record("music resume");
    Trace::emit("music", "resume");
    musicPaused_ = false;
    backend_->resumeMusic();
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("music stop");
    Trace::emit("music", "stop");
    musicPlaying_ = false;
    musicPaused_ = false;
    backend_->stopMusic(releaseData);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The mixer counts paused music as active, hence the separate flag. Its own answer is needed
    // for a track that ended by itself or failed to decode, where `musicPlaying_` stays true.
    return musicPlaying_ && !musicPaused_ && backend_->musicActive();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Kept for later tracks as well as applied to the current one, since playMusic() sets the
    // volume again at each start.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("music volume " + shortFloat(musicVolume_));
    backend_->setMusicVolume(musicVolume_);
}

}  // namespace tw
