#pragma once
// A frame animation: pictures shown one after another, each for delayPerUnit seconds.
#include <vector>

#include "engine/assets/Texture.h"

namespace tw {

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames = {}, float delayPerUnit = 0.1f, unsigned loops = 1);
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

}  // namespace tw
