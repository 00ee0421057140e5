#pragma once
// Actions made of actions: one after another, all at once, a number of times, or forever.
// They hold (retain) their parts; clone() clones the parts too.
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"

namespace tw {

// Runs its actions one after another. Null entries are skipped. However long a frame is, every
// part it covers is started, finished and stopped in order, so callbacks fire in order and
// exactly once.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c); a trailing nullptr is accepted and ignored.
    template <class... Rest>
        requires(std::is_convertible_v<Rest, FiniteTimeAction*> && ...)
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::size_t getActionCount() const { return parts_.size(); }
    FiniteTimeAction* getAction(std::size_t i) const { return i < parts_.size() ? parts_[i].action : nullptr; }

    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    // Side by side so a step touches one block (many sequences run at once).
    struct Part {
        FiniteTimeAction* action;
        double end;  // time at which the part ends, from the sequence's start
    };
    std::vector<Part> parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest. Each part stops when it is done.
class Spawn : public ActionInterval {
public:
    template <class... Rest>
        requires(std::is_convertible_v<Rest, FiniteTimeAction*> && ...)
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::size_t getActionCount() const { return parts_.size(); }
    FiniteTimeAction* getAction(std::size_t i) const { return i < parts_.size() ? parts_[i].action : nullptr; }

    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

private:
    struct Part {
        FiniteTimeAction* action;
        bool finished;
    };
    std::vector<Part> parts_;
};

// Runs an action `times` times in a row (0 times: done at once).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }

    Repeat(FiniteTimeAction* action, unsigned times);

private:
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned loop_ = 0;
    bool loopStarted_ = false;
};

// Restarts an action whenever it ends, until stopped. The time past the end of a loop is carried
// into the next one, so the loop never drifts from the clock.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Only an empty one ends.
    bool isDone() const override { return !inner_; }
    ActionInterval* getInnerAction() const { return inner_; }

    explicit RepeatForever(ActionInterval* action);

private:
    ActionInterval* inner_;
};

}  // namespace tw
