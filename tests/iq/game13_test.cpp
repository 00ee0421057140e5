// The balance puzzle played with drags, Go and taps: seating sheep on the pans, the tilt of each
// weighing, the count of weighings, the choice and both stages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/DrawnRect.h"
#include "iq/measures/Game13.h"

namespace {

class Game13Test : public IqTest {
protected:
    // A fresh stage whose impostor the seed picks (the puzzle draws with std::rand).
    Game13* start(int n, unsigned seed = 1) {
        director()->reset();
        kit::clearRecord();
        std::srand(seed);
        Game13* g = show(Game13::create(n));
        wait(0.5);  // the flocks walk to their places
        return g;
    }
    Item13* sheep(Game13* g, int number) {
        const auto i = static_cast<std::size_t>(number - 1);
        return i < g->leftFlock.size() ? g->leftFlock[i] : g->rightFlock[i - g->leftFlock.size()];
    }
    // Carries a sheep by its middle to a point and lets it go there.
    void carry(Item13* s, tw::Vec2 to) {
        tw::Vec2 at = s->convertToWorldSpace({s->getContentSize().width / 2, s->getContentSize().height / 2});
        director()->queueTouch(tw::TouchPhase::Began, 1, at);
        director()->runFrames(1);
        for (int step = 1; step <= 8; ++step) {
            director()->queueTouch(tw::TouchPhase::Moved, 1, at + (to - at) * (static_cast<float>(step) / 8));
            director()->runFrames(1);
        }
        director()->queueTouch(tw::TouchPhase::Ended, 1, to);
        director()->runFrames(1);
        wait(0.4);
    }
    static constexpr tw::Vec2 kLeftPan{450, 400};
    static constexpr tw::Vec2 kRightPan{830, 400};
    static constexpr tw::Vec2 kGround{640, 650};
    void weigh(Game13* g) {
        tap(g->btGo);
        wait(2.1);
    }
    // Weighs the sheep so numbered against each other, and takes them off the pans unless this
    // was the last weighing (then a touch is the answer).
    void weigh(Game13* g, std::initializer_list<int> left, std::initializer_list<int> right) {
        for (int n : left) carry(sheep(g, n), kLeftPan);
        for (int n : right) carry(sheep(g, n), kRightPan);
        weigh(g);
        if (g->chooseMode) return;
        for (int n : left) carry(sheep(g, n), kGround);
        for (int n : right) carry(sheep(g, n), kGround);
    }
    int impostorNumber(Game13* g) {
        Item13* odd = g->findItemDiff();
        for (int n = 1; n <= 2 * g->sheepPerSide; ++n)
            if (sheep(g, n) == odd) return n;
        return 0;
    }
    // The first sheep that is neither the impostor nor `besides`.
    int anHonestSheep(Game13* g, int besides = 0) {
        for (int n = 1;; ++n)
            if (n != impostorNumber(g) && n != besides) return n;
    }
};

TEST_F(Game13Test, FlocksStandOnTheGroundFacingTheMiddle) {
    struct Case {
        int n;
        float leftXs[2], rightXs[2];  // first and last places
    };
    for (const Case& c : std::vector<Case>{{4, {280, 55}, {1000, 1225}}, {6, {280, 30}, {1000, 1250}}}) {
        SCOPED_TRACE(c.n);
        Game13* g = start(c.n);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->leftFlock.size(), static_cast<std::size_t>(c.n));
        EXPECT_FLOAT_EQ(g->leftFlock.front()->getPositionX(), c.leftXs[0]);
        EXPECT_FLOAT_EQ(g->leftFlock.back()->getPositionX(), c.leftXs[1]);
        EXPECT_FLOAT_EQ(g->rightFlock.front()->getPositionX(), c.rightXs[0]);
        EXPECT_FLOAT_EQ(g->rightFlock.back()->getPositionX(), c.rightXs[1]);
        EXPECT_TRUE(g->leftFlock.front()->isFlippedX());
        EXPECT_FALSE(g->rightFlock.front()->isFlippedX());
        EXPECT_EQ(g->weighingsLabel->getString(), c.n == 4 ? "2" : "3");
    }
}

