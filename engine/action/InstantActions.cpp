/*
 * Does its work in a single update(), whatever progress value is passed in: calling a function, or
 * changing the visibility, position, flip or parent of the target. The actions that run a callback
 * or remove the node hold a reference to themselves during the call, since it may release their
 * other owners. clone() rebuilds each action from its creation arguments, so a copy carries no
 * target.
 */
#include "engine/action/InstantActions.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tw {

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAction<CallFunc>(std::move(fn)); }
// The function object is copied, so state it captured by value is separate in each clone.
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::update(float) {
    // The callback may stop and release everything that holds this action; keep it alive until
    // the call returns.
    RefPtr<CallFunc> self(this);
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return makeAction<CallFuncN>(std::move(fn)); }
CallFuncN* CallFuncN::clone() const { return create(fn_); }
void CallFuncN::update(float) {
    RefPtr<CallFuncN> self(this);
    // The callback gets a null node if the action has no target.
    if (fn_) fn_(target_);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return makeAction<CallFuncND>(std::move(fn), data);
}
// Clones share the data pointer, so what it points to must outlive all of them.
CallFuncND* CallFuncND::clone() const { return create(fn_, data_); }
void CallFuncND::update(float) {
    RefPtr<CallFuncND> self(this);
    if (fn_) fn_(target_, data_);
}

Show* Show::create() { return makeAction<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeAction<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return makeAction<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float) {
    // Depends on the current state, so it must run once per use: a Repeat of 2 leaves the node as
    // it was.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) { return makeAction<Place>(position); }
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAction<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    if (!target_) return;
    RefPtr<RemoveSelf> self(this);
    target_->removeFromParentAndCleanup(cleanup_);
}

FlipX* FlipX::create(bool flipped) { return makeAction<FlipX>(flipped); }
FlipX* FlipX::clone() const { return create(flipped_); }
void FlipX::update(float) {
    // The cast gives null both for a missing target and for a node that isn't a Sprite. The flip
    // is set rather than toggled, so running it again changes nothing.
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) { return makeAction<FlipY>(flipped); }
FlipY* FlipY::clone() const { return create(flipped_); }
void FlipY::update(float) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedY(flipped_);
}

}  // namespace tw
