/*
 * Checks what happens to actions when their run is disturbed: stopped or restarted from inside a
 * callback, cut off by the node leaving the tree, refused because the object is already in use, or
 * built from empty input. The tests step the scene frame by frame, then look at positions, the
 * number of running actions, the callback log and a flag raised when a node is destroyed. The log
 * and the frame counter belong to the fixture, so a test that loops over cases and reads the log
 * resets both for each one. Log entries read "name@frame", which makes the exact frame of a
 * callback part of the expectation.
 */
#include <functional>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace tw;
using namespace tw::testing;

namespace {

// Tells the test when it is freed.
struct Watched : Node {
    // Stays null until make() sets it, and the destructor checks for that. The bool it points to
    // has to outlive the node.
    bool* freed = nullptr;
    ~Watched() override {
        if (freed) *freed = true;
    }
    static Watched* make(bool* flag) {
        auto* w = createNode<Watched>();
        w->freed = flag;
        return w;
    }
};

}  // namespace

class ActionLifecycle : public ActionTest {};

// A callback that stops or removes what is running it ends the run there: later parts never
// fire, the node stops moving, and a removed node is freed.
TEST_F(ActionLifecycle, CallbacksThatStopTheirOwnRun) {
    struct Case {
        const char* what;
        // Receives the fixture as well as the node, so that a stopper can add its own marks to the
        // shared log.
        std::function<FiniteTimeAction*(ActionLifecycle&, Node*)> stopper;
        bool removesNode;
    };
    // Tag 7 is the tag given to the outer sequence before it runs, so the tag-based stoppers end
    // the very sequence that is calling them.
    std::vector<Case> cases = {
        {"stopAllActions", [](auto&, Node* n) { return CallFunc::create([n] { n->stopAllActions(); }); }, false},
        {"stopActionByTag", [](auto&, Node* n) { return CallFunc::create([n] { n->stopActionByTag(7); }); }, false},
        {"stopAction on the running sequence",
         [](auto&, Node* n) { return CallFunc::create([n] { n->stopAction(n->getActionByTag(7)); }); }, false},
        {"removeFromParent with cleanup",
         [](auto&, Node*) { return CallFuncN::create([](Node* t) { t->removeFromParentAndCleanup(true); }); }, true},
        {"RemoveSelf", [](auto&, Node*) { return RemoveSelf::create(); }, true},
        {"stop inside a repeat inside a spawn",
         [](auto& t, Node* n) {
             // The repeated sequence takes no time, so without the stop all three rounds would
             // fire within one frame. The check on "r@" below relies on this to notice a repeat
             // that keeps going.
             return Spawn::create(DelayTime::create(0.1f),
                                  Repeat::create(Sequence::create(t.mark("r"), CallFunc::create([n] {
                                                     n->stopAllActions();
                                                 })),
                                                 3));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        frame = 0;
        bool freed = false;
        Node* n = addNode(Watched::make(&freed));
        n->setPosition(0, 0);
        // The reference keeps the sequence alive after the node has let go of it, so its target
        // can still be read. The first move takes 0.25 s, or 15 frames, which puts both "before"
        // and the stopper on frame 15.
        RefPtr<Action> seq = Sequence::create(MoveBy::create(0.25f, {10, 0}), mark("before"), c.stopper(*this, n),
                                       mark("after"), MoveBy::create(0.25f, {10, 0}));
        seq->setTag(7);
        n->runAction(seq.get());
        frames(15);
        // In the removing cases the node may already be freed at this point, so it must not be
        // touched through n.
        if (!c.removesNode) {
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(seq->getTarget(), nullptr);
            // Long enough for the second move to have finished. Had it run, x would be 20 instead
            // of 10.
            frames(30);
            EXPECT_FLOAT_EQ(n->getPositionX(), 10);
            n->removeFromParent();
        }
        frames(1);
        EXPECT_TRUE(freed);
        const std::string got = logText();
        // Only the first nine characters are compared, because the nested case logs an "r" entry
        // after this one.
        EXPECT_EQ(got.substr(0, 9), "before@15");
        EXPECT_EQ(got.find("after"), std::string::npos) << got;
        // Equal positions mean that "r@" occurs at most once: when it is absent, both searches
        // return npos. The name "after" also ends in r, but the line above has already ruled it
        // out.
        EXPECT_EQ(got.find("r@"), got.rfind("r@")) << "the repeat went on after the stop: " << got;
    }
}

// Removed mid-action with cleanup, the action stops and the node goes; without cleanup the action
// waits while the node is off the tree and carries on when it is back.
TEST_F(ActionLifecycle, TargetLeavesTheTreeMidAction) {
    // Both rows reach x = 50 after 30 of 60 frames. With cleanup x stays there; without it the
    // remaining 30 frames run after the return and end at 100.
    struct Case {
        bool cleanup;
        int runningAfterRemoval;
        float xAtEnd;
    } cases[] = {{true, 0, 50}, {false, 1, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleanup ? "with cleanup" : "without cleanup");
        bool freed = false;
        // Holds the node while it has no parent. Without this reference it could be freed before
        // it is added back.
        RefPtr<Node> n(addNode(Watched::make(&freed)));
        n->setPosition(0, 0);
        n->runAction(MoveBy::create(1, {100, 0}));
        frames(30);
        n->removeFromParentAndCleanup(c.cleanup);
        frames(30);
        EXPECT_EQ(n->getNumberOfRunningActions(), static_cast<std::size_t>(c.runningAfterRemoval));
        EXPECT_NEAR(n->getPositionX(), 50, 0.01f);
        scene->addChild(n.get());
        // The rest of the move needs 30 frames, so 40 leave some to spare.
        frames(40);
        EXPECT_NEAR(n->getPositionX(), c.xAtEnd, 0.01f);
        n->removeFromParent();
        // The test's own reference goes last, after the parent's, and the destructor must then
        // have run by the end of the next frame.
        n.reset();
        frames(1);
        EXPECT_TRUE(freed);
    }
}

TEST_F(ActionLifecycle, TagsTargetsAndDoneState) {
    Node* n = addNode();
    Node* other = addNode();
    // Held by the test because the same object is run again after the first node has dropped it.
    RefPtr<Action> move(MoveBy::create(0.5f, {10, 0}));
    move->setTag(3);
    EXPECT_EQ(n->runAction(move.get()), move.get());
    EXPECT_EQ(move->getTarget(), n);
    EXPECT_EQ(n->getActionByTag(3), move.get());
    EXPECT_EQ(n->getActionByTag(4), nullptr);
    EXPECT_FALSE(move->isDone());

    // One object cannot run on two nodes at once; the second run is refused.
    other->runAction(move.get());
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);

    frames(30);
    // The first run still finishes on time, so the refused attempt on the other node did not
    // disturb it.
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getActionByTag(3), nullptr);

    // Once it ended it may run again, from the start.
    other->runAction(move.get());
    frames(30);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
}

