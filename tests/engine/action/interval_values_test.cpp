/*
 * Runs interval actions on real nodes and compares the values they write to the node with expected
 * numbers. A table supplies a starting state, an action factory, a probe that reads the affected
 * properties, and the values wanted at the start, middle and end. One loop steps the original on
 * one node and a clone on a second, half a second apart, so a single run checks both. The orbit
 * tests use the same stepping but look at the angle, transform and bounding box. Timing rests on
 * 60 frames making one second, so 30 frames are half of a 1 s action.
 */
#include <functional>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace tw;
using namespace tw::testing;

namespace {

using Probe = std::vector<float> (*)(const Node*);
// Every probe returns a vector, even for a single number, so that one comparison routine serves
// properties with one, two or three components.
std::vector<float> position(const Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> scale(const Node* n) { return {n->getScaleX(), n->getScaleY()}; }
std::vector<float> rotation(const Node* n) { return {n->getRotation()}; }
std::vector<float> opacity(const Node* n) { return {static_cast<float>(n->getOpacity())}; }
std::vector<float> orbit(const Node* n) { return {n->getOrbitAngle()}; }
std::vector<float> placeAndTurn(const Node* n) { return {n->getPositionX(), n->getPositionY(), n->getRotation()}; }

// The setup runs on both nodes of a case, so the original and its clone begin from equal states.
// The action must last exactly 1 s, because the loop takes its middle and end readings at fixed
// frame counts.
struct ValueCase {
    const char* what;
    std::function<void(Node*)> setup;
    std::function<FiniteTimeAction*()> make;  // lasts 1 s
    Probe probe;
    std::vector<float> start, middle, end;
};

// The size check must come first, since the loop indexes both vectors by the length of the first.
// A failed ASSERT leaves only this helper, so the calling case carries on with its remaining
// checks.
void expectValues(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << what << " [" << i << "]";
}

}  // namespace

class ActionValues : public ActionTest {};

// Each action at its start, half way and at its end; a clone taken while the original runs starts
// afresh on another node and reaches the same values on its own schedule.
TEST_F(ActionValues, StartMiddleEndAndCloneOfEveryAction) {
    // The inner lambda copies x and y because it is stored in the table and runs long after this
    // call has returned.
    auto at = [](float x, float y) { return [=](Node* n) { n->setPosition(x, y); }; };
    // RotateTo takes the shorter way but ends on the angle as it was given: from 350 to 10 it adds
    // 20, so it reads 360 half way and 10, not 370, at the end. From 0 to 270 it turns by -90,
    // hence -45 in the middle. Two hops put the midpoint between arcs, so only half of the 20 rise
    // is left, 10. In the unequal Spawn the 0.5 s turn has reached 90 by the middle and must hold
    // it while the move goes on.
    std::vector<ValueCase> cases = {
        {"MoveTo", at(0, 0), [] { return MoveTo::create(1, {100, 50}); }, position, {0, 0}, {50, 25}, {100, 50}},
        {"MoveBy", at(10, 10), [] { return MoveBy::create(1, {100, -40}); }, position, {10, 10}, {60, -10}, {110, -30}},
        {"JumpBy one hop peaks half way", at(0, 0), [] { return JumpBy::create(1, {100, 0}, 40, 1); }, position,
         {0, 0}, {50, 40}, {100, 0}},
        {"JumpTo two hops touch down half way", at(0, 0), [] { return JumpTo::create(1, {100, 20}, 40, 2); },
         position, {0, 0}, {50, 10}, {100, 20}},
        {"JumpTo with no hops glides", at(0, 0), [] { return JumpTo::create(1, {80, 0}, 50, 0); }, position, {0, 0},
         {40, 0}, {80, 0}},
        {"JumpBy with negative hops glides", at(0, 0), [] { return JumpBy::create(1, {0, 60}, 50, -3); }, position,
         {0, 0}, {0, 30}, {0, 60}},
        {"ScaleTo uniform", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 3); }, scale, {1, 1},
         {2, 2}, {3, 3}},
        {"ScaleTo per axis", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 2, 0.5f); }, scale,
         {1, 1}, {1.5f, 0.75f}, {2, 0.5f}},
        {"ScaleBy zero", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 0); }, scale, {2, 2},
         {1, 1}, {0, 0}},
        {"ScaleBy per axis", [](Node* n) { n->setScale(1, 2); }, [] { return ScaleBy::create(1, 2, 3); }, scale,
         {1, 2}, {1.5f, 4}, {2, 6}},
        {"RotateTo", [](Node* n) { n->setRotation(0); }, [] { return RotateTo::create(1, 90); }, rotation, {0}, {45},
         {90}},
        {"RotateTo crosses 360 the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, rotation, {350}, {360}, {10}},
        {"RotateTo turns back rather than three quarters on", [](Node* n) { n->setRotation(0); },
         [] { return RotateTo::create(1, 270); }, rotation, {0}, {-45}, {270}},
        {"RotateTo a half turn goes clockwise", [](Node* n) { n->setRotation(0); },
         [] { return RotateTo::create(1, -180); }, rotation, {0}, {90}, {-180}},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -360); }, rotation, {30},
         {-150}, {-330}},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 55); }, opacity, {255}, {155},
         {55}},
        {"FadeIn from the current opacity", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(1); },
         opacity, {55}, {155}, {255}},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1); }, opacity, {200}, {100},
         {0}},
        {"OrbitCamera", [](Node*) {}, [] { return OrbitCamera::create(1, 1, 0, 0, 180, 0, 0); }, orbit, {0}, {90},
         {180}},
        {"Sequence", at(0, 0),
         [] { return Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})); }, position,
         {0, 0}, {100, 0}, {100, 100}},
        {"Spawn of unequal parts", at(0, 0),
         [] { return Spawn::create(MoveTo::create(1, {100, 0}), RotateBy::create(0.5f, 90)); }, placeAndTurn,
         {0, 0, 0}, {50, 0, 90}, {100, 0, 90}},
        {"Repeat", at(0, 0), [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); }, position, {0, 0},
         {20, 0}, {40, 0}},
        {"MoveBy stacks with a parallel move", at(0, 0),
         [] { return Spawn::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})); }, position, {0, 0},
         {50, 50}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* a = addNode();
        Node* b = addNode();
        c.setup(a);
        c.setup(b);
        FiniteTimeAction* original = c.make();
        a->runAction(original);
        // No frame has passed yet, so this pins that merely starting an action leaves the probed
        // values as the setup made them.
        expectValues(c.probe(a), c.start, "start");
        frames(30);
        expectValues(c.probe(a), c.middle, "middle");
        // The clone is taken with the original half done. It must take over neither the elapsed
        // time nor the start values already captured from the first node.
        b->runAction(original->clone());
        // These 30 frames do double duty: they finish the original and bring the clone to its own
        // middle.
        frames(30);
        expectValues(c.probe(a), c.end, "end");
        EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
        expectValues(c.probe(b), c.middle, "clone middle");
        // The first node has no action left during these frames, so its second end check shows
        // that nothing writes to it after the finish.
        frames(30);
        expectValues(c.probe(b), c.end, "clone end");
        expectValues(c.probe(a), c.end, "end holds");
        a->removeFromParent();
        b->removeFromParent();
    }
}

