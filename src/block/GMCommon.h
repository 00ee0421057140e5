#pragma once
// What all block puzzles share in one process: the block sound switch (on at every start; never
// stored), the sound helpers every puzzle plays through, and the wrapping of a new puzzle layer
// into a scene with its name, achievement key and star value.
#include <string>

#include "menu/BlockGameTable.h"

namespace tw {
class Animate;
class Scene;
}  // namespace tw

class GMScene;

class GMCommon {
public:
    static GMCommon* getInstance();

    virtual bool getIsSound() { return isSound; }
    virtual void setIsSound(bool on) { isSound = on; }
    virtual int getCurrentBlock() { return currentBlock; }
    virtual void setCurrentBlock(int block) { currentBlock = block; }

    // Effects and music play only while the block sound is on.
    void playEffect(const std::string& file, bool loop);
    void playBgMusic(const std::string& file, bool loop);
    void stopBgMusic();
    void resumBgMusic();
    void stopAllEffects();
    void stopEffect(unsigned int id);

    // A new scene whose only child is `layer`, after the layer got its name, stars and
    // achievement key. With no layer the scene is empty.
    tw::Scene* createScene(GMScene* layer, const std::string& name, const std::string& achievement,
                           LevelGame level);

    // The first n bytes of the text when it is longer (nothing when n <= 0), else the text.
    static std::string cutString(const std::string& text, int n);
    // The text up to the first c, or the whole text.
    static std::string cutStringByCharacter(const std::string& text, char c);
    static std::string getNameEmail(const std::string& text) { return cutStringByCharacter(text, '@'); }

    // Frames "<prefix><n>.png" for n = first..last, from the sprite-frame cache or from files.
    tw::Animate* createAnimationFramCache(const std::string& prefix, int first, int last, float delay,
                                          bool restoreOriginal);
    tw::Animate* createAnimation(const std::string& prefix, int first, int last, float delay,
                                 bool restoreOriginal);

protected:
    GMCommon() = default;
    virtual ~GMCommon() = default;

private:
    bool isSound = true;
    int currentBlock = 1;
};
