/*
 * Builds actions out of other actions and passes time on to them. Sequence, Spawn and Repeat turn
 * the progress t into seconds of their own duration, then give each part its own progress from 0
 * to 1, while RepeatForever steps its inner action directly. A part is started, updated to 1 and
 * stopped by its composite, not by the ActionManager. Callbacks in a part may stop or restart the
 * whole composite, so the code notes the current run before handing over control and returns
 * without touching its state if that run was interrupted.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>

namespace tw {

namespace {

// The non-null entries of `in`, retained, each wrapped as a composite's part.
template <class Part>
std::vector<Part> retainedParts(const std::vector<FiniteTimeAction*>& in) {
    std::vector<Part> out;
    out.reserve(in.size());
    for (FiniteTimeAction* a : in) {
        if (!a) continue;
        a->retain();
        // The second member starts zeroed: an end of 0 for Sequence, finished as false for Spawn.
        out.push_back(Part{a, {}});
    }
    return out;
}

template <class Part>
std::vector<FiniteTimeAction*> clonedParts(const std::vector<Part>& in) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    // The clones get no retain here; the composite built from them takes its own.
    for (const Part& p : in) out.push_back(p.action->clone());
    return out;
}

template <class Part>
void releaseParts(std::vector<Part>& parts) {
    for (Part& p : parts) p.action->release();
    parts.clear();
}

}  // namespace

// --- Sequence -------------------------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : parts_(retainedParts<Part>(actions)) {
    double end = 0;
    for (Part& p : parts_) {
        end += p.action->getDuration();
        // Ends are running totals: parts of 1, 0 and 2 seconds end at 1, 1 and 3, and 3 becomes
        // the duration.
        p.end = end;
    }
    initWithDuration(static_cast<float>(end));
}

Sequence::~Sequence() { releaseParts(parts_); }

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return makeAction<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence* Sequence::clone() const { return create(clonedParts(parts_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the part in progress needs stopping; earlier ones were stopped as they ended and later
    // ones never started.
    if (currentStarted_ && current_ < parts_.size()) parts_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_) return;
    const unsigned run = currentRun();
    const double now = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    // With ends 1, 1 and 3 and t = 0.5, now is 1.5: the first two parts are finished in this one
    // call and the third gets (1.5 - 1) / 2 = 0.25.
    while (current_ < parts_.size()) {
        const Part& p = parts_[current_];
        if (!currentStarted_) {
            // Set before the start, so that a stop() called from inside it also stops this part.
            currentStarted_ = true;
            p.action->startWithTarget(target_);
            if (interrupted(run)) return;
        }
        // At t = 1 no times are compared, so rounding can't leave the last part unfinished. A part
        // of zero length never gets into this branch, which keeps the division below from having a
        // zero divisor.
        if (t < 1 && now + kTimeSlack < p.end) {
            const double begin = current_ ? parts_[current_ - 1].end : 0.0;
            p.action->update(static_cast<float>((now - begin) / (p.end - begin)));
            return;
        }
        // This part is over: give it its end, stop it, and go on within the same frame.
        p.action->update(1.0f);
        if (interrupted(run)) return;
        p.action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// --- Spawn ----------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : parts_(retainedParts<Part>(actions)) {
    float longest = 0;
    for (const Part& p : parts_) longest = std::max(longest, p.action->getDuration());
    initWithDuration(longest);
}

Spawn::~Spawn() { releaseParts(parts_); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAction<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn* Spawn::clone() const { return create(clonedParts(parts_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = currentRun();
    // All flags are reset before the first part starts, because a callback during a start may call
    // stop(), which reads them.
    for (Part& p : parts_) p.finished = false;
    for (Part& p : parts_) {
        p.action->startWithTarget(target);
        if (interrupted(run)) return;
    }
}

void Spawn::stop() {
    // Without a target nothing is running, though the flags of a new Spawn still say unfinished.
    if (target_) {
        for (Part& p : parts_)
            if (!p.finished) {
                // Flagged first, so a nested stop() passes over this part.
                p.finished = true;
                p.action->stop();
            }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = currentRun();
    const double now = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].finished) continue;
        FiniteTimeAction* part = parts_[i].action;
        const double d = part->getDuration();
        // Parts of 1 and 4 seconds at t = 0.5 have now = 2: the first gets 1 and is stopped, the
        // second gets 0.5. A zero-length part is over at once, so now / d is never a division by
        // zero.
        const bool over = t >= 1 || now + kTimeSlack >= d;
        part->update(over ? 1.0f : static_cast<float>(now / d));
        if (interrupted(run)) return;
        if (over) {
            parts_[i].finished = true;
            part->stop();
        }
    }
}

// --- Repeat ---------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : inner_(action), times_(action ? times : 0) {
    if (inner_) inner_->retain();
    initWithDuration(inner_ ? inner_->getDuration() * static_cast<float>(times_) : 0);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return makeAction<Repeat>(action, times); }

Repeat* Repeat::clone() const { return create(inner_ ? inner_->clone() : nullptr, times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    loop_ = 0;
    loopStarted_ = false;
}

void Repeat::stop() {
    if (loopStarted_ && loop_ < times_) inner_->stop();
    loopStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_) return;
    const unsigned run = currentRun();
    const double d = inner_ ? inner_->getDuration() : 0;
    const double now = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    // Three rounds of 2 seconds at t = 0.75 give now = 4.5: rounds 0 and 1 are completed, and
    // round 2 gets (4.5 - 4) / 2 = 0.25. With a zero-length action all rounds run in a single
    // update.
    while (loop_ < times_) {
        if (!loopStarted_) {
            loopStarted_ = true;
            inner_->startWithTarget(target_);
            if (interrupted(run)) return;
        }
        // Multiplied from the round number rather than summed, so rounding errors don't pile up
        // over many rounds.
        const double loopStart = d * loop_;
        if (t < 1 && now + kTimeSlack < loopStart + d) {
            inner_->update(static_cast<float>((now - loopStart) / d));
            return;
        }
        inner_->update(1.0f);
        if (interrupted(run)) return;
        inner_->stop();
        ++loop_;
        loopStarted_ = false;
    }
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
    if (inner_) inner_->retain();
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return makeAction<RepeatForever>(action); }

RepeatForever* RepeatForever::clone() const { return create(inner_ ? inner_->clone() : nullptr); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action is stopped only while this one has a target, that is, while it runs.
    if (target_ && inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_ || !inner_) return;
    const unsigned run = currentRun();
    inner_->step(dt);
    if (interrupted(run)) return;
    if (inner_->getDuration() <= 0) {
        // Nothing to carry over; restarting at once would never end this frame.
        if (inner_->isDone()) inner_->startWithTarget(target_);
        return;
    }
    // Each pass takes one duration off the elapsed time. With a loop of 1 second and 2.5 elapsed,
    // 1.5 is carried and that loop is shown at its end, then 0.5 is carried and shown at 0.5,
    // where the loop ends.
    while (inner_->isDone()) {
        const double over = inner_->elapsed_ - inner_->getDuration();
        inner_->startWithTarget(target_);
        if (interrupted(run)) return;
        // Set after the restart, which begins a fresh run and would otherwise lose the carried
        // time.
        inner_->elapsed_ = std::max(0.0, over);
        // Shows where the new loop stands (fires its leading callbacks) with the carried time.
        inner_->update(inner_->isDone() ? 1.0f
                                        : static_cast<float>(inner_->elapsed_ / inner_->getDuration()));
        if (interrupted(run)) return;
    }
}

}  // namespace tw