TEST_F(Game13Test, PansSeatSheepFromTheOutsideIn) {
    Game13* g = start(4);
    for (int n : {1, 2, 3, 4}) carry(sheep(g, n), kLeftPan);
    ASSERT_EQ(g->balance->leftPan.size(), 4u);
    const float offsets[] = {-330, -255, -180, -105};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sheep(g, i + 1)->getDistanceWithBridge(), offsets[i]);
        EXPECT_NEAR(sheep(g, i + 1)->getPositionX(), 640 + offsets[i], 0.01);
        EXPECT_NEAR(sheep(g, i + 1)->getPositionY(), 340, 0.01);
    }
    // A fifth on a full pan goes home.
    carry(sheep(g, 5), kLeftPan);
    EXPECT_EQ(g->balance->leftPan.size(), 4u);
    EXPECT_FLOAT_EQ(sheep(g, 5)->getPositionX(), 1000);
    // One sent home frees its slot; one dropped again on its own pan takes the outermost free one.
    carry(sheep(g, 1), kGround);
    EXPECT_FLOAT_EQ(sheep(g, 1)->getPositionX(), 280);
    EXPECT_FLOAT_EQ(sheep(g, 1)->getPositionY(), 235);
    carry(sheep(g, 3), kLeftPan);
    EXPECT_FLOAT_EQ(sheep(g, 3)->getDistanceWithBridge(), -330);
    // Moving to the other pan leaves the first.
    carry(sheep(g, 3), kRightPan);
    EXPECT_EQ(g->balance->leftPan.size(), 2u);
    ASSERT_EQ(g->balance->rightPan.size(), 1u);
    EXPECT_FLOAT_EQ(sheep(g, 3)->getDistanceWithBridge(), 330);
    EXPECT_FALSE(sheep(g, 3)->isFlippedX());
}

TEST_F(Game13Test, TheBeamTiltsToTheHeavierPanAndCarriesItsSheep) {
    struct Case {
        const char* name;
        bool impostorLeft;  // where the light impostor goes, against one honest sheep
        float angle;
    };
    for (const Case& c : std::vector<Case>{{"light on the left", true, 5}, {"light on the right", false, -5}}) {
        SCOPED_TRACE(c.name);
        Game13* g = start(4);
        const int odd = impostorNumber(g), honest = anHonestSheep(g);
        carry(sheep(g, c.impostorLeft ? odd : honest), kLeftPan);
        carry(sheep(g, c.impostorLeft ? honest : odd), kRightPan);
        tap(g->btGo);
        wait(0.75);
        EXPECT_TRUE(g->balance->isUpdating);
        wait(1.0);
        EXPECT_FLOAT_EQ(g->balance->getAngleCurrent(), c.angle);
        EXPECT_FALSE(g->balance->isUpdating);
        Item13* onLeft = g->balance->leftPan.front();
        const tw::Vec2 expected = g->balance->getPosByAngle(-330, Bridge::getRadianFromAngle(90 - c.angle));
        EXPECT_NEAR(onLeft->getPositionX(), expected.x, 0.01);
        EXPECT_NEAR(onLeft->getPositionY(), expected.y, 0.01);
        EXPECT_FLOAT_EQ(onLeft->getRotation(), c.angle);
        // The rotated pan's end dips on the heavy side.
        EXPECT_EQ(expected.y < 340, c.angle < 0);
        EXPECT_FALSE(g->goReady);
        wait(0.3);
        EXPECT_TRUE(g->goReady);
        EXPECT_EQ(g->weighingsLabel->getString(), "1");
    }
}

TEST_F(Game13Test, EqualPansLevelTheBeamAndEmptyPansCostNothing) {
    Game13* g = start(6);
    // Empty pans: the level wobble, and the weighing is kept.
    tap(g->btGo);
    wait(1.0);
    EXPECT_NEAR(g->balance->getAngleCurrent(), 5, 0.5);
    wait(1.1);
    EXPECT_FLOAT_EQ(g->balance->getAngleCurrent(), 0);
    EXPECT_EQ(g->weighingsLabel->getString(), "3");
    // Tilt one way, then equal pans come back level in two steps.
    const int odd = impostorNumber(g), honest = anHonestSheep(g);
    carry(sheep(g, odd), kLeftPan);
    weigh(g);
    const float tilted = g->balance->getAngleCurrent();
    ASSERT_NE(tilted, 0);
    carry(sheep(g, odd), kGround);
    carry(sheep(g, honest), kLeftPan);
    carry(sheep(g, anHonestSheep(g, honest)), kRightPan);
    tap(g->btGo);
    wait(0.5);
    EXPECT_NEAR(g->balance->getAngleCurrent(), -tilted, 0.5);
    wait(0.5);
    EXPECT_FLOAT_EQ(g->balance->getAngleCurrent(), 0);
    wait(1.1);
    EXPECT_EQ(g->weighingsLabel->getString(), "1");
}

struct ChoiceCase {
    const char* name;
    int n;
    bool right;
};

