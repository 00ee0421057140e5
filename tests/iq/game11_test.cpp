// The men-and-money-bags crossing played through taps and the clock: who may row, when men steal
// and which men do, and the win that needs everybody out of the boat.
#include <gtest/gtest.h>

#include "CrossingDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/crossings/Game11.h"

namespace {

// Pieces: 0 man 8, 1 bag 8, 2 man 3, 3 bag 3, 4 man 5, 5 bag 5.
class Game11Test : public CrossingTest<Game11> {
protected:
    std::vector<Item*> pieces(Game11* g) override {
        std::vector<Item*> out;
        for (const auto& p : g->pieces) out.push_back(p.get());
        return out;
    }
};

std::vector<Tap> firstThree() { return ferry({2, 3}) + ferry({2}) + ferry({0, 5}); }

// All but the last two stepping out.
std::vector<Tap> allButLanding() {
    return firstThree() + ferry({0}) + ferry({2, 4}) + ferry({2, 3}) + ferry({0, 1}) + ferry({4, 5}) + ferry({2, 4}) +
           ferry({0}) + ferry({0, 3}) + ferry({4}) + ferry({4, 5}, false);
}

std::vector<Tap> solution() { return allButLanding() + std::vector<Tap>{hop(4), hop(5)}; }

enum class End { Playing, Won, Lost };

struct RuleCase {
    const char* name;
    std::vector<Tap> steps;
    End end;
    std::vector<int> status;
    std::vector<int> thieves;
    float boatX;
};

class Game11Rules : public Game11Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Game11Rules, DecideTheCrossing) {
    const RuleCase& c = GetParam();
    Game11* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.steps);
    wait(1.5);
    EXPECT_EQ(statuses(g), c.status);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), c.boatX);
    EXPECT_EQ(g->gameOver, c.end != End::Playing);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
    EXPECT_EQ(g->btNext->isVisible(), c.end == End::Won);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == End::Lost ? 255 : 0);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Item11* p = g->pieces[static_cast<std::size_t>(i)].get();
        const bool thief = std::find(c.thieves.begin(), c.thieves.end(), i) != c.thieves.end();
        EXPECT_EQ(p->getChildByTag(Item11::kMoneyTag)->isVisible(), thief);
        EXPECT_EQ(p->getPictureName().find("haha") != std::string::npos, thief) << p->getPictureName();
        EXPECT_EQ(p->getOpacity(), c.end == End::Playing ? 255 : 170);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game11Rules,
    ::testing::Values(
        RuleCase{"EmptyBoatStays", {row()}, End::Playing, {2, 2, 2, 2, 2, 2}, {}, 830},
        RuleCase{"BagsCannotRow", {hop(1), hop(3), row()}, End::Playing, {2, 1, 2, 1, 2, 2}, {}, 830},
        // 3 + 5 stay with bags 3 + 5: even, so safe.
        RuleCase{"EightWithEightLeavesEvenSides", ferry({0, 1}, false), End::Playing, {-1, -1, 2, 2, 2, 2}, {}, 480},
        RuleCase{"ThreeWithBagFiveSteals", ferry({2, 5}, false), End::Lost, {2, 2, -1, 2, 2, -1}, {2}, 480},
        RuleCase{"MenLeftBehindSteal", ferry({0, 3}, false), End::Lost, {-1, 2, 2, -1, 2, 2}, {2, 4}, 480},
        // Bag 3 alone on the left bank is safe.
        RuleCase{"BagsWithoutMenAreSafe", ferry({2, 3}) + ferry({2}), End::Playing, {2, 2, 2, -2, 2, 2}, {}, 830},
        // Man 8 with bags 3 and 5 on the left, men 3 and 5 with bag 8 on the right: all even.
        RuleCase{"EightAgainstThreeAndFive", firstThree(), End::Playing, {-2, 2, 2, -2, 2, -2}, {}, 480},
        RuleCase{"TwoStillInTheBoat", allButLanding(), End::Playing, {-2, -2, -2, -2, -1, -1}, {}, 480},
        RuleCase{"Win", solution(), End::Won, {-2, -2, -2, -2, -2, -2}, {}, 480}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game11Test, BagsSitLowerInTheBoatThanMen) {
    Game11* g = start();
    play(g, {hop(1), hop(0)});
    EXPECT_FLOAT_EQ(g->pieces[1]->getPositionY(), 240);
    EXPECT_FLOAT_EQ(g->pieces[0]->getPositionY(), 280);
    EXPECT_FLOAT_EQ(g->pieces[1]->getPositionX(), 800);
    EXPECT_FLOAT_EQ(g->pieces[0]->getPositionX(), 860);
    // Stepping out puts each back on its own height.
    play(g, {hop(1)});
    EXPECT_FLOAT_EQ(g->pieces[1]->getPositionY(), 280);
}

TEST_F(Game11Test, SumsAndSidesOfTheRule) {
    Game11* g = start();
    EXPECT_EQ(Game11::getValueVecItem(g->getHuman(1)), 16);
    EXPECT_EQ(Game11::getValueVecItem(g->getBag(1)), 16);
    EXPECT_TRUE(g->getHuman(-1).empty());
    play(g, ferry({4, 1}, false));  // in the boat, they count for the left
    EXPECT_EQ(Game11::getValueVecItem(g->getHuman(-1)), 5);
    EXPECT_EQ(Game11::getValueVecItem(g->getBag(-1)), 8);
}

TEST_F(Game11Test, WinRaisesTheProgressAndNextOpensTheChildren) {
    LibUserDefautl::getInstance()->setLevel(1, 10);
    Game11* g = start();
    play(g, solution());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 11);
    tap(g->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game12");
}

}  // namespace
