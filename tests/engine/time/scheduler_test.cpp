/*
 * Checks when scheduled callbacks and updates run by driving the Director by hand with runFrames
 * and advance, so time is virtual and does not depend on the machine's speed. The expected numbers
 * rest on 60 frames a second. The fixture resets the shared Director around each test and gives it
 * a running scene; callbacks then record into local variables, which are compared once the frames
 * have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

using namespace tw;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    Scene* scene = nullptr;
};

// update() writes through log without a check, so log has to be set before the first frame runs.
struct Ticker : Node {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void update(float) override { log->push_back(id); }
};

}  // namespace

// repeat counts the runs after the first. With delay 1.0, interval 0.5 and repeat 2 there are
// three runs: frame 60, then 60 + 30 = 90, then 120.
TEST_F(SchedulerTest, IntervalRepeatAndDelayFireOnTheExpectedFrames) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;  // frames (1-based) on which the callback runs, within 130 frames
    } cases[] = {
        {"every second", 1.0f, Scheduler::kRepeatForever, 0, {60, 120}},
        {"once after half a second", 0, 0, 0.5f, {30}},
        {"delay then two repeats", 0.5f, 2, 1.0f, {60, 90, 120}},
        {"every frame, three times", 0, 2, 0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // The cases compare absolute frame numbers, so the frame count has to start again from
        // zero for each one.
        Director::getInstance()->reset();
        Scene* s = Scene::create();
        Director::getInstance()->runWithScene(s);
        std::vector<int> fired;
        s->schedule([&](float) { fired.push_back(static_cast<int>(Director::getInstance()->getTotalFrames())); },
                    "t", c.interval, c.repeat, c.delay);
        Director::getInstance()->runFrames(130);
        EXPECT_EQ(fired, c.frames) << c.what;
        // A timer with a finite repeat must be gone after its last run; only the endless one may
        // still be scheduled at frame 130.
        EXPECT_FALSE(s->isScheduled("t") && c.repeat != Scheduler::kRepeatForever) << c.what;
    }
}

TEST_F(SchedulerTest, TenSecondsOfVirtualTimeRunSixHundredFrames) {
    int seconds = 0;
    // dt is the time since this callback last ran, about one second, not the 1/60 step of a single
    // frame.
    scene->schedule([&](float dt) { ++seconds; EXPECT_NEAR(dt, 1.0f, 1e-4); }, "clock", 1.0f);
    Director::getInstance()->advance(10.0);
    EXPECT_EQ(seconds, 10);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 600u);
    EXPECT_NEAR(Director::getInstance()->getClockTime(), 10.0, 1e-9);
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallback) {
    int runs = 0;
    scene->schedule([&](float) {
        if (++runs == 2) scene->unschedule("self");
    }, "self", 0);
    int other = 0;
    scene->schedule([&](float) { ++other; }, "other", 0);
    Director::getInstance()->runFrames(5);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(other, 5);  // the sweep did not disturb its neighbour
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersAndTimersAddedInACallbackWaitAFrame) {
    std::vector<std::string> log;
    auto* t = new Ticker();
    t->log = &log;
    t->id = "update";
    t->autorelease();
    scene->addChild(t);
    scene->schedule([&](float) {
        log.push_back("timer");
        // Even with no delay, a timer added during the sweep is expected on frame 2, not later in
        // the same frame.
        scene->scheduleOnce([&](float) { log.push_back("late"); }, 0, "late");
    }, "timer", 0, 0);
    // Registered after the timer, yet expected first in the log: the order comes from the kind of
    // callback, not from registration.
    t->scheduleUpdate();
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer", "update", "late"}));
}

TEST_F(SchedulerTest, PausedTargetsAndStoppedNodesDoNotTick) {
    int ticks = 0;
    RefPtr<Node> n = Node::create();  // held across frames before it has a parent
    n->schedule([&](float) { ++ticks; }, "t", 0);  // not running yet: waits
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n.get());
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(ticks, 2);
    n->pause();
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(ticks, 2);
    n->resume();
    Director::getInstance()->runFrames(1);
    EXPECT_EQ(ticks, 3);
    // The RefPtr keeps n alive after its removal, so the ticks cannot have stopped merely because
    // the node was destroyed.
    n->removeFromParent();  // cleanup unschedules
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimeAndResumeDoesNotCatchUp) {
    std::vector<float> steps;
    scene->schedule([&](float dt) { steps.push_back(dt); }, "t", 0);
    Director::getInstance()->runFrames(2);
    Director::getInstance()->pause();
    // These hundred frames add nothing to the clock, which ends at 3/60: two frames before the
    // pause and one after it.
    Director::getInstance()->runFrames(100);
    EXPECT_EQ(steps.size(), 2u);
    Director::getInstance()->resume();
    Director::getInstance()->runFrames(1);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[2], 1.0f / 60, 1e-6);  // no jump over the paused time
    EXPECT_NEAR(Director::getInstance()->getClockTime(), 3.0 / 60, 1e-9);
}