TEST_F(Game13Test, TheChoiceComesOnlyAfterTheLastWeighing) {
    const std::vector<ChoiceCase> cases = {{"stage 1 right", 4, true},
                                           {"stage 1 wrong", 4, false},
                                           {"stage 2 right", 6, true},
                                           {"stage 2 wrong", 6, false}};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        LibUserDefautl::getInstance()->setLevel(1, 12);
        Game13* g = start(c.n);
        const int odd = impostorNumber(g), honest = anHonestSheep(g);
        const int weighings = c.n == 4 ? 2 : 3;
        for (int w = 0; w < weighings; ++w) {
            // Before the last weighing a tap only starts a drag.
            tap(sheep(g, honest)->convertToWorldSpace({30, 28}));
            EXPECT_FALSE(g->gameOver);
            weigh(g, {odd}, {honest});
        }
        EXPECT_TRUE(g->chooseMode);
        EXPECT_TRUE(g->findOddPicture->isVisible());
        EXPECT_FALSE(g->helpSprite->isVisible());
        EXPECT_EQ(g->weighingsLabel->getString(), "0");
        Item13* chosen = sheep(g, c.right ? odd : honest);
        tap(chosen->convertToWorldSpace({31, 20}));
        EXPECT_FALSE(g->findOddPicture->isVisible());
        EXPECT_TRUE(g->gameOver);
        // Nothing is weighed while the result comes.
        tap(g->btGo);
        EXPECT_FALSE(g->balance->isUpdating);
        wait(0.6);
        Item13* impostor = g->findItemDiff();
        EXPECT_FALSE(impostor->numberLabel->isVisible());
        EXPECT_EQ(impostor->getPictureName(),
                  impostor->getValue() > 10 ? "gameLayer/g13_ho.png" : "gameLayer/g13_soi.png");
        wait(1.0);
        if (c.n == 4 && c.right) {
            settle();
            Game13* next = screen<Game13>();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->sheepPerSide, 6);
            EXPECT_EQ(interstitials(), 0);
        } else {
            EXPECT_EQ(screen<Game13>(), g);
            EXPECT_EQ(interstitials(), 1);
            EXPECT_EQ(g->btNext->isVisible(), c.right);
            EXPECT_EQ(g->gameOverImage->getOpacity(), c.right ? 0 : 255);
            EXPECT_EQ(sheep(g, honest)->getOpacity(), 170);
            EXPECT_EQ(impostor->getOpacity(), 255);
        }
        // Only the second stage's win moves the progress on.
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), c.n == 6 && c.right ? 13 : 12);
    }
}

// The second stage's written answer, followed where both first weighings are level: sheep 12 is
// the impostor, but it can only be chosen once the third weighing is spent, as the answer says.
TEST_F(Game13Test, TheWrittenAnswerSpendsAllThreeWeighingsWhenTwelveIsLeft) {
    const std::pair<const char*, const char*> cases[] = {{"", "cân 12 với 1"}, {"e", "weigh 12 against 1"}};
    for (const auto& [language, third] : cases) {
        SCOPED_TRACE(std::string("language '") + language + "'");
        tw::KeyValueStore::getInstance()->setStringForKey("language", language);
        LibUserDefautl::getInstance()->setLevel(1, 12);
        Game13* g = start(6);
        for (int n = 1; n <= 12; ++n) sheep(g, n)->setValue(n == 12 ? Item13::kLightWeight : Item13::kSheepWeight);
        EXPECT_NE(g->answerLabel->getString().find(third), std::string::npos);
        weigh(g, {1, 2, 3, 4}, {5, 6, 7, 8});
        weigh(g, {9, 10, 11}, {1, 2, 3});
        EXPECT_FALSE(g->chooseMode);
        weigh(g, {12}, {1});
        ASSERT_TRUE(g->chooseMode);
        tap(sheep(g, 12)->convertToWorldSpace({31, 20}));
        wait(1.6);
        EXPECT_TRUE(g->btNext->isVisible());
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 13);
    }
}

// The written answers as decision trees, step by step as their texts give them: a weighing of
// the sheep so numbered, then where each reading of the beam leads. A pick (below 0) names the
// sheep -n to tap once the weighings are spent.
struct Weighing {
    std::vector<int> left, right;
    int level, leftDown, rightDown;  // the next step, or -sheep
};

// Dapan13a: a light wolf among 8.
const std::vector<Weighing> kFirstStage = {
    /*0*/ {{1, 2, 3}, {5, 6, 7}, 1, 3, 2},
    /*1*/ {{4}, {8}, 0, -8, -4},  // level cannot happen here: one of them is the wolf
    /*2*/ {{1}, {2}, -3, -2, -1},
    /*3*/ {{5}, {6}, -7, -6, -5},
};

