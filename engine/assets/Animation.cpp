/*
 * Builds frame animations from ready frames, picture files or cached frame names, and keeps named
 * animations alive in one process-wide cache. The three factories all fill the list through
 * addSpriteFrame, which drops null frames and takes one reference per entry; the destructor gives
 * those references back. New animations come back autoreleased, so a caller that wants to keep one
 * must retain it or hand it to the cache, which holds its own reference until the name is removed
 * or replaced.
 */
#include "engine/assets/Animation.h"

#include "engine/assets/SpriteFrameCache.h"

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

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delay, unsigned loops) {
    Animation* a = create({}, delay, loops);
    for (const auto& f : files) {
        Texture* t = TextureCache::getInstance()->addImage(f);
        if (!t) continue;
        SpriteFrame* frame = SpriteFrame::create(t, Rect{{0, 0}, t->contentSize()});
        frame->setName(f);
        a->addSpriteFrame(frame);
    }
    return a;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delay, unsigned loops) {
    Animation* a = create({}, delay, loops);
    for (const auto& n : names) a->addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(n));
    return a;
}

std::vector<std::string> Animation::numberedNames(const std::string& prefix, int from, int to,
                                                  const std::string& suffix) {
    std::vector<std::string> out;
    if (to < from) return out;
    // A runaway range is a caller's bug; refuse it rather than fill memory.
    if (static_cast<long long>(to) - from >= 100000) return out;
    // The wide counter lets the loop end when `to` is the largest int, where an int counter would
    // overflow on its last step.
    for (long long i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache cache;
    return &cache;
}

AnimationCache::~AnimationCache() { removeAll(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released, so adding the same object again under its own
    // name moves the count up and back down without passing through zero.
    animation->retain();
    auto [it, inserted] = animations_.emplace(name, animation);
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAll() {
    for (auto& [n, a] : animations_) a->release();
    animations_.clear();
}

}  // namespace tw
