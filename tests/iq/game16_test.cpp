// The four couples on the wide river, played through taps and the clock: the boat that never
// leaves empty, the arrows at each landing, the jealous husband at an arrival, the rule for every
// landing, the drag of the world, a full solution to the win, Reset and Next.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "WideRiverDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/wideriver/WideRiver.h"

namespace {

class Game16Test : public WideRiverTest {
protected:
    Game16* start() { return show(Game16::create()); }
};

// The crossings the answer names ("A+a → island": husbands A-D, their wives a-d), read from its
// text. Husbands are the even slots (0 is husband A), each wife follows her husband.
std::vector<WideRiverTest::Crossing> answerPlan(const std::string& text) {
    std::vector<WideRiverTest::Crossing> plan;
    static const std::regex crossing("([A-Da-d](?:\\+[A-Da-d])*) → (đảo|phải|trái|island|right|left)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), crossing); it != std::sregex_iterator(); ++it) {
        std::string carried;
        for (char who : (*it)[1].str())
            if (who != '+') carried += static_cast<char>('0' + (std::isupper(who) ? 2 * (who - 'A') : 2 * (who - 'a') + 1));
        const std::string to = (*it)[2];
        plan.push_back({carried, to == "đảo" || to == "island" ? 0 : to == "phải" || to == "right" ? 1 : -1});
    }
    return plan;
}

TEST_F(Game16Test, StartsOnTheRightBank) {
    Game16* g = start();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->passengers.size(), 8u);
    struct Person {
        const char* picture;
        int tag;
        bool wife;
        int couple;
        tw::Vec2 right, island, left;
    };
    const std::vector<Person> people = {
        {"gameLayer/man1.png", 41, false, 1, {2175, 320}, {980, 330}, {375, 320}},
        {"gameLayer/wo1.png", 42, true, 1, {2175 + 370 / 7.5f, 320}, {1030, 330}, {375 - 370 / 7.5f, 320}},
        {"gameLayer/man2.png", 43, false, 2, {2175 + 2 * 370 / 7.5f, 320}, {1080, 330}, {375 - 2 * 370 / 7.5f, 320}},
        {"gameLayer/wo4.png", 48, true, 4, {2175 + 7 * 370 / 7.5f, 320}, {1530, 330}, {375 - 7 * 370 / 7.5f, 320}},
    };
    for (const Person& p : people) {
        Item16* a = g->passengers.at(static_cast<std::size_t>(p.tag - 41));
        EXPECT_EQ(a->getPictureName(), p.picture);
        EXPECT_EQ(a->getTag(), p.tag);
        EXPECT_EQ(a->getIsWife(), p.wife);
        if (!p.wife) {
            EXPECT_EQ(a->coupleNumber, p.couple);  // it names his angry frames
        }
        EXPECT_EQ(a->getStatus(), 1);
        EXPECT_NEAR(a->getPosRightOnLand().x, p.right.x, 1e-3);
        EXPECT_EQ(a->getPosMidOnLand(), p.island);
        EXPECT_NEAR(a->getPosLeftOnLand().x, p.left.x, 1e-3);
        EXPECT_EQ(a->getPosition(), a->getPosRightOnLand());
    }
    EXPECT_EQ(g->puzzleIndex, 15);
    EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), -1280);
    EXPECT_TRUE(g->leftArrow->isBright());
    EXPECT_TRUE(g->rightArrow->isBright());
    EXPECT_FALSE(g->btGo->isTouchEnabled());
    EXPECT_TRUE(g->btGo->isVisible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Game16Test, TheBoatNeverLeavesEmpty) {
    Game16* g = start();
    row(g->leftArrow);
    row(g->rightArrow);
    EXPECT_EQ(g->boat->getStatus(), 1);
    EXPECT_TRUE(g->goReady);
    // Even when asked for directly, an empty boat stays and the gate reopens.
    g->processBTGo(g->leftArrow);
    EXPECT_TRUE(g->goReady);
    EXPECT_EQ(g->boat->getStatus(), 1);
    wait(2.1);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 2080);
}

