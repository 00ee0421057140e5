#include "engine/assets/Animation.h"

namespace tw {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    auto* a = new Animation();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delay;
    a->loops_ = loops;
    a->autorelease();
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

}  // namespace tw
