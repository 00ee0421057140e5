/*
 * Puts a stored on/off switch in front of the audio engine. The play calls look the switch up and
 * return early when it is off. The stop and resume calls skip that check, so sounds begun before
 * the switch went off can still be stopped.
 */
#include "arcade/MiniSoundGame.h"


#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"

const char* const kMiniSoundKey = "minisound";

namespace {

MiniSoundGame* gInstance = nullptr;

bool soundOn() { return tw::KeyValueStore::getInstance()->getBoolForKey(kMiniSoundKey, true); }

}  // namespace

MiniSoundGame* MiniSoundGame::getInstance() {
    if (!gInstance) gInstance = new MiniSoundGame();
    return gInstance;
}

void MiniSoundGame::playBgMusic(const char* file, bool loop) {
    if (!soundOn()) return;
    tw::AudioEngine::getInstance()->playBackgroundMusic(file, loop);
}

void MiniSoundGame::stopBgMusic() { tw::AudioEngine::getInstance()->stopBackgroundMusic(false); }

unsigned int MiniSoundGame::playEffect(const char* file, bool loop) {
    // Converting -1 to unsigned gives the largest value, 4294967295 for a 32-bit int.
    if (!soundOn()) return static_cast<unsigned int>(-1);
    return tw::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void MiniSoundGame::stopAllEffects() { tw::AudioEngine::getInstance()->stopAllEffects(); }

void MiniSoundGame::stopEffect(unsigned int id) { tw::AudioEngine::getInstance()->stopEffect(id); }

void MiniSoundGame::resumBgMusic() { tw::AudioEngine::getInstance()->resumeBackgroundMusic(); }
