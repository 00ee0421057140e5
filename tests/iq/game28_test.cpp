// The candy scale played through taps and the clock: opening boxes, moving candies, the one
// weighing and its total, the choice and its result.
#include <gtest/gtest.h>

#include <string>

#include "IqFixture.h"
#include "iq/measures/Game28.h"

namespace {

// Plays the candy scale with the light box fixed in advance, so that totals and results can be
// predicted. A test calls start() with the light box's number, moves candies with take(), presses
// Go through weigh(), and may then tap a box as its choice. The same tap on a box opens or closes
// it before the weighing and picks it afterwards, so the order of these calls matters. Boxes are
// numbered from 1 throughout.
class Game28Test : public IqTest {
protected:
    // The light candies are in box `fake` (1 to 8).
    Game28* start(int fake) {
        Game28* g = show(Game28::create());
        if (!g) return nullptr;
        // Flag and weight are set together on all the boxes, which also undoes whatever box
        // create() made the light one.
        for (int i = 1; i <= Game28::kBoxes; ++i) {
            Item28* b = box(g, i);
            b->setIsFake(i == fake);
            b->setWeight(i == fake ? Item28::kFakeWeight : Item28::kWeight);
        }
        return g;
    }
    // Turns the 1-based number into an index, so i must be 1 to kBoxes. The puzzle's list keeps
    // hold of the box; the pointer is just borrowed.
    static Item28* box(Game28* g, int i) { return g->boxes[static_cast<std::size_t>(i - 1)].get(); }
    void tapBox(Item28* b) {
        tap(b->getPosition() + tw::Vec2{0, b->getContentSize().height / 2});
        wait(0.55);
    }
    void press(tw::ui::Button* button, int times) {
        // The wait after each tap outlasts the half second in which a further press is ignored, so
        // n presses move n candies.
        for (int i = 0; i < times; ++i) {
            tap(button);
            wait(0.55);
        }
    }
    // Opens the box and takes n candies out onto the scale.
    void take(Game28* g, int i, int n) {
        Item28* b = box(g, i);
        // Tapping an open box would close it, so a box that is already open is left alone.
        if (!b->isOpen) tapBox(b);
        press(b->upButton, n);
    }
    void weigh(Game28* g) {
        tap(g->btGo);
        wait(1.1);
    }
};

struct WeighCase {
    const char* name;
    int fake;
    std::vector<std::pair<int, int>> taken;  // box, candies
    int total;
};

class Game28Weighing : public Game28Test, public ::testing::WithParamInterface<WeighCase> {};

TEST_P(Game28Weighing, ShowsTheTotalOnlyOnceWeighed) {
    const WeighCase& c = GetParam();
    Game28* g = start(c.fake);
    ASSERT_NE(g, nullptr);
    for (auto [i, n] : c.taken) take(g, i, n);
    // The sum follows each candy as it is moved, while the label stays at 0 until Go is pressed.
    EXPECT_EQ(g->totalWeight, c.total);
    EXPECT_EQ(g->weightLabel->getString(), "0");
    weigh(g);
    EXPECT_EQ(g->weightLabel->getString(), std::to_string(c.total));
    EXPECT_TRUE(g->chooseDialog->isVisible());
    for (const auto& b : g->boxes) {
        EXPECT_TRUE(b->isChooseMode);
        EXPECT_TRUE(b->chooseMarker->isVisible());
        EXPECT_FALSE(b->isOpen);
    }
}

std::vector<std::pair<int, int>> oneToEight() {
    std::vector<std::pair<int, int>> v;
    for (int i = 1; i <= 8; ++i) v.push_back({i, i});
    return v;
}

// A normal candy weighs 20 and a light one 15. Taking 1 to 8 candies from boxes 1 to 8 gives 36
// candies, or 720 if all were normal; with box 3 light, three of them are 5 short, giving 705.
INSTANTIATE_TEST_SUITE_P(Cases, Game28Weighing,
                         ::testing::Values(WeighCase{"OneFromARealBox", 4, {{1, 1}}, 20},
                                           WeighCase{"OneFromTheLightBox", 1, {{1, 1}}, 15},
                                           WeighCase{"TheWrittenAnswer", 3, oneToEight(), 720 - 5 * 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PickCase {
    const char* name;
    int fake, picked;
};

class Game28Picking : public Game28Test, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Game28Picking, TheLightBoxWinsAnyOtherLoses) {
    const PickCase& c = GetParam();
    Game28* g = start(c.fake);
    ASSERT_NE(g, nullptr);
    // One candy is enough: the weighing just has to happen, since an empty scale never leads to
    // the choice.
    take(g, 2, 1);
    weigh(g);
    tapBox(box(g, c.picked));
    EXPECT_TRUE(g->gameOver);
    EXPECT_FALSE(g->chooseDialog->isVisible());
    wait(0.6);
    const bool won = c.fake == c.picked;
    EXPECT_EQ(g->btNext->isVisible(), won);
    EXPECT_EQ(g->gameOverImage->getOpacity() == 255, !won);
    EXPECT_EQ(interstitials(), 1);
    for (int i = 1; i <= 8; ++i) {
        const Item28* b = box(g, i);
        // The result pictures are looked for among the box's child sprites. With box 6 light and
        // box 2 picked, box 6 must carry the first and box 2 the second; on a win both are on the
        // same box.
        bool falsePicture = false, pickedPicture = false;
        for (tw::Node* n : b->getChildren()) {
            auto* s = dynamic_cast<tw::Sprite*>(n);
            if (!s) continue;
            falsePicture |= s->getPictureName() == "gameLayer/g28_box_false.png";
            pickedPicture |= s->getPictureName() == "gameLayer/g28_chooised.png";
        }
        EXPECT_EQ(falsePicture, i == c.fake) << "box " << i;
        EXPECT_EQ(pickedPicture, i == c.picked) << "box " << i;
        // Win or loss, the choice is over: no box still asks to be picked.
        EXPECT_FALSE(b->chooseMarker->isVisible()) << "box " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Game28Picking,
                         ::testing::Values(PickCase{"TheLightBox", 6, 6}, PickCase{"AnotherBox", 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The written answer, for every box the light candies can be drawn into: k candies from box k
// (boxes 1 to 4 on the upper row, 5 to 8 on the lower one, left to right), one weighing, and
// the box the shown weight names.
class Game28Answer : public Game28Test, public ::testing::WithParamInterface<int> {};

TEST_P(Game28Answer, TheWrittenAnswerFindsTheLightBox) {
    Game28* g = start(GetParam());
    ASSERT_NE(g, nullptr);
    for (int i = 1; i <= Game28::kBoxes; ++i) {
        const Item28* b = box(g, i);
        EXPECT_EQ(b->getPositionY() > 200, i <= 4) << "box " << i;
        // Boxes 1 and 5 begin a row, so they have no left neighbour to compare with.
        if (i % 4 != 1) EXPECT_GT(b->getPositionX(), box(g, i - 1)->getPositionX()) << "box " << i;
    }
    for (auto [i, n] : oneToEight()) take(g, i, n);
    weigh(g);
    const int shown = std::stoi(g->weightLabel->getString());
    // Each candy from the light box takes 5 off 720, and box k gave k candies, so the shortfall
    // divided by 5 is the box number: 705 shown means 15 / 5 = box 3.
    ASSERT_EQ((720 - shown) % 5, 0);
    tapBox(box(g, (720 - shown) / 5));
    wait(0.6);
    EXPECT_TRUE(g->btNext->isVisible());
}

// The end of Range is exclusive, hence the + 1 to include the last box.
INSTANTIATE_TEST_SUITE_P(EveryDraw, Game28Answer, ::testing::Range(1, Game28::kBoxes + 1));

TEST_F(Game28Test, OneBoxOpenAtATime) {
    Game28* g = start(1);
    tapBox(box(g, 1));
    EXPECT_TRUE(box(g, 1)->isOpen);
    EXPECT_TRUE(box(g, 1)->focusPanel->isVisible());
    tapBox(box(g, 5));
    EXPECT_FALSE(box(g, 1)->isOpen);
    EXPECT_FALSE(box(g, 1)->focusPanel->isVisible());
    EXPECT_TRUE(box(g, 5)->isOpen);
    tapBox(box(g, 5));
    EXPECT_FALSE(box(g, 5)->isOpen);
}

TEST_F(Game28Test, ButtonsActOnlyWhenTheyMay) {
    Game28* g = start(1);
    Item28* b = box(g, 3);
    tapBox(b);
    press(b->downButton, 1);  // a full box takes nothing back
    EXPECT_EQ(b->count, 20);
    EXPECT_EQ(g->totalWeight, 0);
    // Plain taps are used here because press() would wait long enough for the second one to count.
    tap(b->upButton);
    tap(b->upButton);  // within half a second of the last press
    EXPECT_EQ(b->count, 19);
    EXPECT_EQ(b->countLabel->getString(), "19");
    wait(0.55);
    press(b->downButton, 1);
    EXPECT_EQ(b->count, 20);
    EXPECT_EQ(g->totalWeight, 0);
    // The scale is empty again: Go weighs nothing.
    const float plateY = g->scalePlate->getPositionY();
    weigh(g);
    EXPECT_FALSE(g->chooseDialog->isVisible());
    EXPECT_FLOAT_EQ(g->scalePlate->getPositionY(), plateY);
    EXPECT_TRUE(g->goReady);
}

TEST_F(Game28Test, ASecondGoDuringTheChoiceWeighsAgain) {
    Game28* g = start(1);
    take(g, 2, 2);
    const float plateY = g->scalePlate->getPositionY();
    weigh(g);
    EXPECT_FLOAT_EQ(g->scalePlate->getPositionY(), plateY - 25);
    weigh(g);
    // The plate sinks another 25 with each Go, but the total stays at two normal candies, 2 * 20 =
    // 40.
    EXPECT_FLOAT_EQ(g->scalePlate->getPositionY(), plateY - 50);
    EXPECT_TRUE(g->chooseDialog->isVisible());
    EXPECT_EQ(g->weightLabel->getString(), "40");
}

}  // namespace