TEST_F(Game16Test, ArrowsAtEachLanding) {
    Game16* g = start();
    struct Expect {
        std::string moves;
        int landing;
        bool leftActs, rightActs;
    };
    // Husband 1 and wife 1 ride back and forth; at a bank only the arrow toward the island rows,
    // on the island both do.
    const std::vector<Expect> steps = {{"0", 1, true, false},  {"1", 1, true, false}, {"W", 0, true, true},
                                       {"W", -1, false, true}, {"E", 0, true, true},  {"E", 1, true, false},
                                       {"R", 1, true, false},  {"01", 1, false, false}};
    for (const Expect& e : steps) {
        if (e.moves == "R") row(g->rightArrow);  // the undimmed arrow: nothing
        else play(g, e.moves);
        EXPECT_EQ(g->boat->getStatus(), e.landing) << e.moves;
        EXPECT_EQ(!g->leftArrow->isBright(), e.leftActs) << e.moves;
        EXPECT_EQ(!g->rightArrow->isBright(), e.rightActs) << e.moves;
        EXPECT_NEAR(g->worldNode->getPositionX(), wideriver::cameraTarget(g->boat->getNextPoint()).x, 0.01);
    }
    EXPECT_FALSE(g->gameOver);
}

// --- the rule, landing by landing -------------------------------------------------------------

struct RuleCase {
    const char* name;
    std::vector<int> landings;  // by slot: H1 W1 H2 W2 H3 W3 H4 W4
    int jealous;                // slot of the husband who jumps, -1 none
    bool won;
};

class CoupleRule : public Game16Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CoupleRule, AtEveryLanding) {
    const RuleCase& c = GetParam();
    Game16* g = start();
    for (std::size_t i = 0; i < 8; ++i) g->passengers[i]->setStatus(c.landings[i]);
    g->checkWin();
    EXPECT_EQ(g->gameOver, c.won || c.jealous >= 0);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(g->passengers[i]->getNumberOfRunningActions() > 0, static_cast<int>(i) == c.jealous) << i;
    wait(0.3);
    if (c.jealous >= 0) {
        Item16* man = g->passengers[static_cast<std::size_t>(c.jealous)];
        EXPECT_NEAR(g->worldNode->getPositionX(), wideriver::cameraTarget(man->getPosition()).x, 0.01);
    }
    wait(0.8);
    EXPECT_EQ(g->btNext->isVisible(), c.won);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), c.jealous >= 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoupleRule,
    ::testing::Values(
        RuleCase{"AllAtTheStart", {1, 1, 1, 1, 1, 1, 1, 1}, -1, false},
        RuleCase{"WivesTogetherOnTheIsland", {1, 0, 1, 0, 1, 0, 1, 1}, -1, false},
        RuleCase{"WifeWithHerHusbandAndOthers", {0, 0, 0, 0, 1, 1, 1, 1}, -1, false},
        RuleCase{"WifeWithAnotherMan", {1, 1, 1, 0, 0, 1, 1, 1}, 2, false},
        RuleCase{"ExposedAtTheFarBank", {1, 1, 1, 1, -1, -1, 1, -1}, 6, false},
        // Two wives exposed: the lower couple's husband jumps.
        RuleCase{"TwoExposed", {0, 0, 1, 0, -1, -1, 1, -1}, 2, false},
        RuleCase{"SevenOverOneWaiting", {-1, -1, -1, -1, -1, -1, -1, 0}, -1, false},
        RuleCase{"AllOver", {-1, -1, -1, -1, -1, -1, -1, -1}, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game16Test, JealousHusbandAtTheArrival) {
    // Wives 2 and 3 go to the island, wife 3 brings the boat back, husband 3 rows over: wife 2
    // is on the island with him while husband 2 stays on the right bank.
    Game16* g = start();
    play(g, "35W3E5");
    EXPECT_FALSE(g->gameOver);
    play(g, "4");
    tap(g->leftArrow);
    wait(1.9);
    EXPECT_FALSE(g->gameOver);
    wait(0.15);
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->boat->getStatus(), 0);
    Item16* husband2 = g->passengers[2];
    EXPECT_GT(husband2->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(husband2->getStatus(), 1);
    wait(0.9);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    wait(0.2);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_FALSE(g->leftArrow->isVisible());
    for (Item16* p : g->passengers) {
        EXPECT_EQ(p->getOpacity(), 170);
        EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    }
    // Nothing more moves.
    play(g, "4");
    EXPECT_TRUE(g->passengers[4]->getIsOnBoat());
}

TEST_F(Game16Test, SeatsRefusedTapsAndAWifeLeftBehind) {
    Game16* g = start();
    play(g, "012");
    EXPECT_TRUE(g->passengers[0]->getIsOnBoat());
    EXPECT_TRUE(g->passengers[1]->getIsOnBoat());
    EXPECT_FALSE(g->passengers[2]->getIsOnBoat());
    EXPECT_EQ(g->boat->getItem1OnBoat(), g->passengers[0]);
    EXPECT_EQ(g->boat->getItem2OnBoat(), g->passengers[1]);
    // Seated people sit between the boat's two pictures and turn a full circle on the way.
    EXPECT_EQ(g->passengers[0]->getLocalZOrder(), 4);
    EXPECT_LT(distance(g->passengers[0]->getPosition(), {2050, 270}), 0.01f);
    EXPECT_LT(distance(g->passengers[1]->getPosition(), {2110, 270}), 0.01f);
    play(g, "W2");  // husband 2 is on the right bank, away from the boat
    EXPECT_FALSE(g->passengers[2]->getIsOnBoat());
    EXPECT_EQ(countSound("sounds/_jump.wav"), 2);
    EXPECT_FALSE(g->gameOver);
    // Husband 1 stays on the island; wife 1 rows back to the three other men.
    play(g, "0E");
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->passengers[0]->getStatus(), 0);
    EXPECT_GT(g->passengers[0]->getNumberOfRunningActions(), 0u);
}

