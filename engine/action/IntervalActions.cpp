/*
 * Changes a node's position, scale, rotation, opacity, orbit angle or sprite frame over time.
 * startWithTarget() records where the node stands, and update(t) computes the value for progress t
 * from that record and writes it to the node. The To actions aim at a fixed value and set it at
 * the end, whereas the By actions add or multiply relative to the recorded start, so they go
 * further each time they are started again. clone() passes on the creation arguments and not the
 * recorded state, so a copy can start from another place.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tw {

// --- MoveBy / MoveTo ------------------------------------------------------------------------

MoveBy::MoveBy(float duration, const Vec2& delta) : delta_(delta) { initWithDuration(duration); }
MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAction<MoveBy>(duration, delta); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ is the position this action last knew; both begin at the node's own position, so
    // the first update() sees no outside movement.
    if (target) start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since our last step is kept.
    start_ += target_->getPosition() - previous_;
    // With a start of 0, a delta of 10 and t = 0.5 the node is put at 5. If something else then
    // moves it to 8, the next update shifts the start to 3, and at t = 0.6 the node lands on 9.
    // Two such moves on one node therefore add up.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo::MoveTo(float duration, const Vec2& position) : end_(position) { initWithDuration(duration); }
MoveTo* MoveTo::create(float duration, const Vec2& position) { return makeAction<MoveTo>(duration, position); }
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Positions are absolute here, so movement from elsewhere is overwritten. The end is used
    // directly at t = 1 to avoid a rounding error in the sum.
    target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

// --- JumpBy / JumpTo ------------------------------------------------------------------------

JumpBy::JumpBy(float duration, const Vec2& delta, float height, int jumps)
    : delta_(delta), height_(height), jumps_(std::max(jumps, 0)) {
    initWithDuration(duration);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeAction<JumpBy>(duration, delta, height, jumps);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

float JumpBy::hop(float t) const {
    if (jumps_ == 0) return 0;
    // The fraction within the current jump. With 2 jumps and a height of 40, t = 0.25 gives f =
    // 0.5 and 40 * 4 * 0.25 = 40, the peak; t = 0.5 and t = 1 give f = 0, back on the ground.
    float f = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    return height_ * 4 * f * (1 - f);
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Takes in outside movement as MoveBy does; previous_ has to include the hop, or the jump
    // itself would count as such movement.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t + Vec2{0, hop(t)};
    target_->setPosition(previous_);
}

JumpTo::JumpTo(float duration, const Vec2& position, float height, int jumps)
    : JumpBy(duration, {}, height, jumps), end_(position) {}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeAction<JumpTo>(duration, position, height, jumps);
}

// Passes end_ and not delta_, which depends on where the current run started.
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The base call must come first, as it records start_.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t + Vec2{0, hop(t)});
}

// --- ScaleTo / ScaleBy ----------------------------------------------------------------------

namespace {
void applyScale(Node* n, float sx, float sy) {
    if (sx == sy) {
        n->setScale(sx);
    } else {
        n->setScaleX(sx);
        n->setScaleY(sy);
    }
}
}  // namespace

ScaleTo::ScaleTo(float duration, float sx, float sy) : argX_(sx), argY_(sy) { initWithDuration(duration); }
ScaleTo* ScaleTo::create(float duration, float s) { return makeAction<ScaleTo>(duration, s, s); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAction<ScaleTo>(duration, sx, sy); }
ScaleTo* ScaleTo::clone() const { return create(duration_, argX_, argY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The arguments are kept apart from the end values because ScaleBy replaces the latter on each
    // start, while clone() and the next start still need the former.
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        applyScale(target_, endX_, endY_);
    } else {
        applyScale(target_, startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float s) { return makeAction<ScaleBy>(duration, s, s); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return makeAction<ScaleBy>(duration, sx, sy); }
ScaleBy* ScaleBy::clone() const { return create(duration_, argX_, argY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Factors multiply the scale found at the start: a factor of 2 takes 1.5 to 3, and a second
    // run takes it from 3 to 6.
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

// --- RotateTo / RotateBy --------------------------------------------------------------------

RotateTo::RotateTo(float duration, float degrees) : end_(degrees) { initWithDuration(duration); }
RotateTo* RotateTo::create(float duration, float degrees) { return makeAction<RotateTo>(duration, degrees); }
RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // The remainder lies between -180 and 180, which gives the short way round: from 350 to 10 the
    // difference of -340 becomes 20.
    diff_ = std::remainder(end_ - start_, 360.0f);
    // Half turns go in the positive direction: from 0 to 540 the remainder is -180, which becomes
    // 180.
    if (diff_ <= -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // Ends on the angle asked for; the way there is the short one from wherever the node was.
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

RotateBy::RotateBy(float duration, float degrees) : angle_(degrees) { initWithDuration(duration); }
RotateBy* RotateBy::create(float duration, float degrees) { return makeAction<RotateBy>(duration, degrees); }
RotateBy* RotateBy::clone() const { return create(duration_, angle_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle isn't reduced, so 720 makes two full turns.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

// --- fades ----------------------------------------------------------------------------------

FadeTo::FadeTo(float duration, uint8_t opacity) : end_(opacity) { initWithDuration(duration); }
FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAction<FadeTo>(duration, opacity); }
FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Computed in float so that fading down works: from 200 to 100 at t = 0.25 gives 175.
    float o = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Rounded and limited before the cast, as a t outside 0 to 1 could give a value that doesn't
    // fit in a uint8_t.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(o), 0L, 255L)));
}

FadeIn* FadeIn::create(float duration) { return makeAction<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeOut* FadeOut::create(float duration) { return makeAction<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }

// --- DelayTime ------------------------------------------------------------------------------

DelayTime::DelayTime(float duration) { initWithDuration(duration); }
DelayTime* DelayTime::create(float duration) { return makeAction<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// --- OrbitCamera ----------------------------------------------------------------------------

OrbitCamera::OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                         float angleX, float deltaAngleX)
    : radius_(radius), deltaRadius_(deltaRadius), angleZ_(angleZ), deltaAngleZ_(deltaAngleZ), angleX_(angleX),
      deltaAngleX_(deltaAngleX) {
    initWithDuration(duration);
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return makeAction<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

void OrbitCamera::update(float t) {
    // The angle starts from angleZ_, not from the node's present one: 0 with a delta of 90 gives
    // 45 at t = 0.5.
    if (target_) target_->setOrbitAngle(angleZ_ + deltaAngleZ_ * t);
}

// --- Animate --------------------------------------------------------------------------------

Animate::Animate(Animation* animation) : animation_(animation) {
    if (animation_) animation_->retain();
    // The duration is read once, at construction.
    initWithDuration(animation_ ? animation_->getDuration() : 0);
}

Animate::~Animate() {
    if (original_) original_->release();
    if (animation_) animation_->release();
}

Animate* Animate::create(Animation* animation) { return makeAction<Animate>(animation); }
Animate* Animate::clone() const { return create(animation_); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target that isn't a Sprite; update() and stop() then leave the frame alone.
    sprite_ = dynamic_cast<Sprite*>(target);
    // No frame index is -1, so the first update() after a start sets a frame.
    shown_ = -1;
    // The frame saved by an earlier run is kept until here or the destructor, and must be released
    // before a new one replaces it.
    if (original_) {
        original_->release();
        original_ = nullptr;
    }
    // Only taken when needed: it is a new object, and a repeating animation restarts often.
    if (sprite_ && animation_ && animation_->getRestoreOriginalFrame()) {
        original_ = sprite_->getSpriteFrame();
        if (original_) original_->retain();
    }
}

void Animate::stop() {
    if (sprite_ && original_) sprite_->setSpriteFrame(original_);
    // Cleared so that a second stop() can't put the old frame back over a newer one.
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || !animation_) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    const long perLoop = static_cast<long>(frames.size());
    // One unit is one frame of one loop, and a loop count below 1 is taken as 1.
    const long units = perLoop * std::max(1L, static_cast<long>(animation_->getLoops()));
    // The small bias keeps a frame boundary that falls on a frame's time from showing a frame late.
    long i = static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(units) + 1e-4));
    // With 4 frames and 2 loops there are 8 units: t = 0.6 gives unit 4, the first frame of the
    // second loop, and t = 1 gives 8, which is held to 7, the last frame.
    i = std::clamp(i, 0L, units - 1);
    // Skips setting the frame again while the same unit lasts.
    if (i == shown_) return;
    shown_ = i;
    sprite_->setSpriteFrame(frames[static_cast<std::size_t>(i % perLoop)]);
}

}  // namespace tw
