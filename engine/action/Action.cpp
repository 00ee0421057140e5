#include "engine/action/Action.h"

#include <algorithm>

namespace tw {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    // A zero duration would divide by zero in step(); the smallest positive float keeps the
    // action instantaneous without special cases.
    duration_ = d > 0 ? d : 0;
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    if (duration_ <= 0) elapsed_ = std::max(elapsed_, 0.0f);
    update(t);
}

}  // namespace tw
