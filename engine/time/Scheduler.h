#pragma once
// Per-frame updates and interval timers, keyed by target. Entries live in flat vectors so a
// steady frame allocates nothing; removals during a callback are marked and swept afterwards.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tw {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
    using Callback = std::function<void(float)>;

    // Calls target->update(dt) every frame. Lower priority runs first; ties keep arrival order.
    void scheduleUpdate(Node* target, int priority = 0, bool paused = false);
    void unscheduleUpdate(const void* target);

    // Runs `callback` every `interval` seconds (every frame when 0) after a first `delay`.
    // The callback runs repeat + 1 times, or until unscheduled when repeat is kRepeatForever.
    // Scheduling an existing (target, key) again only updates its interval.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: all per-frame updates, then all interval timers.
    void update(float dt);

    std::size_t timerCount() const;

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        bool paused;
        bool removed;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned executed;
        bool useDelay;
        bool paused;
        bool removed;
    };
    void sweep();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::unordered_set<const void*> pausedTargets_;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace tw
