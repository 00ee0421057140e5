// Feeds arbitrary bytes to the mixer's effect loader as the audio engine opens every sound the
// game plays (the container is told by its content, so any name may hold any format). The device
// is the mixer's dummy driver, so no sound card is needed. The decoders are outside our code and
// report no coverage; the seeds steer the mutations into each container. The music loader is not
// run here: it stops the process (a division by zero) on a WAV whose format gives no channels.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1)) {
        // A decoded effect holds whole sample frames of the device format.
        if (frameBytes > 0 && chunk->alen % static_cast<Uint32>(frameBytes) != 0) std::abort();
        Mix_FreeChunk(chunk);
    }
    return 0;
}
