#include "engine/action/Action.h"

#include <algorithm>

namespace tw {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++run_;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = d > 0 ? d : 0;
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    // The last step lands exactly on 1 so end values are exact, whatever the rounding of the sum.
    float t = isDone() ? 1.0f : std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    update(t);
}

void ActionInstant::step(float) {
    unsigned run = currentRun();
    update(1.0f);
    // A callback that restarted this action owns the new run's state.
    if (currentRun() == run) done_ = true;
}

}  // namespace tw
