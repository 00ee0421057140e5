#pragma once
// A frame animation: pictures shown one after another, each for delayPerUnit seconds.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"

namespace tw {

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames = {}, float delayPerUnit = 0.1f, unsigned loops = 1);
    // Frames from picture files (each the whole picture). Missing pictures are skipped after the
    // texture cache's line, so the animation may hold fewer frames than names.
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerUnit = 0.1f,
                                      unsigned loops = 1);
    // Frames from the sprite-frame cache (an atlas must have filled it); missing ones are skipped.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit = 0.1f,
                                           unsigned loops = 1);
    // The names prefix + i + suffix for i = from..to, both included ("wolf" 1..3 -> wolf1.png ...).
    // Empty when to < from.
    static std::vector<std::string> numberedNames(const std::string& prefix, int from, int to,
                                                  const std::string& suffix = ".png");
    ~Animation() override;
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n; }
    // When set, the sprite shows its original picture again after the last frame.
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Animations by name, kept alive until removed.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();
    ~AnimationCache();

private:
    std::unordered_map<std::string, Animation*> animations_;
};

}  // namespace tw
