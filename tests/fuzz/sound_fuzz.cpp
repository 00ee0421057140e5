// Feeds arbitrary bytes to the mixer's effect and music loaders as the audio engine opens every
// sound the game plays: first the engine's header check, then, if it lets the bytes through, both
// loaders (the container is told by its content, so any name may hold any format). The device is
// the mixer's dummy driver, so no sound card is needed. The decoders are outside our code and
// report no coverage; the seeds steer the mutations into each container.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Audio.h"

namespace {

// The container the bytes start like. The mixer's decoders give libFuzzer no coverage, so this
// is what tells it a VOC or an AIFF input from a WAV one and keeps a seed of each kind.
enum class Kind { Other, Wav, Aiff, Ogg, Mp3, Flac, Voc };

Kind kindOf(const uint8_t* d, std::size_t n) {
    auto starts = [&](const char* magic, std::size_t len) { return n >= len && std::memcmp(d, magic, len) == 0; };
    if (starts("RIFF", 4)) return Kind::Wav;
    if (starts("FORM", 4)) return Kind::Aiff;
    if (starts("OggS", 4)) return Kind::Ogg;
    if (starts("ID3", 3) || (n >= 2 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0)) return Kind::Mp3;
    if (starts("fLaC", 4)) return Kind::Flac;
    if (starts("Creative Voice File", 19)) return Kind::Voc;
    return Kind::Other;
}

volatile int g_seen[7][2];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // The device format the engine asks for.
        return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }();
    if (!ready) std::abort();  // a broken set-up must not pass as a clean run
    static const int frameBytes = [] {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    }();

    const int kind = static_cast<int>(kindOf(data, size));
    if (!tw::soundHeaderProblem(data, size).empty()) return 0;  // the engine never hands these over
    if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1)) Mix_FreeMusic(music);
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1)) {
        // A decoded effect holds whole sample frames of the device format.
        if (frameBytes > 0 && chunk->alen % static_cast<Uint32>(frameBytes) != 0) std::abort();
        Mix_FreeChunk(chunk);
        switch (kind) {  // one edge per container that decoded
            case 0: g_seen[0][1] = g_seen[0][1] + 1; break;
            case 1: g_seen[1][1] = g_seen[1][1] + 1; break;
            case 2: g_seen[2][1] = g_seen[2][1] + 1; break;
            case 3: g_seen[3][1] = g_seen[3][1] + 1; break;
            case 4: g_seen[4][1] = g_seen[4][1] + 1; break;
            case 5: g_seen[5][1] = g_seen[5][1] + 1; break;
            default: g_seen[6][1] = g_seen[6][1] + 1; break;
        }
    } else {
        switch (kind) {  // and one per container refused
            case 0: g_seen[0][0] = g_seen[0][0] + 1; break;
            case 1: g_seen[1][0] = g_seen[1][0] + 1; break;
            case 2: g_seen[2][0] = g_seen[2][0] + 1; break;
            case 3: g_seen[3][0] = g_seen[3][0] + 1; break;
            case 4: g_seen[4][0] = g_seen[4][0] + 1; break;
            case 5: g_seen[5][0] = g_seen[5][0] + 1; break;
            default: g_seen[6][0] = g_seen[6][0] + 1; break;
        }
    }
    return 0;
}
