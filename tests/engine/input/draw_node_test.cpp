/*
 * Drives DrawNode through real director frames and compares what reaches the renderer with
 * expected calls. The fixture puts a node at (100, 50) in a running scene. Each drawFrame call
 * installs a recording renderer for a single frame and returns the segments and rectangles it
 * noted. Shapes stay in the node between frames, so a test has to clear it before building the
 * next picture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

using namespace tw;

namespace {

// Writes down every segment and solid rectangle it is asked to draw, in world space.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        std::string kind;
        Vec2 a, b;  // segment ends, or a rect's lower-left and upper-right corners
        float radius;
        Color4B color;
    };
    std::vector<Call> calls;

    void drawPicture(const Texture&, const Rect&, const Rect&, const AffineTransform&, Color4B, bool, bool) override {}
    void drawText(const std::string&, const TextStyle&, const Rect&, const AffineTransform&, Color4B) override {}
    // Maps only two opposite corners, which describes the result fully while the node is merely
    // moved. A rotated node would need all four.
    void drawSolidRect(const Rect& q, const AffineTransform& m, Color4B c) override {
        calls.push_back({"rect", m.apply(q.origin), m.apply(Vec2{q.maxX(), q.maxY()}), 0, c});
    }
    // The ends are transformed but the radius is stored as passed, so a scaled node would still
    // report its local radius.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B c, const AffineTransform& m) override {
        calls.push_back({"seg", m.apply(from), m.apply(to), radius, c});
    }
};

class DrawNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Line width 4: the plain lines in the cases below are expected with radius 2, half of it.
        node = DrawNode::create(4);
        node->setPosition(100, 50);  // so the calls show the node's transform was applied
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // Runs one frame and hands back its calls by value. The renderer lives on this stack frame, so
    // the director's pointer to it must be cleared before returning.
    std::vector<RecordingRenderer::Call> drawFrame() {
        RecordingRenderer r;
        Director::getInstance()->setRenderer(&r);
        Director::getInstance()->runFrames(1);
        Director::getInstance()->setRenderer(nullptr);
        return r.calls;
    }

    Scene* scene = nullptr;
    DrawNode* node = nullptr;
};

const Color4F kGreen{0, 1, 0, 1};
const Color4B kGreenB{0, 255, 0, 255};

std::string describe(const RecordingRenderer::Call& c) {
    char buf[160];
    // %g prints whole floats without decimals, so 100.0f reads "100" and the expected strings stay
    // short.
    snprintf(buf, sizeof buf, "%s (%g,%g)-(%g,%g) r%g", c.kind.c_str(), c.a.x, c.a.y, c.b.x, c.b.y, c.radius);
    return buf;
}

}  // namespace

TEST_F(DrawNodeTest, ShapesReachTheRendererInWorldSpaceAndInOrder) {
    struct Case {
        const char* what;
        std::function<void(DrawNode*)> draw;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"segment keeps its radius", [](DrawNode* d) { d->drawSegment({0, 0}, {10, 20}, 6, kGreen); },
         {"seg (100,50)-(110,70) r6"}},
        {"line is half the line width thick", [](DrawNode* d) { d->drawLine({1, 1}, {2, 2}, kGreen); },
         {"seg (101,51)-(102,52) r2"}},
        {"dot is a zero-length segment", [](DrawNode* d) { d->drawDot({5, 5}, 3, kGreen); },
         {"seg (105,55)-(105,55) r3"}},
        {"rect outline is four closing lines", [](DrawNode* d) { d->drawRect({0, 0}, {10, 5}, kGreen); },
         {"seg (100,50)-(110,50) r2", "seg (110,50)-(110,55) r2", "seg (110,55)-(100,55) r2",
          "seg (100,55)-(100,50) r2"}},
        {"solid rect with corners given backwards", [](DrawNode* d) { d->drawSolidRect({10, 5}, {0, 0}, kGreen); },
         {"rect (100,50)-(110,55) r0"}},
        {"open polyline", [](DrawNode* d) { d->drawPoly({{0, 0}, {1, 0}, {1, 1}}, false, kGreen); },
         {"seg (100,50)-(101,50) r2", "seg (101,50)-(101,51) r2"}},
        {"mixed shapes keep their order",
         [](DrawNode* d) {
             d->drawSolidRect({0, 0}, {1, 1}, kGreen);
             d->drawSegment({0, 0}, {1, 0}, 1, kGreen);
         },
         {"rect (100,50)-(101,51) r0", "seg (100,50)-(101,50) r1"}},
        {"bad radius and degenerate poly draw nothing harmful",
         [](DrawNode* d) {
             // A negative radius becomes 0 and the segment is still drawn. The single-point
             // polygon adds no segment even though it is asked to close, so one call is expected
             // in total.
             d->drawSegment({0, 0}, {1, 0}, -3, kGreen);
             d->drawPoly({{7, 7}}, true, kGreen);
         },
         {"seg (100,50)-(101,50) r0"}},
    };
    for (const auto& c : cases) {
        // All cases share one node, and shapes persist, so leftovers of the previous case would
        // otherwise lead the list.
        node->clear();
        c.draw(node);
        std::vector<std::string> got;
        for (const auto& call : drawFrame()) {
            got.push_back(describe(call));
            EXPECT_EQ(call.color, kGreenB) << c.what;
        }
        EXPECT_EQ(got, c.calls) << c.what;
    }
}

TEST_F(DrawNodeTest, ShapesPersistUntilClearedAndHonourOpacity) {
    node->drawSegment({0, 0}, {1, 1}, 6, Color4F{1, 0, 0, 0.5f});
    EXPECT_EQ(drawFrame().size(), 1u);
    auto again = drawFrame();
    ASSERT_EQ(again.size(), 1u) << "drawn every frame, not once";
    // Alpha 0.5 * 255 = 127.5 rounds to 128.
    EXPECT_EQ(again[0].color, (Color4B{255, 0, 0, 128}));

    node->setOpacity(128);
    again = drawFrame();
    ASSERT_EQ(again.size(), 1u);
    // Opacity 128 scales alpha 128 to 128 * 128 / 255 = 64.25, stored as 64. The shape itself
    // keeps its own colour; the scaling happens when it is drawn.
    EXPECT_EQ(again[0].color.a, 64) << "the node's opacity scales the shape's alpha";

    node->setVisible(false);
    EXPECT_TRUE(drawFrame().empty());
    // Shown again before clearing, so that the empty frame below is due to clear() and not to the
    // node still being hidden.
    node->setVisible(true);
    node->clear();
    EXPECT_TRUE(drawFrame().empty());
}
