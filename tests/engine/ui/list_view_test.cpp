#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "tests/engine/ui/ui_test_support.h"

namespace tw::ui {
namespace {

using testing::EventLog;

// A 400 x 200 horizontal list at the origin with six 100 x 100 items, 20 apart: the row is 700
// wide, so it scrolls from 0 to -300. Each item is a layout holding a touch-enabled picture, as
// the level screens build them; the items sit at y 50..150.
class ListViewSuite : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        addPicture("item.png", 100, 100);
        list = ListView::create();
        list->setDirection(ListView::Direction::HORIZONTAL);
        list->setContentSize({400, 200});
        list->setItemsMargin(20);
        list->setBounceEnabled(true);
        scene->addChild(list);
        logs.assign(6, EventLog{});
        for (int i = 0; i < 6; ++i) {
            Layout* item = Layout::create();
            item->setContentSize({100, 100});
            item->setTouchEnabled(true);
            ImageView* picture = ImageView::create("item.png");
            picture->setAnchorPoint({0, 0});
            picture->setTouchEnabled(true);
            picture->addTouchEventListener(logs[static_cast<std::size_t>(i)].callback());
            item->addChild(picture);
            list->pushBackCustomItem(item);
        }
        Director::getInstance()->runFrames(1);
    }

    float offset() const { return list->getInnerContainerPosition().x; }

    ListView* list = nullptr;
    std::vector<EventLog> logs;
};

TEST_F(ListViewSuite, ItemsArePlacedInARowWithMargins) {
    ASSERT_EQ(list->getItems().size(), 6u);
    EXPECT_EQ(list->getItem(6), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    for (int i = 0; i < 6; ++i) {
        Rect box = list->getItem(i)->getBoundingBox();
        EXPECT_FLOAT_EQ(box.minX(), 120.f * i);
        EXPECT_FLOAT_EQ(box.minY(), 50.f);
    }
    EXPECT_EQ(list->getInnerContainerSize(), Size(700, 200));
}

TEST_F(ListViewSuite, DragScrollsAndCancelsThePressUnderTheFinger) {
    struct Case {
        const char* name;
        Vec2 from, to;
        std::vector<std::string> firstItem;
        float offsetAfter;
    };
    const std::vector<Case> cases = {
        {"tap", {50, 100}, {50, 100}, {"began", "ended"}, 0},
        {"wiggle under the threshold", {50, 100}, {55, 103}, {"began", "moved", "moved", "moved", "moved", "moved", "ended"}, 0},
        {"drag left", {90, 100}, {10, 100}, {"began", "canceled"}, -80},
        {"across the scroll axis is no drag", {50, 60}, {50, 140}, {"began", "moved", "moved", "moved", "moved", "moved", "ended"}, 0},
        {"drag on the empty band below the items", {300, 20}, {200, 20}, {}, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.from == c.to)
            tap(c.from);
        else
            drag(c.from, c.to);
        EXPECT_EQ(logs[0].events, c.firstItem);
        EXPECT_FLOAT_EQ(offset(), c.offsetAfter);
        for (std::size_t i = 1; i < logs.size(); ++i) EXPECT_TRUE(logs[i].events.empty()) << "item " << i;
        TearDown();
    }
}

TEST_F(ListViewSuite, CancelledItemStaysSilentWhileTheDragGoesOn) {
    touch(TouchPhase::Began, {50, 100});
    touch(TouchPhase::Moved, {30, 100});
    EXPECT_TRUE(list->isDragging());
    // The drag carries on over another item and back: no more events for anybody.
    touch(TouchPhase::Moved, {10, 100});
    touch(TouchPhase::Moved, {50, 100});
    touch(TouchPhase::Ended, {50, 100});
    EXPECT_EQ(logs[0].events, (std::vector<std::string>{"began", "canceled"}));
    EXPECT_FALSE(list->isDragging());
}

TEST_F(ListViewSuite, OverscrollSpringsBackWithBounceAndIsStoppedWithout) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        SetUp();
        list->setBounceEnabled(bounce);
        // Far past the right end of the row.
        touch(TouchPhase::Began, {390, 20});
        for (int x = 370; x >= -600; x -= 30) touch(TouchPhase::Moved, {float(x), 20});
        if (bounce) {
            EXPECT_LT(offset(), -300.f);
            EXPECT_GE(offset(), -300.f - 200.f);  // at most half a view of overshoot
        } else {
            EXPECT_FLOAT_EQ(offset(), -300.f);
        }
        touch(TouchPhase::Ended, {-600, 20});
        Director::getInstance()->advance(1.0);
        EXPECT_FLOAT_EQ(offset(), -300.f);
        EXPECT_FALSE(list->isBouncingBack());
        // And past the left end.
        drag({10, 20}, {390, 20});
        drag({10, 20}, {390, 20});
        Director::getInstance()->advance(1.0);
        EXPECT_FLOAT_EQ(offset(), 0.f);
        TearDown();
    }
}

TEST_F(ListViewSuite, JumpToItemClampsIndexAndBounds) {
    struct Case {
        int index;
        Vec2 ratio, anchor;
        float expected;
    };
    const std::vector<Case> cases = {
        {3, {0.5f, 0.5f}, {0.5f, 0.5f}, 200 - 410},  // item 3's middle (410) at the view's middle
        {2, {0, 0}, {0, 0}, -240},                   // item 2's left edge at the view's left edge
        {0, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},          // would scroll past the start: held at 0
        {-5, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},         // clamped to item 0
        {99, {0.5f, 0.5f}, {0.5f, 0.5f}, -300},      // clamped to item 5, then to the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        list->jumpToItem(c.index, c.ratio, c.anchor);
        EXPECT_FLOAT_EQ(offset(), c.expected);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
    }
}

TEST_F(ListViewSuite, JumpRightAfterFillingLaysItemsOutFirst) {
    ListView* fresh = ListView::create();
    fresh->setDirection(ListView::Direction::HORIZONTAL);
    fresh->setContentSize({400, 200});
    for (int i = 0; i < 10; ++i) {
        Layout* item = Layout::create();
        item->setContentSize({100, 100});
        fresh->pushBackCustomItem(item);
    }
    fresh->jumpToItem(9, {1, 0.5f}, {1, 0.5f});  // same frame as the pushes
    EXPECT_FLOAT_EQ(fresh->getInnerContainerPosition().x, -600.f);
}

TEST_F(ListViewSuite, ItemsOutsideTheViewAreNeitherDrawnNorHit) {
    testing::RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    EXPECT_EQ(r.pictures().size(), 4u);  // items 0..3 show (item 3 in part)
    EXPECT_EQ(r.clips, 0);               // every clip popped
    // Item 3 reaches past the view's right edge: that part takes no touch.
    EXPECT_TRUE(list->getItem(3)->getChildren()[0] != nullptr);
    auto* picture3 = static_cast<Widget*>(list->getItem(3)->getChildren()[0]);
    EXPECT_TRUE(picture3->hitTest({390, 100}));
    EXPECT_FALSE(picture3->hitTest({420, 100}));
}

}  // namespace
}  // namespace tw::ui
