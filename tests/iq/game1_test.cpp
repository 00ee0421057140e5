// Puzzle 1 played through taps and the clock: the win, each loss and its order of rules, the
// refused taps, the result effects, Reset and Next.
#include <gtest/gtest.h>

#include "Game1Driver.h"
#include "app/LibUserDefautl.h"

namespace {

enum class End { Playing, Won, WolfAteSheep, SheepAteCabbage };

struct RuleCase {
    const char* name;
    std::vector<Step> steps;
    End end;
    int wolf, sheep, cabbage;  // statuses at the end
};

class Rules : public Game1Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Rules, DecideTheCrossing) {
    const RuleCase& c = GetParam();
    Game1* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.steps);
    wait(1.5);  // past the loss panel's delay
    EXPECT_EQ(g->wolf->getStatus(), c.wolf);
    EXPECT_EQ(g->sheep->getStatus(), c.sheep);
    EXPECT_EQ(g->cabbage->getStatus(), c.cabbage);
    EXPECT_EQ(g->gameOver, c.end != End::Playing);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
    EXPECT_EQ(g->btNext->isVisible(), c.end == End::Won);
    EXPECT_EQ(g->gameWinImage->getOpacity(), c.end == End::Won ? 255 : 0);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == End::Playing || c.end == End::Won ? 0 : 255);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), c.end == End::Playing || c.end == End::Won ? 0 : 1);
    // The victim shrinks away below the others (the loss panel stops it a frame short of nothing).
    EXPECT_EQ(g->sheep->getLocalZOrder(), c.end == End::WolfAteSheep ? 0 : 4);
    EXPECT_EQ(g->cabbage->getLocalZOrder(), c.end == End::SheepAteCabbage ? 0 : 4);
    if (c.end == End::WolfAteSheep) {
        EXPECT_LT(g->sheep->getScaleX(), 0.05f);
    }
    if (c.end == End::SheepAteCabbage) {
        EXPECT_LT(g->cabbage->getScaleX(), 0.05f);
    }
    if (c.end != End::Playing) {
        for (Item* p : {static_cast<Item*>(g->wolf), static_cast<Item*>(g->sheep), static_cast<Item*>(g->cabbage)})
            EXPECT_EQ(p->getOpacity(), 170);
    }
}

const std::vector<Step> kSheepOver = {board(Move::Sheep), row()};

INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(
        RuleCase{"WinWolfSecond", solution(Move::Wolf), End::Won, -2, -2, -2},
        RuleCase{"WinCabbageSecond", solution(Move::Cabbage), End::Won, -2, -2, -2},
        // Both rules hold at once: the wolf's comes first.
        RuleCase{"CrossEmptyAtStart", {row()}, End::WolfAteSheep, 2, 2, 2},
        RuleCase{"CrossWithWolf", {board(Move::Wolf), row()}, End::SheepAteCabbage, -1, 2, 2},
        RuleCase{"CrossWithCabbage", {board(Move::Cabbage), row()}, End::WolfAteSheep, 2, 2, -1},
        // The boat on their side keeps them safe.
        RuleCase{"WolfBoardsWhileSheepStays", {board(Move::Wolf)}, End::Playing, 1, 2, 2},
        RuleCase{"WolfBoardsAndLeaves", {board(Move::Wolf), board(Move::Wolf)}, End::Playing, 2, 2, 2},
        // A second passenger cannot board a taken seat.
        RuleCase{"SecondPassengerRefused", {board(Move::Sheep), board(Move::Wolf)}, End::Playing, 2, 1, 2},
        // Passengers on the far bank cannot be tapped.
        RuleCase{"FarBankRefused", {board(Move::Sheep), row(), board(Move::Wolf), board(Move::Cabbage)}, End::Playing,
                 2, -1, 2},
        // Rowing the sheep over and straight back loses nothing: the boat is back on their side.
        RuleCase{"SheepBackAndForth", {board(Move::Sheep), row(), row()}, End::Playing, 2, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game1Test, WinComesWithTheLastJumpWithoutACrossing) {
    LibUserDefautl::getInstance()->setLevel(1, 0);
    Game1* g = start();
    std::vector<Step> steps = solution();
    steps.back().wait = 0.45;  // the last jump is still in the air
    play(g, steps);
    EXPECT_FALSE(g->gameOver);
    wait(0.1);
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->sheep->getStatus(), Item::kLeftBank);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 480);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 1);
    EXPECT_TRUE(g->btNext->isVisible());
    EXPECT_FALSE(g->btBack->isVisible());
    EXPECT_FALSE(g->btGo->isVisible());
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    wait(1.0);
    EXPECT_EQ(g->btNext->getOpacity(), 255);
    EXPECT_EQ(g->btReset->getOpacity(), 255);
}

TEST_F(Game1Test, LossPanelFollowsTheAttackByOneSecond) {
    Game1* g = start();
    tap(g->btGo);
    wait(0.5);  // the boat starts moving: the wolf attacks
    ASSERT_TRUE(g->gameOver);
    const float wolfX = g->wolf->getPositionX();
    wait(0.5);
    EXPECT_LT(g->wolf->getPositionX(), wolfX);  // running at the sheep
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    EXPECT_EQ(interstitials(), 0);
    wait(0.6);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(g->btBack->isVisible());
    EXPECT_FALSE(g->btNext->isVisible());
    EXPECT_FALSE(g->btShare->isVisible());
    // Everything stops where it is.
    const float boatX = g->boat->getPositionX(), backX = g->boat->backSprite->getPositionX();
    wait(2.0);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), boatX);
    EXPECT_FLOAT_EQ(g->boat->backSprite->getPositionX(), backX);
    EXPECT_EQ(g->wolf->getNumberOfRunningActions(), 0u);
}

TEST_F(Game1Test, ResetBuildsAFreshPuzzleAndNextLeavesThePuzzle) {
    Game1* g = start();
    play(g, {board(Move::Sheep)});
    tap(g->btReset);
    settle();
    Game1* fresh = screen<Game1>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->sheep->getStatus(), Item::kRightBank);

    play(fresh, solution());
    tap(fresh->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game1");
}

}  // namespace