TEST_F(Game16Test, DragIsIgnoredAtTheEdges) {
    Game16* g = start();
    const std::vector<std::pair<float, float>> drags = {{640, -640}, {640, -640} /* to 0 */, {-639, -1279},
                                                        {-1, -1279} /* to -1280 */};
    for (const auto& [dx, x] : drags) {
        director()->queueTouch(tw::TouchPhase::Began, 1, {300, 550});
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, {300 + dx, 550});
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, {300 + dx, 550});
        director()->runFrames(1);
        EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), x) << dx;
    }
}

TEST_F(Game16Test, TheWrittenAnswerWinsAtTheArrivalWithTwoSeated) {
    inEachLanguage([&](const char* language) {
        LibUserDefautl::getInstance()->setLevel(1, 15);
        Game16* g = start();
        const std::vector<WideRiverTest::Crossing> plan = answerPlan(answerText("Dapan16", language));
        ASSERT_EQ(plan.size(), 26u);
        play(g, movesFor(plan));
        EXPECT_TRUE(g->gameOver);
        EXPECT_NE(g->boat->getItem1OnBoat(), nullptr);
        EXPECT_NE(g->boat->getItem2OnBoat(), nullptr);
        for (Item16* p : g->passengers) EXPECT_EQ(p->getStatus(), -1);
        EXPECT_TRUE(g->btNext->isVisible());
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 16);
        EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
        EXPECT_EQ(interstitials(), 1);
        wait(0.6);
        tap(g->btNext);
        settle();
        EXPECT_EQ(runningClass(), "Game17");
    });
}

TEST_F(Game16Test, ResetBuildsAFreshPuzzle) {
    Game16* g = start();
    play(g, "01W");
    tap(g->btReset);
    settle();
    Game16* fresh = screen<Game16>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->boat->getStatus(), 1);
    EXPECT_FALSE(fresh->passengers[0]->getIsOnBoat());
}

TEST_F(Game16Test, ThereAreOnlyEightPeople) {
    Game16* g = start();
    for (int a : {0, 9, -1}) {
        errors.clear();
        EXPECT_EQ(Item16::create(g, a), nullptr) << a;
        ASSERT_EQ(errors.size(), 1u) << a;
        EXPECT_NE(errors[0].find("person " + std::to_string(a)), std::string::npos) << errors[0];
    }
}

}  // namespace