TEST_F(ActionLifecycle, ActionsWaitWhileTheNodeIsNotRunning) {
    Node* n = Node::create();
    n->runAction(MoveBy::create(0.5f, {10, 0}));
    // Twice the length of the move passes without effect. The exact comparison with 0 shows that
    // not even a first small step was taken, and the full 30 frames are still needed once the node
    // is in the scene.
    frames(60);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
}

// Whatever nonsense an action is built from, running it does not crash, and what ends is removed.
TEST_F(ActionLifecycle, DegenerateActionsRunHarmlessly) {
    struct Case {
        const char* what;
        std::function<Action*()> make;
        bool ends;
    };
    // The zero-length sequence repeated forever is the one case that never ends. Each of its loops
    // uses up no time, so a step that kept looping until its time was spent would hang here.
    std::vector<Case> cases = {
        {"zero-length move lands at once", [] { return MoveTo::create(0, {5, 5}); }, true},
        {"negative duration", [] { return MoveBy::create(-1, {5, 5}); }, true},
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, true},
        {"sequence of nulls", [] { return Sequence::create(std::vector<FiniteTimeAction*>{nullptr, nullptr}); }, true},
        {"empty spawn", [] { return Spawn::create(std::vector<FiniteTimeAction*>{}); }, true},
        {"repeat of nothing", [] { return Repeat::create(nullptr, 3); }, true},
        {"repeat forever of nothing", [] { return RepeatForever::create(nullptr); }, true},
        {"repeat forever of a zero-length sequence",
         [] { return RepeatForever::create(Sequence::create(Place::create({5, 5}))); }, false},
        {"animate without an animation", [] { return Animate::create(nullptr); }, true},
        {"call with an empty function", [] { return CallFunc::create(nullptr); }, true},
        {"flip on a plain node", [] { return FlipX::create(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode();
        Action* a = c.make();
        n->runAction(a);
        // The clone runs beside the original on the same node, so an endless case leaves two
        // running actions and the others leave none.
        n->runAction(a->clone());
        frames(3);
        EXPECT_EQ(n->getNumberOfRunningActions(), c.ends ? 0u : 2u);
        n->removeFromParent();
    }
    EXPECT_EQ(scene->runAction(nullptr), nullptr);
}

// A callback may stop its sequence and run it again: the new run starts on the next frame from the
// first part, and the old run does nothing more.
TEST_F(ActionLifecycle, CallbackThatRestartsItsOwnSequence) {
    Node* n = addNode();
    bool restarted = false;
    // Declared before the sequence is built because the callback captures it by reference and
    // reads it only when it fires, by which time it has been assigned.
    Action* seq = nullptr;
    seq = Sequence::create(mark("a"), CallFunc::create([&] {
                               // The second run reaches this callback too. Without the guard it
                               // would restart on every frame and never get to "b".
                               if (restarted) return;
                               restarted = true;
                               n->stopAction(seq);
                               n->runAction(seq);
                           }),
                           mark("b"), DelayTime::create(0.1f), mark("c"));
    n->runAction(seq);
    for (int i = 0; i < 20; ++i) stepActions(kFrame);
    // Frame 1 logs "a" and restarts, so the old run's "b" is missing. Frame 2 logs "a" and "b",
    // and the 0.1 s delay covers frames 2 to 7, which puts "c" at 7.
    EXPECT_EQ(logText(), "a@1 a@2 b@2 c@7");
}
