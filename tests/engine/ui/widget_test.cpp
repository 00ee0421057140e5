/*
 * Presses, slides and lifts on buttons and check boxes, and draws widgets into a recorder, then
 * compares the events, state and pictures with what is expected. Touches pass from the fixture
 * through the director to the widget, whose listeners fill a log or a counter; looks are read from
 * the quads and tints passed to the renderer. Tests with a table of touch cases rebuild the whole
 * fixture for each case, while the button look table keeps one scene and removes its button after
 * each case. Listeners are attached before the touches they should see.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/ui_test_support.h"

namespace tw::ui {
namespace {

using testing::EventLog;
using testing::RecordingRenderer;

class WidgetTouchSuite : public testing::UiTest {
protected:
    // A 100 x 50 button centred on (200, 200): x 150..250, y 175..225.
    Button* addButton(Node* parent, Vec2 at = {200, 200}) {
        // The button takes its 100 x 50 size from this picture, so the picture has to be in the
        // cache before the button is created.
        addPicture("btn.png", 100, 50);
        Button* b = Button::create("btn.png");
        b->setPosition(at);
        parent->addChild(b);
        // The parent keeps the button alive; the caller gets a borrowed pointer that is good until
        // the button is removed or the scene is reset.
        return b;
    }
};

struct Step {
    TouchPhase phase;
    Vec2 at;
};

TEST_F(WidgetTouchSuite, TouchPhasesBecomeWidgetEvents) {
    // With the button covering x 150..250 and y 175..225, `in` and `in2` lie on it and `out` lies
    // well clear of it.
    const Vec2 in{200, 200}, in2{230, 210}, out{400, 400};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // The place of the press decides whether the button takes the touch, and the place of the lift
    // decides between "ended" and "canceled". Moves in between are reported even when off the
    // button, so sliding off and back gives two "moved" and still ends normally. The edge case
    // uses two opposite corners, which count as inside.
    const std::vector<Case> cases = {
        {"tap", {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, {"began", "ended"}},
        {"move inside", {{TouchPhase::Began, in}, {TouchPhase::Moved, in2}, {TouchPhase::Ended, in2}}, {"began", "moved", "ended"}},
        {"slide off and lift", {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Ended, out}}, {"began", "moved", "canceled"}},
        {"off and back on", {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Moved, in2}, {TouchPhase::Ended, in2}},
         {"began", "moved", "moved", "ended"}},
        {"lifted elsewhere without a move", {{TouchPhase::Began, in}, {TouchPhase::Ended, out}}, {"began", "canceled"}},
        {"interrupted", {{TouchPhase::Began, in}, {TouchPhase::Cancelled, in}}, {"began", "canceled"}},
        {"starts outside", {{TouchPhase::Began, out}, {TouchPhase::Moved, in}, {TouchPhase::Ended, in}}, {}},
        {"edge is inside", {{TouchPhase::Began, {150, 175}}, {TouchPhase::Ended, {250, 225}}}, {"began", "ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once; running it again drops the previous button, so events
        // of one case cannot leak into the next.
        SetUp();
        Button* b = addButton(scene);
        EventLog log;
        b->addTouchEventListener(log.callback());
        int clicks = 0;
        b->addClickEventListener([&](Ref*) { ++clicks; });
        for (const auto& s : c.steps) touch(s.phase, s.at);
        EXPECT_EQ(log.events, c.expected);
        // A click is due just when the last event is "ended". The empty check comes first because
        // back() on an empty vector is undefined.
        EXPECT_EQ(clicks, c.expected.empty() || c.expected.back() != "ended" ? 0 : 1);
        // The scripts finish with a lift or a cancel, so no pressed look may be left over, even
        // for the touch that began outside.
        EXPECT_FALSE(b->isHighlighted());
        TearDown();
    }
}

TEST_F(WidgetTouchSuite, WhoTakesATouch) {
    struct Case {
        const char* name;
        std::function<void(Button*)> configure;
        bool takes;
    };
    // Dimming changes the look alone, while disabling, switching touch off or hiding the button or
    // its parent keeps the tap from reaching it. The last two cases check that a button gets
    // touches back after being switched off or taken out of the tree.
    const std::vector<Case> cases = {
        {"plain", [](Button*) {}, true},
        {"dimmed still takes touches", [](Button* b) { b->setBright(false); }, true},
        {"disabled", [](Button* b) { b->setEnabled(false); }, false},
        {"touch disabled", [](Button* b) { b->setTouchEnabled(false); }, false},
        {"hidden", [](Button* b) { b->setVisible(false); }, false},
        {"hidden parent", [](Button* b) { b->getParent()->setVisible(false); }, false},
        {"touch enabled again", [](Button* b) { b->setTouchEnabled(false); b->setTouchEnabled(true); }, true},
        {"re-added to the scene", [](Button* b) {
             // removeFromParent gives up the parent's reference, which could destroy the button
             // before it is added again; `keep` holds it over the gap. The parent is read first,
             // while the button still has one.
             RefPtr<Button> keep(b);
             Node* parent = b->getParent();
             b->removeFromParent();
             parent->addChild(b);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // An extra node between scene and button lets a case hide the parent without hiding the
        // scene. It sits at the origin unscaled, so the button stays at (200, 200).
        Node* holder = Node::create();
        scene->addChild(holder);
        Button* b = addButton(holder);
        EventLog log;
        b->addTouchEventListener(log.callback());
        c.configure(b);
        tap({200, 200});
        EXPECT_EQ(log.events, (c.takes ? std::vector<std::string>{"began", "ended"} : std::vector<std::string>{}));
        TearDown();
    }
}

TEST_F(WidgetTouchSuite, TopButtonSwallowsUnlessToldNotTo) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "passing through");
        SetUp();
        Button* below = addButton(scene);
        Button* above = addButton(scene, {220, 200});  // drawn later: on top
        above->setSwallowTouches(swallow);
        EventLog belowLog, aboveLog;
        below->addTouchEventListener(belowLog.callback());
        above->addTouchEventListener(aboveLog.callback());
        // The lower button covers x 150..250 and the upper one 170..270, so 210 lies on both,
        // while the later tap at 155 lies on the lower one alone.
        tap({210, 200});
        EXPECT_EQ(aboveLog.events, (std::vector<std::string>{"began", "ended"}));
        EXPECT_EQ(belowLog.events, (swallow ? std::vector<std::string>{} : std::vector<std::string>{"began", "ended"}));
        // Where only the lower one lies, it gets the touch.
        aboveLog.events.clear();
        belowLog.events.clear();
        tap({155, 200});
        EXPECT_TRUE(aboveLog.events.empty());
        EXPECT_EQ(belowLog.events, (std::vector<std::string>{"began", "ended"}));
        TearDown();
    }
}

TEST_F(WidgetTouchSuite, ClippingParentLimitsTheHitArea) {
    Layout* clip = Layout::create();
    clip->setContentSize({200, 200});  // x 0..200
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    Button* b = addButton(clip);  // x 150..250: the right part lies outside the clip
    EventLog log;
    b->addTouchEventListener(log.callback());
    // At y 200 both points are on the clip's top edge, which counts as inside. x 230 is on the
    // button but past the clip's right edge at 200.
    EXPECT_TRUE(b->hitTest({160, 200}));
    EXPECT_FALSE(b->hitTest({230, 200}));
    // The same point goes through a real tap too, to show that touch delivery obeys the clip as
    // hitTest does.
    tap({230, 200});
    EXPECT_TRUE(log.events.empty());
    tap({160, 200});
    EXPECT_EQ(log.events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(WidgetTouchSuite, HitTestFollowsTheWorldTransform) {
    Node* holder = Node::create();
    holder->setPosition(100, 0);
    holder->setScale(2);
    scene->addChild(holder);
    Button* b = addButton(holder, {50, 100});  // 200 x 100 on screen around (200, 200)
    // The centre is 100 + 2 * 50 = 200 across and 2 * 100 = 200 up, so the button covers x
    // 100..300 and y 150..250. The two misses below are one unit outside.
    EXPECT_TRUE(b->hitTest({105, 155}));
    EXPECT_TRUE(b->hitTest({295, 245}));
    EXPECT_FALSE(b->hitTest({99, 200}));
    EXPECT_FALSE(b->hitTest({200, 251}));
}

TEST_F(WidgetTouchSuite, PressedZoomGrowsWhileHeldAndRestores) {
    for (TouchPhase release : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        SetUp();
        Button* b = addButton(scene);
        // A scale other than 1 shows that the zoom multiplies the button's own scale and that
        // letting go returns to 0.5, not to 1.
        b->setScale(0.5f);
        b->setPressedActionEnabled(true);
        touch(TouchPhase::Began, {200, 200});
        // One frame has run since the press, so the zoom has to take effect at once; easing it in
        // over several frames would fail here.
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f * (1 + Widget::kPressedZoom));
        touch(TouchPhase::Moved, {600, 600});  // off the widget: back to normal size
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
        // Sliding back on zooms again from the resting scale, so repeated slides must not add up.
        touch(TouchPhase::Moved, {200, 200});
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f * (1 + Widget::kPressedZoom));
        touch(release, {200, 200});
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(b->getScaleY(), 0.5f);
        TearDown();
    }
}

TEST_F(WidgetTouchSuite, CheckBoxTapsRaiseEventsButSetSelectedDoesNot) {
    addPicture("box.png", 60, 60);
    addPicture("cross.png", 60, 60);
    CheckBox* box = CheckBox::create("box.png", "cross.png");
    box->setPosition(300, 300);
    scene->addChild(box);
    std::vector<std::string> events;
    box->addEventListener([&](Ref* sender, CheckBox::EventType t) {
        EXPECT_EQ(sender, box);
        events.push_back(t == CheckBox::EventType::SELECTED ? "selected" : "unselected");
    });
    EventLog touches;
    box->addTouchEventListener(touches.callback());

    // Setting the state from code raises no event. The box ends unselected, so the first tap below
    // has to select it.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_TRUE(events.empty());

    tap({300, 300});
    EXPECT_TRUE(box->isSelected());
    tap({300, 300});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (std::vector<std::string>{"selected", "unselected"}));
    EXPECT_EQ(touches.events, (std::vector<std::string>{"began", "ended", "began", "ended"}));

    // A press that slides off does not flip it.
    touch(TouchPhase::Began, {300, 300});
    // The lift is off the box, so the press is cancelled and neither the state nor the two
    // recorded events change.
    touch(TouchPhase::Ended, {600, 600});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTouchSuite, CallbackMayRemoveTheWidget) {
    Button* b = addButton(scene);
    int ended = 0;
    b->addTouchEventListener([&](Ref* sender, Widget::TouchEventType t) {
        if (t != Widget::TouchEventType::ENDED) return;
        ++ended;
        // The removal happens while the button is still handling its own touch, and the scene's
        // reference goes with it. The button has to survive until its handler returns, and `b`
        // must not be used after this tap.
        static_cast<Node*>(sender)->removeFromParent();
    });
    tap({200, 200});
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A second tap on the same spot shows that the removed button no longer receives touches.
    tap({200, 200});
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetTouchSuite, OpacityCascadesToChildWidgets) {
    Layout* root = Layout::create();
    ImageView* picture = ImageView::create();
    root->addChild(picture);
    // The root is not in a scene and no frame runs, so the child's displayed opacity must be
    // current as soon as the setter returns. Going to 0 first and then to 128 shows it is worked
    // out afresh, not scaled down from the last displayed value.
    root->setOpacity(0);
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
    root->setOpacity(128);
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
}

class WidgetHelperSuite : public testing::UiTest {};

TEST_F(WidgetHelperSuite, SeeksByNameAndTagThroughTheWholeTree) {
    Layout* root = Layout::create();
    root->setName("root");
    Node* plain = Node::create();  // not a widget: walked through, never returned
    // Has the same name as the button and comes before it in the tree, so a search that accepted
    // plain nodes would return this one.
    plain->setName("BT_Reset");
    root->addChild(plain);
    Layout* inner = Layout::create();
    plain->addChild(inner);
    Button* deep = Button::create();
    deep->setName("BT_Reset");
    deep->setTag(7);
    inner->addChild(deep);

    EXPECT_EQ(Helper::seekWidgetByName(root, "BT_Reset"), deep);
    // The search includes the node it starts from. A null start or a missing name gives null, not
    // an error.
    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "missing"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "root"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 7), deep);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 8), nullptr);
}

// --- looks ------------------------------------------------------------------------------------

class WidgetLookSuite : public testing::UiTest {};

TEST_F(WidgetLookSuite, ButtonShowsThePictureOfItsState) {
    addPicture("n.png", 100, 50);
    addPicture("p.png", 100, 50);
    addPicture("d.png", 100, 50);
    struct Case {
        const char* name;
        std::string disabledPicture;
        bool bright, enabled, pressed;
        std::string shown;
        bool greyed;
    };
    // Dimmed or disabled wins over pressed. Without a disabled picture the normal one is drawn
    // with a darker tint, which `greyed` expects to see as a red value below 255.
    const std::vector<Case> cases = {
        {"normal", "d.png", true, true, false, "n.png", false},
        {"pressed", "d.png", true, true, true, "p.png", false},
        {"dimmed", "d.png", false, true, false, "d.png", false},
        {"dimmed and pressed", "d.png", false, true, true, "d.png", false},
        {"disabled", "d.png", true, false, false, "d.png", false},
        {"dimmed, no disabled picture", "", false, true, false, "n.png", true},
        {"disabled, no disabled picture", "", true, false, false, "n.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button* b = Button::create("n.png", "p.png", c.disabledPicture);
        b->setPosition(200, 200);
        scene->addChild(b);
        b->setBright(c.bright);
        b->setEnabled(c.enabled);
        // The finger stays down during the draw, since the pressed picture shows just while the
        // button is held.
        if (c.pressed) touch(TouchPhase::Began, {200, 200});
        RecordingRenderer r;
        Director::getInstance()->drawScene(r);
        auto pics = r.pictures();
        // The scene is shared by the cases, so exactly one picture also proves that the previous
        // button is gone. ASSERT stops the test before pics[0] could be read from an empty list.
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].name, c.shown);
        EXPECT_EQ(pics[0].color.r < 255, c.greyed);
        // Lifts the finger before the button goes, so that the next case starts with no touch in
        // progress.
        if (c.pressed) touch(TouchPhase::Ended, {200, 200});
        b->removeFromParent();
    }
}

TEST_F(WidgetLookSuite, NineSliceKeepsCornersAndCoversTheBox) {
    addPicture("panel.png", 30, 30);
    ImageView* v = ImageView::create("panel.png");
    v->setScale9Enabled(true);
    // The middle 10 x 10 of a 30 x 30 picture may stretch, which leaves a border of 10 on each
    // side.
    v->setCapInsets(Rect(10, 10, 10, 10));
    v->setAnchorPoint({0, 0});
    v->setContentSize({200, 100});
    scene->addChild(v);
    RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    auto pics = r.pictures();
    ASSERT_EQ(pics.size(), 9u);
    float area = 0;
    for (const auto& p : pics) area += p.quad.size.width * p.quad.size.height;
    // Corners 400, top and bottom 3600, sides 1600 and middle 14400 add up to 20000; a gap or an
    // overlap would change the sum.
    EXPECT_FLOAT_EQ(area, 200.f * 100.f);
    // The picture's top-left corner (rows run top down) lands, unstretched, at the box's top left.
    EXPECT_EQ(pics[0].texRect, Rect(0, 0, 10, 10));
    // The box has y going up, so the top row of a box 100 high starts at 90, although the same
    // corner is at y 0 in the picture.
    EXPECT_EQ(pics[0].quad, Rect(0, 90, 10, 10));
    // Its bottom-right corner at the bottom right.
    EXPECT_EQ(pics[8].texRect, Rect(20, 20, 10, 10));
    EXPECT_EQ(pics[8].quad, Rect(190, 0, 10, 10));

    // Smaller than two corners: the corners shrink to fit rather than overlap.
    v->setContentSize({10, 10});
    // The recorder keeps adding to its list, so the nine pieces of the first draw must go before
    // the area is summed again.
    r.drawn.clear();
    Director::getInstance()->drawScene(r);
    area = 0;
    for (const auto& p : r.pictures()) area += p.quad.size.width * p.quad.size.height;
    // Four corners left at 10 x 10 would cover 400, four times the box.
    EXPECT_FLOAT_EQ(area, 100.f);
}

TEST_F(WidgetLookSuite, MissingPicturesLeaveAnEmptyButUsableWidget) {
    // Must exist before the button is created, because the error is logged during creation.
    testing::ErrorCapture errors;
    Button* b = Button::create("nowhere.png", "", "");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->getNormalPicture().empty());
    EXPECT_FALSE(errors.lines.empty());
    // No picture means no size to take over, so the test sets one; the button then covers x
    // 60..140 and y 80..120, and the tap lands on it.
    b->setContentSize({80, 40});
    b->setPosition(100, 100);
    scene->addChild(b);
    EventLog log;
    b->addTouchEventListener(log.callback());
    tap({100, 100});
    EXPECT_EQ(log.events, (std::vector<std::string>{"began", "ended"}));
    RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    // Nothing at all is drawn for the lost picture, not even a placeholder picture.
    EXPECT_TRUE(r.pictures().empty());
}

}  // namespace
}  // namespace tw::ui
