#pragma once
// Base classes of timed actions. An action is started on a target node by the action manager,
// stepped once a frame with the frame's time, and removed when done. Every action can clone
// itself, so one description can run on several nodes.
#include "engine/base/Ref.h"

namespace tw {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    // Called by the action manager when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    // Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1] to the target.
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    // Actions that drive another node (a carried copy) may point the target elsewhere.
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Composites call into user code (callbacks) that may stop or restart them. They note the run
    // before such a call and give up when it changed.
    unsigned currentRun() const { return run_; }
    bool interrupted(unsigned run) const { return run_ != run || !target_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

private:
    unsigned run_ = 0;
};

// An action with a duration: progress runs from 0 at the first step to 1 when the time is up.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d > 0 ? d : 0; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Frame times are sums of 1/60 s; this much slack lets a 1 s action end on frame 60.
    static constexpr double kTimeSlack = 1e-6;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + kTimeSlack >= duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* clone() const override = 0;

protected:
    bool initWithDuration(float d);
    // Double so that long-running repeats neither drift nor end a frame late.
    double elapsed_ = 0;
    friend class RepeatForever;
};

// Done in one step (callbacks, show/hide, place).
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); done_ = false; }
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

// new + autorelease for the create() functions and clones of this room.
template <class T, class... Args>
T* makeAction(Args&&... args) {
    T* a = new T(static_cast<Args&&>(args)...);
    a->autorelease();
    return a;
}

}  // namespace tw
