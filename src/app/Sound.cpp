/*
 * Maps sound numbers to files and hands them to the audio engine; playing obeys the on/off switch
 * kept in the shared object, while preloading ignores it.
 */
#include "app/Sound.h"

#include "engine/platform/Audio.h"

namespace {
Sound* g_sound = nullptr;

const char* fileForId(int id) {
    switch (id) {
        case 0: return "sounds/_click.wav";
        case 1: return "sounds/_gameover.wav";
        case 3: return "sounds/_jump.wav";
        default: return nullptr;
    }
}
}  // namespace

Sound* Sound::getInstance() {
    if (!g_sound) g_sound = new Sound();  // lives until the process ends
    return g_sound;
}

void Sound::startSound(int id) {
    if (soundOff_) return;
    const char* file = fileForId(id);
    if (!file) return;
    tw::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool Sound::getSoundOff() { return soundOff_; }
void Sound::setSoundOff(bool off) { soundOff_ = off; }

void Sound::preLoadSound() {
    // fileForId gives null for 2, so the ids are listed one by one.
    for (int id : {0, 1, 3}) tw::AudioEngine::getInstance()->preloadEffect(fileForId(id));
}
