// Puzzle 7 played through taps and Go: the rowers, the thief's rule and the mothers' rules in
// their order, the win at the last arrival, and everything refused once a rule is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/crossings/Game7.h"

namespace {

enum P { Police = 100, Thief, Mum1, Mum2, Kid1a, Kid1b, Kid2a, Kid2b, Go = 0 };

struct Ferry {
    std::vector<int> riders;  // tags boarding, then Go, then they all get off
};

class Game7Test : public IqTest {
protected:
    Game7* start() { return show(Game7::create()); }
    void tapPerson(Game7* g, int tag) {
        tap(g->findItem(tag));
        wait(0.6);
    }
    void go(Game7* g) {
        tap(g->btGo);
        wait(2.1);
    }
    // Board the riders, row, let them off.
    void ferry(Game7* g, const std::vector<int>& riders) {
        for (int t : riders) tapPerson(g, t);
        go(g);
        for (int t : riders) tapPerson(g, t);
    }
    static std::vector<std::vector<int>> solution() {
        return {{Police, Thief}, {Police},       {Police, Kid1a}, {Police, Thief}, {Mum1, Kid1b}, {Mum1},
                {Mum1, Mum2},    {Mum2},         {Police, Thief}, {Mum1},          {Mum1, Mum2},  {Mum2},
                {Mum2, Kid2a},   {Police, Thief}, {Police, Kid2b}, {Police},       {Police, Thief}};
    }
    static bool harmed(Item7* p) { return p->getScaleX() < 0.05f; }
};

struct RuleCase {
    const char* name;
    std::vector<std::vector<int>> crossings;  // each ferried in turn
    std::vector<int> lastBoard;               // then boarded, and rowed if not empty
    bool won;
    std::vector<int> harmed;                  // empty and !won: still playing
    int attacker;                             // who runs the flash; 0 none
};

class Game7Rules : public Game7Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Game7Rules, DecideTheCrossing) {
    const RuleCase& c = GetParam();
    Game7* g = start();
    ASSERT_NE(g, nullptr);
    for (const auto& riders : c.crossings) ferry(g, riders);
    if (!c.lastBoard.empty()) {
        for (int t : c.lastBoard) tapPerson(g, t);
        go(g);
    }
    wait(1.2);  // past the loss panel's delay
    const bool lost = !c.harmed.empty();
    EXPECT_EQ(g->gameOver, c.won || lost);
    EXPECT_EQ(g->gameWinImage->getOpacity(), c.won ? 255 : 0);
    EXPECT_EQ(g->gameOverImage->getOpacity() > 0, lost);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), lost ? 1 : 0);
    for (auto& p : g->persons) {
        const bool expected = std::find(c.harmed.begin(), c.harmed.end(), p->getTag()) != c.harmed.end();
        EXPECT_EQ(harmed(p.get()), expected) << p->getTag();
        // The flash is the one child sprite an attacker gets.
        EXPECT_EQ(p->getChildrenCount(), p->getTag() == c.attacker ? 1u : 0u) << p->getTag();
    }
    if (c.won) {
        for (auto& p : g->persons) EXPECT_LT(p->getStatus(), 0) << p->getTag();
    }
}

std::vector<std::vector<int>> prefix(std::size_t n) {
    auto s = [] {
        return std::vector<std::vector<int>>{{Police, Thief}, {Police},       {Police, Kid1a}, {Police, Thief},
                                             {Mum1, Kid1b},   {Mum1},         {Mum1, Mum2},    {Mum2},
                                             {Police, Thief}, {Mum1},         {Mum1, Mum2},    {Mum2},
                                             {Mum2, Kid2a},   {Police, Thief}, {Police, Kid2b}, {Police},
                                             {Police, Thief}};
    }();
    s.resize(n);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game7Rules,
    ::testing::Values(
        RuleCase{"Solution", prefix(17), {}, true, {}, 0},
        // The thief alone on the far bank, then a child alone with him beside the policeman.
        RuleCase{"ThiefAloneHarmsNobody", prefix(2), {}, false, {}, 0},
        RuleCase{"ChildWithThiefAndPoliceIsSafe", prefix(3), {}, false, {}, 0},
        RuleCase{"PoliceRowsAwayFromTheThief", {}, {Police}, false, {Mum1, Mum2, Kid1a, Kid1b, Kid2a, Kid2b}, Thief},
        RuleCase{"MumLeavesAChildWithTheOtherMum", {}, {Mum1, Kid1a}, false, {Kid1b}, Mum2},
        RuleCase{"OtherMumLeavesHerChild", {}, {Mum2, Kid2b}, false, {Kid2a}, Mum1},
        // The thief's rule comes first: his side loses everyone, the mothers' rules wait.
        RuleCase{"ThiefRuleBeforeMothers", {}, {Police, Mum1}, false, {Mum2, Kid1a, Kid1b, Kid2a, Kid2b}, Thief},
        // Both mothers away: the children are safe with the thief beside the policeman.
        RuleCase{"BothMothersAway", {}, {Mum1, Mum2}, false, {}, 0},
        // Two children are left with the wrong mother; only the first rule that matches acts.
        RuleCase{"FirstMatchingChildOnly", {}, {Mum1, Kid2a}, false, {Kid1a}, Mum2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game7Test, ChildrenCannotRow) {
    Game7* g = start();
    tapPerson(g, Kid1a);
    tapPerson(g, Kid2a);
    go(g);
    wait(0.5);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 830);
    EXPECT_EQ(g->boat->getStatus(), 1);
    EXPECT_TRUE(g->goReady);
    EXPECT_FALSE(g->gameOver);
    // Go is still there: a mother takes a freed seat and the boat leaves.
    tapPerson(g, Kid2a);
    tapPerson(g, Mum1);
    go(g);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 480);
}

TEST_F(Game7Test, AFullBoatAndTheFarBankRefuseTaps) {
    Game7* g = start();
    tapPerson(g, Police);
    tapPerson(g, Thief);
    tapPerson(g, Mum1);  // both seats taken
    EXPECT_EQ(g->findItem(Mum1)->getStatus(), Item::kRightBank);
    go(g);
    tapPerson(g, Mum1);  // the boat is on the other side now
    EXPECT_EQ(g->findItem(Mum1)->getStatus(), Item::kRightBank);
    EXPECT_EQ(g->findItem(Police)->getStatus(), Item::kInBoatLeft);
}

TEST_F(Game7Test, EverythingIsRefusedOnceARuleIsBroken) {
    Game7* g = start();
    tapPerson(g, Police);
    go(g);  // the thief harms the right bank on arrival
    ASSERT_TRUE(g->gameOver);
    const long jumps = countSound("sounds/_jump.wav");
    tapPerson(g, Police);
    tap(g->btGo);
    wait(2.5);
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
    EXPECT_EQ(g->findItem(Police)->getStatus(), Item::kInBoatLeft);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 480);
}

TEST_F(Game7Test, WinningOpensTheNextSlotAndNextOpensTheTower) {
    LibUserDefautl::getInstance()->setLevel(1, 6);
    Game7* g = start();
    for (const auto& riders : solution()) ferry(g, riders);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 7);
    tap(g->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game8");
}

TEST_F(Game7Test, ResetRebuilds) {
    Game7* g = start();
    tapPerson(g, Police);
    tap(g->btReset);
    settle();
    Game7* fresh = screen<Game7>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->findItem(Police)->getStatus(), Item::kRightBank);
}

}  // namespace
