/*
 * Drives per-frame targets and timers from update(), which walks both lists by index while
 * callbacks may add or remove entries. Additions during a walk go to the end, past the bound taken
 * at its start. Removals only set a flag, so indices stay valid until sweep() drops the flagged
 * entries and restores priority order. The updating_ depth decides whether that happens at once or
 * after the walk. Targets are raw pointers, so a node must be unscheduled before it is destroyed.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace tw {

namespace {
// Frames are exact multiples of 1/60 s; the slack keeps a 1 s timer firing on frame 60, not 61.
constexpr double kSlack = 1e-6;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    for (auto& e : updates_) {
        if (e.target == target && !e.removed) {
            e.priority = priority;
            return;
        }
    }
    // A target paused earlier keeps what is scheduled later paused too, until resumeTarget(). The
    // argument alone pauses just this entry and does not put the target in pausedTargets_.
    paused = paused || pausedTargets_.count(target) > 0;
    UpdateEntry entry{target, priority, paused, false};
    // Insert after every entry of lower or equal priority so ties keep arrival order.
    auto it = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    if (updating_) {
        // Inserting mid-iteration would shift indices; append and let sweep() restore the order.
        updates_.push_back(entry);
        dirty_ = true;
    } else {
        updates_.insert(it, entry);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : updates_) {
        if (e.target == target) {
            e.removed = true;
            dirty_ = true;
        }
    }
    if (!updating_) sweep();
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    for (auto& t : timers_) {
        if (t.target == target && t.key == key && !t.removed) {
            t.interval = interval;
            return;
        }
    }
    paused = paused || pausedTargets_.count(target) > 0;
    // With a delay above 0 the first run waits for the delay alone, not delay plus interval: delay
    // 0.5 and interval 1 run at 0.5, 1.5 and 2.5 seconds.
    timers_.push_back(Timer{target, key, std::move(callback), interval, delay, 0.0, repeat, 0,
                            delay > 0, paused, false});
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : timers_) {
        if (t.target == target && t.key == key && !t.removed) {
            t.removed = true;
            dirty_ = true;
        }
    }
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& t : timers_)
        if (t.target == target && t.key == key && !t.removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t.target == target) { t.removed = true; dirty_ = true; }
    for (auto& e : updates_)
        if (e.target == target) { e.removed = true; dirty_ = true; }
    // The set is keyed by address, so a pause left behind would also hold back a later object at
    // the same address.
    pausedTargets_.erase(target);
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t.removed = true;
    for (auto& e : updates_) e.removed = true;
    dirty_ = true;
    pausedTargets_.clear();
    if (!updating_) sweep();
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
    for (auto& t : timers_)
        if (t.target == target) t.paused = true;
    for (auto& e : updates_)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
    for (auto& t : timers_)
        if (t.target == target) t.paused = false;
    for (auto& e : updates_)
        if (e.target == target) e.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) > 0; }

void Scheduler::update(float dt) {
    // A depth count, not a flag: if a callback calls update() again, the inner call must not sweep
    // while the outer loop still relies on its indices.
    ++updating_;
    // Entries added by a callback wait for the next frame.
    const std::size_t nUpdates = updates_.size();
    for (std::size_t i = 0; i < nUpdates; ++i) {
        UpdateEntry& e = updates_[i];
        if (e.paused || e.removed) continue;
        Node* target = e.target;
        target->update(dt);  // may reallocate updates_: do not touch `e` afterwards
    }
    const std::size_t nTimers = timers_.size();
    for (std::size_t i = 0; i < nTimers; ++i) {
        if (timers_[i].paused || timers_[i].removed) continue;
        timers_[i].elapsed += dt;
        for (;;) {
            Timer& t = timers_[i];
            if (t.removed || t.paused) break;
            double due = t.useDelay ? t.delay : t.interval;
            if (t.elapsed + kSlack < due) break;
            // A per-frame timer is told the real time since its last run; an interval timer is
            // told its nominal delay or interval, even when the frame came late.
            double passed = t.interval <= 0 && !t.useDelay ? t.elapsed : due;
            // The excess is carried over so lateness does not add up: interval 1 with 2.5 elapsed
            // runs twice and keeps 0.5. The clamp covers a run that kSlack let in early.
            t.elapsed = std::max(0.0, t.elapsed - due);
            if (t.interval <= 0 && !t.useDelay) t.elapsed = 0;
            t.useDelay = false;
            ++t.executed;
            // executed already includes this run, so repeat 2 gives runs 1, 2 and 3, the third
            // being last. Flagging it before the call lets the callback schedule the same key as a
            // fresh timer.
            bool last = t.repeat != kRepeatForever && t.executed > t.repeat;
            if (last) {
                t.removed = true;
                dirty_ = true;
            }
            // Copy: the callback may schedule (reallocating timers_) or unschedule itself.
            Callback cb = t.callback;
            cb(static_cast<float>(passed));
            if (last) break;
            // A per-frame timer fires once a frame; a long frame may owe an interval timer
            // several runs, but never more than the frame covers.
            if (timers_[i].interval <= 0) break;
        }
    }
    --updating_;
    if (!updating_ && dirty_) sweep();
}

void Scheduler::sweep() {
    if (!dirty_) return;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    // Stable, so entries appended during the walk land behind older ones of equal priority.
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
    dirty_ = false;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& t : timers_)
        if (!t.removed) ++n;
    return n;
}

}  // namespace tw
