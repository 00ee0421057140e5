/*
 * Checks when callbacks inside sequences, repeats and spawns fire, and that the result depends on
 * elapsed time rather than on how it is divided. Each case builds an action whose marks write to
 * the fixture's log, feeds it a list of step lengths and compares the whole log with one string. A
 * second test runs two endless repeats for 3000 s to show that no timing error builds up.
 */
#include <functional>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace tw;
using namespace tw::testing;

class ActionSequence : public ActionTest {
protected:
    // Gives n steps of one frame each, so a step number in the expected text is also a frame
    // number: 0.5 s falls on step 30.
    static std::vector<float> everyFrame(int n) { return std::vector<float>(static_cast<std::size_t>(n), kFrame); }
};

// Callbacks fire in order and exactly once, however the time is cut into steps. Each entry is
// "<callback>@<step>".
TEST_F(ActionSequence, FireInOrderOnceWhateverTheStepLength) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument because the marks must write to the log of the test
        // that is running.
        std::function<Action*(ActionSequence&)> make;
        std::vector<float> steps;
        const char* expected;
    };
    // With 0.25 s loops, a callback at the end fires on 15, 30 and 45, while one at the front
    // fires on 1, 15 and 30, as the next loop opens on the frame that closes the last. For the
    // endless 0.5 s loop, a step of 1.25 s passes 0.5 and 1.0, so "x" comes twice. The clock then
    // reads 1.5 for one more, 1.9 for none and 2.0 for the last, on step 4.
    std::vector<Case> cases = {
        {"frame by frame",
         [](auto& t) {
             return Sequence::create(t.mark("a"), DelayTime::create(0.5f), t.mark("b"), DelayTime::create(0.5f),
                                     t.mark("c"));
         },
         everyFrame(120), "a@1 b@30 c@60"},
        {"one step over the whole sequence",
         [](auto& t) {
             // The first 5 s step passes the full 1 s, so everything fires on step 1. The second
             // step would expose a callback that fires again.
             return Sequence::create(t.mark("a"), DelayTime::create(0.5f), t.mark("b"), DelayTime::create(0.5f),
                                     t.mark("c"));
         },
         {5.0f, 5.0f}, "a@1 b@1 c@1"},
        {"one step over nested sequences and a repeat",
         [](auto& t) {
             // The parts add up to 0.2 + 0.3 + 0.3 = 0.8 s, well inside the single 10 s step, so
             // leftover time has to be passed down through each nesting level in order.
             return Sequence::create(Sequence::create(t.mark("a"), DelayTime::create(0.2f)), t.mark("b"),
                                     Repeat::create(Sequence::create(t.mark("c"), DelayTime::create(0.1f)), 3),
                                     Spawn::create(t.mark("d"), DelayTime::create(0.3f)), t.mark("e"));
         },
         {10.0f}, "a@1 b@1 c@1 c@1 c@1 d@1 e@1"},
        {"a step covering part of the sequence",
         [](auto& t) {
             // The first step ends at 0.7 s, past "b" at 0.5. The second ends at 1.4 s, past "c"
             // at 1.0.
             return Sequence::create(t.mark("a"), DelayTime::create(0.5f), t.mark("b"), DelayTime::create(0.5f),
                                     t.mark("c"));
         },
         {0.7f, 0.7f}, "a@1 b@1 c@2"},
        {"only instant actions",
         [](auto& t) { return Sequence::create(t.mark("a"), t.mark("b"), t.mark("c")); }, everyFrame(5),
         "a@1 b@1 c@1"},
        {"ends with an instant action",
         [](auto& t) { return Sequence::create(DelayTime::create(0.5f), t.mark("last")); }, everyFrame(90),
         "last@30"},
        {"from a vector, skipping nulls",
         [](auto& t) {
             return Sequence::create(std::vector<FiniteTimeAction*>{t.mark("a"), nullptr, t.mark("b")});
         },
         everyFrame(3), "a@1 b@1"},
        {"from two actions, with a trailing nullptr",
         [](auto& t) {
             return Sequence::create(Sequence::createWithTwoActions(t.mark("a"), DelayTime::create(0.1f)),
                                     t.mark("b"), nullptr);
         },
         everyFrame(10), "a@1 b@6"},
        {"repeat keeps callbacks at the loop boundary",
         [](auto& t) { return Repeat::create(Sequence::create(DelayTime::create(0.25f), t.mark("x")), 3); },
         everyFrame(100), "x@15 x@30 x@45"},
        {"repeat with the callback first",
         [](auto& t) { return Repeat::create(Sequence::create(t.mark("x"), DelayTime::create(0.25f)), 3); },
         everyFrame(100), "x@1 x@15 x@30"},
        {"repeat in one long step",
         [](auto& t) { return Repeat::create(Sequence::create(t.mark("x"), DelayTime::create(0.25f)), 3); },
         {2.0f}, "x@1 x@1 x@1"},
        {"repeat of an instant action",
         [](auto& t) { return Repeat::create(t.mark("x"), 2); }, everyFrame(3), "x@1 x@1"},
        {"repeat zero times", [](auto& t) { return Repeat::create(t.mark("x"), 0); }, everyFrame(3), ""},
        {"repeat forever, frame by frame",
         [](auto& t) { return RepeatForever::create(Sequence::create(DelayTime::create(0.5f), t.mark("x"))); },
         everyFrame(120), "x@30 x@60 x@90 x@120"},
        {"repeat forever carries the time past a loop's end",
         [](auto& t) { return RepeatForever::create(Sequence::create(DelayTime::create(0.5f), t.mark("x"))); },
         {1.25f, 0.25f, 0.4f, 0.1f}, "x@1 x@1 x@2 x@4"},
        {"spawn parts end on their own time",
         [](auto& t) {
             // Within one step the parts run in the order given, so "a" comes before "c". The
             // delayed "b" follows at 0.2 s, which is frame 12.
             return Spawn::create(t.mark("a"), Sequence::create(DelayTime::create(0.2f), t.mark("b")), t.mark("c"));
         },
         everyFrame(30), "a@1 c@1 b@12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        frame = 0;
        Node* n = addNode();
        n->runAction(c.make(*this));
        for (float dt : c.steps) stepActions(dt);
        // Comparing the entire text catches extra, missing and misplaced callbacks alike.
        EXPECT_EQ(logText(), c.expected);
        // An endless repeat would otherwise stay in the scene and write into the next case's log.
        n->removeFromParent();
    }
}

// Ten thousand loops of a 0.3 s repeat still fire on the frame where the clock says they are due.
TEST_F(ActionSequence, RepeatForeverDoesNotDrift) {
    int calls = 0;
    Node* n = addNode();
    n->setPosition(0, 0);
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++calls; }))));
    Node* m = addNode();
    m->setPosition(0, 0);
    // A loop lasts 12 frames, so 180000 frames hold exactly 15000 of them. The node moves 100
    // units per second, so the 0.05 tolerance on its final position allows only about half a
    // millisecond of error.
    m->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {-10, 0}))));
    // One loop is 18 frames. Stopping one frame short must give 9999 calls and the next frame the
    // last one, so a drift of a single frame in either direction fails.
    frames(18 * 10000 - 1);
    EXPECT_EQ(calls, 9999);
    frames(1);
    EXPECT_EQ(calls, 10000);
    // 3000 s is a whole number of 0.2 s loops: back at the start.
    EXPECT_NEAR(m->getPositionX(), 0, 0.05f);
}