// Dapan13b: one impostor among 12, lighter or heavier.
const std::vector<Weighing> kSecondStage = {
    /*0*/ {{1, 2, 3, 4}, {5, 6, 7, 8}, 1, 2, 3},
    /*1*/ {{9, 10, 11}, {1, 2, 3}, 4, 5, 6},
    /*2*/ {{1, 2, 5}, {3, 6, 9}, 7, 8, 9},
    /*3*/ {{5, 6, 1}, {7, 2, 9}, 10, 11, 12},
    /*4*/ {{12}, {1}, -12, -12, -12},
    /*5*/ {{9}, {10}, -11, -9, -10},  // 9,10,11 were heavier: the heavier
    /*6*/ {{9}, {10}, -11, -10, -9},  // 9,10,11 were lighter: the lighter
    /*7*/ {{7}, {8}, -4, -8, -7},
    /*8*/ {{1}, {2}, -6, -1, -2},
    /*9*/ {{3}, {9}, -5, -3, -3},
    /*10*/ {{3}, {4}, -8, -4, -3},
    /*11*/ {{5}, {6}, -2, -5, -6},
    /*12*/ {{7}, {9}, -1, -7, -7},
};

struct Draw {
    int stage;   // sheep per side
    int odd;     // the impostor's number
    int weight;  // its weight
};

std::string drawName(const ::testing::TestParamInfo<Draw>& info) {
    return "Stage" + std::to_string(info.param.stage == 4 ? 1 : 2) + "Sheep" + std::to_string(info.param.odd) +
           (info.param.weight == Item13::kLightWeight ? "Light" : "Heavy");
}

std::vector<Draw> everyDraw() {
    std::vector<Draw> all;
    for (int odd = 1; odd <= 8; ++odd) all.push_back({4, odd, Item13::kLightWeight});
    for (int odd = 1; odd <= 12; ++odd)
        for (int w : {Item13::kLightWeight, Item13::kHeavyWeight}) all.push_back({6, odd, w});
    return all;
}

class Game13Answer : public Game13Test, public ::testing::WithParamInterface<Draw> {};

TEST_P(Game13Answer, TheWrittenAnswerFindsTheImpostor) {
    const Draw& d = GetParam();
    LibUserDefautl::getInstance()->setLevel(1, 12);
    Game13* g = start(d.stage);
    for (int n = 1; n <= 2 * d.stage; ++n) sheep(g, n)->setValue(n == d.odd ? d.weight : Item13::kSheepWeight);
    const std::vector<Weighing>& tree = d.stage == 4 ? kFirstStage : kSecondStage;
    int step = 0;
    while (step >= 0) {
        const Weighing& w = tree[static_cast<std::size_t>(step)];
        for (int n : w.left) carry(sheep(g, n), kLeftPan);
        for (int n : w.right) carry(sheep(g, n), kRightPan);
        weigh(g);
        // The beam rests tilted 5 degrees toward the heavier pan, or level.
        const float tilt = g->balance->getAngleCurrent();
        step = tilt < -1 ? w.leftDown : tilt > 1 ? w.rightDown : w.level;
        if (g->chooseMode) break;
        for (int n : w.left) carry(sheep(g, n), kGround);
        for (int n : w.right) carry(sheep(g, n), kGround);
    }
    ASSERT_TRUE(g->chooseMode);
    ASSERT_LT(step, 0) << "the weighings ran out before the answer named a sheep";
    EXPECT_EQ(-step, d.odd);
    tap(sheep(g, -step)->convertToWorldSpace({31, 20}));
    wait(1.6);
    if (d.stage == 4) {
        settle();
        EXPECT_EQ(screen<Game13>()->sheepPerSide, 6);  // on to the second stage
    } else {
        EXPECT_TRUE(g->btNext->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDraw, Game13Answer, ::testing::ValuesIn(everyDraw()), drawName);

TEST_F(Game13Test, TheImpostorIsLightInStageOneAndEitherInStageTwo) {
    bool sawLight = false, sawHeavy = false;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Game13* first = start(4, seed);
        ASSERT_NE(first->findItemDiff(), nullptr);
        EXPECT_EQ(first->findItemDiff()->getValue(), Item13::kLightWeight);
        Game13* second = start(6, seed);
        const int v = second->findItemDiff()->getValue();
        EXPECT_TRUE(v == Item13::kLightWeight || v == Item13::kHeavyWeight) << v;
        (v == Item13::kLightWeight ? sawLight : sawHeavy) = true;
    }
    EXPECT_TRUE(sawLight);
    EXPECT_TRUE(sawHeavy);
}

TEST_F(Game13Test, AnswersAndResetToTheFirstStage) {
    Game13* g = start(6);
    // The long second answer is wrapped on its card, inside the screen.
    EXPECT_TRUE(tw::inside(tw::drawnRect(g->answerLabel), tw::Rect{0, 0, 1280, 800}, 0));
    EXPECT_FLOAT_EQ(g->answerLabel->getScaleX(), 0.85f);
    EXPECT_NE(g->answerLabel->getString().find("5,6,7,8"), std::string::npos);
    tap(g->btReset);
    settle();
    Game13* first = screen<Game13>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sheepPerSide, 4);
}

}  // namespace
