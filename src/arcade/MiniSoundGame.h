#pragma once
// Every sound of the arcade corner goes through here, so the arcade's own switch ("minisound")
// silences them all without touching the puzzle screens' switches.

class MiniSoundGame {
public:
    // Created on first use and kept for the life of the process.
    static MiniSoundGame* getInstance();

    // Both play calls read the switch afresh, so a change on the menu applies at once.
    void playBgMusic(const char* file, bool loop);
    void stopBgMusic();
    // The engine's effect id, or the all-ones id when the arcade sound is off.
    unsigned int playEffect(const char* file, bool loop);
    void stopAllEffects();
    void stopEffect(unsigned int id);
    void resumBgMusic();

private:
    MiniSoundGame() = default;
};

// The store key of the arcade sound switch (default: on).
extern const char* const kMiniSoundKey;