// The orbit angle stays on the node between turns: the second turn carries on from the first.
TEST_F(ActionValues, OrbitTurnsChainAcrossActions) {
    // In the first row the second turn starts at -180 while the node stands at 180, and ends at
    // -180 + -180 = -360. In the second row 90 + 90 gives 180. The mirrored flags are true just
    // where a turn ends at 180, and false at 90 and -360.
    struct Case {
        const char* what;
        float z1, dz1, z2, dz2;
        float angle1, angle2;
        bool mirrored1, mirrored2;
    };
    std::vector<Case> cases = {
        {"0 to 180, then back round to -360", 0, 180, -180, -180, 180, -360, true, false},
        {"a quarter, then the second quarter", 0, 90, 90, 90, 90, 180, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode();
        n->setContentSize({40, 20});
        n->setAnchorPoint({0.5f, 0.5f});
        n->runAction(OrbitCamera::create(0.5f, 1, 0, c.z1, c.dz1, 0, 0));
        // A turn takes 30 frames. The ten extra ones show that the angle stays on the node once
        // the action has been removed.
        frames(40);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_NEAR(n->getOrbitAngle(), c.angle1, 1e-3);
        // The limit of -0.5 keeps the edge-on result at 90 degrees, which is close to zero, from
        // counting as mirrored through rounding.
        EXPECT_EQ(n->getNodeToParentTransform().a < -0.5f, c.mirrored1);
        n->runAction(OrbitCamera::create(0.5f, 1, 0, c.z2, c.dz2, 0, 0));
        frames(40);
        EXPECT_NEAR(n->getOrbitAngle(), c.angle2, 1e-3);
        EXPECT_EQ(n->getNodeToParentTransform().a < -0.5f, c.mirrored2);
        n->removeFromParent();
    }
}

// A quarter turn leaves the node edge-on: no width at all.
TEST_F(ActionValues, QuarterOrbitTurnSqueezesToNothing) {
    Node* n = addNode();
    n->setContentSize({40, 20});
    n->runAction(OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0));
    // Exactly the length of the turn, so the box is measured on the frame where the angle reaches
    // 90. Only the width may shrink; the height has to keep its full 20.
    frames(30);
    EXPECT_NEAR(n->getBoundingBox().size.width, 0, 1e-3);
    EXPECT_NEAR(n->getBoundingBox().size.height, 20, 1e-3);
}
