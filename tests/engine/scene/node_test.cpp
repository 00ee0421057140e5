/*
 * Checks the scene tree: how a node's anchor, scale, rotation and position combine into a
 * transform, and how children are ordered, found, removed and coloured. The geometry tests work on
 * loose nodes and need no running scene. The lifecycle and memory tests go through the Director,
 * where a frame must run before a replaced scene is gone. The fixture resets that shared Director
 * on both sides, so no scene passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace tw;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

// Compares with a tolerance because rotated boxes come from sines and cosines in float. The text
// names the case when a side is off.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << what;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}

}  // namespace

// The box is in the parent's space, with the anchor resting on (100, 50). Scaled by 2 and 0.5, the
// 40 x 20 node measures 80 x 10, and with a centred anchor its corner is (100 - 40, 50 - 5) = (60,
// 45). A quarter turn swaps the sides to 20 x 40.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleRotationAndFlips) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect box;
    } cases[] = {
        {"plain, anchor at origin", {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {"scaled per axis about the centre", {0.5f, 0.5f}, 2, 0.5f, 0, {60, 45, 80, 10}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {"mirrored by a negative scale", {0.5f, 0.5f}, -1, 1, 0, {80, 40, 40, 20}},
        // 45 degrees: the box around the turned 40 x 20 rectangle is (40+20)/sqrt2 on each side.
        {"eighth turn", {0.5f, 0.5f}, 1, 1, 45, {100 - 21.2132f, 50 - 21.2132f, 42.4264f, 42.4264f}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize({40, 20});
        n->setAnchorPoint(c.anchor);
        n->setPosition(100, 50);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectRect(n->getBoundingBox(), c.box, c.what);
    }
}

TEST_F(NodeTest, RotationIsClockwiseWithYUp) {
    Node* n = Node::create();
    n->setRotation(90);
    // A point to the right of the node ends up below it.
    Vec2 p = n->getNodeToParentTransform().apply({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, NestedTransformsAndPointConversion) {
    Node* root = Node::create();
    root->setPosition(200, 100);
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    // The child turns about its centre, which is therefore the point that lands on its position
    // (10, 0).
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);
    root->addChild(child);

    Vec2 world = child->convertToWorldSpace({10, 5});  // right edge middle of the child
    // In root space: centre at (10,0); (5,0) from the centre turns to (0,-5) -> (10,-5). Scaled by 2.
    EXPECT_TRUE(world.fuzzyEquals({220, 90}, 1e-3f)) << world.x << "," << world.y;
    EXPECT_TRUE(child->convertToNodeSpace(world).fuzzyEquals({10, 5}, 1e-3f));
    // This variant measures from the anchor instead of the corner: (10, 5) less the anchor at (5,
    // 5) is (5, 0).
    EXPECT_TRUE(child->convertToNodeSpaceAR(world).fuzzyEquals({5, 0}, 1e-3f));

    // Moving the parent afterwards is seen by the child's cached transform chain.
    root->setPosition(0, 0);
    // With the root at the origin just its scale is left: (10, -5) times 2.
    EXPECT_TRUE(child->convertToWorldSpace({10, 5}).fuzzyEquals({20, -10}, 1e-3f));
}

// For an ordinary node with a centred anchor the box would begin at 10 - 50 = -40; a layer's
// position is its bottom-left corner whatever the anchor.
TEST_F(NodeTest, LayerPositionIgnoresItsAnchor) {
    Layer* layer = Layer::create();
    layer->setContentSize({100, 100});
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), {10, 20, 100, 100}, "layer");
    layer->setScale(0.5f);  // still scales about its centre
    // The centre of the layer is (10 + 50, 20 + 50) = (60, 70). Half-size sides of 50 around it
    // start at (35, 45).
    expectRect(layer->getBoundingBox(), {35, 45, 50, 50}, "scaled layer");
}

// The orbit angle multiplies the width by its cosine: 60 degrees gives 40 * 0.5 = 20 and leaves
// the height alone, while 180 degrees gives -1 and mirrors the node about its anchor.
TEST_F(NodeTest, OrbitAngleSqueezesAndMirrorsHorizontally) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setOrbitAngle(60);
    expectRect(n->getBoundingBox(), {-10, -10, 20, 20}, "squeezed to half width");
    n->setOrbitAngle(180);
    Vec2 right = n->getNodeToParentTransform().apply({40, 10});
    EXPECT_NEAR(right.x, -20, 1e-3);  // the right edge now shows on the left
}

TEST_F(NodeTest, ChildrenDrawInZOrderWithTiesInArrivalOrder) {
    Node* parent = Node::create();
    std::vector<Node*> kids;
    const int zs[] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i) {
        Node* c = Node::create();
        c->setTag(i);
        parent->addChild(c, zs[i]);
        kids.push_back(c);
    }
    // Sorting is asked for here because no frame is drawn in this test. The tags are single digits
    // equal to the arrival order, so the string reads as the drawing order from back to front.
    auto order = [&] {
        std::string s;
        parent->sortAllChildren();
        for (Node* c : parent->getChildren()) s += std::to_string(c->getTag());
        return s;
    };
    // z -1 holds tag 3, z 0 holds 1 and 4, z 1 holds 0 and 2.
    EXPECT_EQ(order(), "31402");
    // Reordered to a z it already shares: it now draws above the siblings of that z.
    parent->reorderChild(kids[0], 0);
    // Tag 0 has left z 1 and joined z 0 behind 1 and 4, with tag 2 alone above, so the string
    // happens to stay the same.
    EXPECT_EQ(order(), "31402");
    parent->reorderChild(kids[1], 0);
    // Tag 1 already had z 0, yet it moves behind 4 and 0: reordering counts as a new arrival.
    EXPECT_EQ(order(), "34012");
    kids[2]->setLocalZOrder(-5);
    EXPECT_EQ(order(), "23401");
}

TEST_F(NodeTest, LookupAndRemovalByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, std::string("boat"));
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("boat"), b);
    EXPECT_EQ(b->getParent(), parent);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    b->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildByTag(12345), nullptr);
    parent->removeChildByTag(12345);  // absent: nothing happens
    // A node already under a parent is not adopted twice.
    Node* other = Node::create();
    Node* c = Node::create();
    parent->addChild(c);
    other->addChild(c);
    EXPECT_EQ(c->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

// What is displayed is the node's own value times the parent's, divided by 255, and applies once
// cascading is on at the parent. A child's own setting is kept throughout.
TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Whole-number division: 25600 / 255 gives 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    Node* late = Node::create();
    parent->addChild(late);  // a child added later inherits at once
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Channel by channel: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 255 * 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
}

TEST_F(NodeTest, LifecycleHooksRunInOrderForTheWholeTree) {
    std::vector<std::string> log;
    // Each hook calls the Node version first, and that one visits the children. The line is added
    // on the way back, which is why "b" comes before its parent "a" in the expected log.
    struct Hooked : Node {
        std::vector<std::string>* log = nullptr;
        std::string id;
        void onEnter() override { Node::onEnter(); log->push_back(id + ":enter"); }
        void onEnterTransitionDidFinish() override { Node::onEnterTransitionDidFinish(); log->push_back(id + ":entered"); }
        void onExitTransitionDidStart() override { Node::onExitTransitionDidStart(); log->push_back(id + ":leaving"); }
        void onExit() override { Node::onExit(); log->push_back(id + ":exit"); }
    };
    auto make = [&](const std::string& id) {
        auto* n = new Hooked();
        n->log = &log;
        n->id = id;
        n->autorelease();
        return n;
    };
    Scene* scene = Scene::create();
    Hooked* a = make("a");
    a->addChild(make("b"));
    scene->addChild(a);
    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(a->isRunning());
    Director::getInstance()->replaceScene(Scene::create());
    // The leaving and exit hooks run when the swap is made, which takes a frame.
    Director::getInstance()->runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:enter", "b:entered", "a:entered", "b:leaving", "a:leaving",
                                             "b:exit", "a:exit"}));
}

TEST_F(NodeTest, ReplacedSceneFreesEveryNode) {
    // Counted before anything is created, so the checks below measure just what this test leaves
    // behind.
    const long before = Ref::liveCount();
    Scene* first = Scene::create();
    for (int i = 0; i < 20; ++i) {
        Node* n = Node::create();
        n->addChild(Sprite::create());
        // The timer is part of the check: a scheduler that held on to its node would keep the
        // count up. Three frames are far short of half a second, so it is still pending when the
        // scene is replaced.
        n->schedule([](float) {}, "tick", 0.5f);
        first->addChild(n);
    }
    Director::getInstance()->runWithScene(first);
    Director::getInstance()->runFrames(3);
    Director::getInstance()->replaceScene(Scene::create());
    Director::getInstance()->runFrames(2);
    // Only the new scene is left.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    Director::getInstance()->reset();
    EXPECT_EQ(Ref::liveCount(), before);
}
