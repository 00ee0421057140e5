// The three-couples crossing played through taps and the clock: wives apart from their husbands,
// which husband flies into a rage, the sides that count the boat, and the win on arrival.
#include <gtest/gtest.h>

#include "CrossingDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/crossings/Game4.h"

namespace {

// Pieces: 0 husband 1, 1 wife 1, 2 husband 2, 3 wife 2, 4 husband 3, 5 wife 3.
class Game4Test : public CrossingTest<Game4> {
protected:
    std::vector<Item*> pieces(Game4* g) override {
        std::vector<Item*> out;
        for (const auto& p : g->people) out.push_back(p.get());
        return out;
    }
};

// Wives over first, husbands 2 and 3 over, one couple back, husbands 1 and 2 over, wives last.
std::vector<Tap> solution() {
    return ferry({1, 3}) + ferry({1}) + ferry({1, 5}) + ferry({1}) + ferry({2, 4}) + ferry({2, 3}) + ferry({0, 2}) +
           ferry({5}) + ferry({1, 3}) + ferry({1}) + ferry({1, 5}, false);
}

enum class End { Playing, Won, Lost };

struct RuleCase {
    const char* name;
    std::vector<Tap> steps;
    End end;
    std::vector<int> status;
    int rager;  // the piece that rages, or -1
};

class Game4Rules : public Game4Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Game4Rules, DecideTheCrossing) {
    const RuleCase& c = GetParam();
    Game4* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.steps);
    EXPECT_TRUE(g->gameOver == (c.end != End::Playing));
    const std::vector<Item*> all = pieces(g);
    // Half-way through the rage: only the rager has left the ground.
    if (c.rager >= 0) {
        wait(0.4);  // 0.5 s after the breaking arrival
        for (int i = 0; i < 6; ++i) {
            Item4* p = g->people[static_cast<std::size_t>(i)].get();
            EXPECT_EQ(p->getPositionY() > 330, i == c.rager) << i;
        }
    }
    wait(1.5);
    EXPECT_EQ(statuses(g), c.status);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
    EXPECT_EQ(g->btNext->isVisible(), c.end == End::Won);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == End::Lost ? 255 : 0);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Item4* p = g->people[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(p->getOpacity(), c.end == End::Playing ? 255 : 170);
        const std::string rage = tw::formatString("gameLayer/man%d_", i / 2 + 1);
        EXPECT_EQ(p->getPictureName().rfind(rage, 0) == 0, i == c.rager) << p->getPictureName();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game4Rules,
    ::testing::Values(
        RuleCase{"EmptyBoatStays", {row()}, End::Playing, {2, 2, 2, 2, 2, 2}, -1},
        // Both wives are in danger on arrival; husband 1 comes first in the list.
        RuleCase{"HusbandWithAnothersWife", ferry({0, 3}, false), End::Lost, {-1, 2, 2, -1, 2, 2}, 0},
        RuleCase{"WivesTogetherAreSafe", ferry({1, 3}), End::Playing, {2, -2, 2, -2, 2, 2}, -1},
        // The boat at the right bank counts for the right side, where every husband is.
        RuleCase{"TwoWivesInTheBoatAtHome", {hop(1), hop(3)}, End::Playing, {2, 1, 2, 1, 2, 2}, -1},
        // Wife 2 alone on the left meets husband 3: her husband rages, though wife 3 is also
        // apart from hers.
        RuleCase{"FirstBrokenRuleInListOrder", ferry({3, 5}) + ferry({5}) + ferry({4}, false), End::Lost,
                 {2, 2, 2, -2, -1, 2}, 2},
        RuleCase{"Win", solution(), End::Won, {-2, -1, -2, -2, -2, -1}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game4Test, EachWifeBelongsToTheHusbandBeforeHer) {
    Game4* g = start();
    for (int h = 0; h < 6; h += 2) {
        Item4* husband = g->people[static_cast<std::size_t>(h)].get();
        EXPECT_FALSE(husband->getIsWife());
        EXPECT_EQ(g->findWifeFor(husband), g->people[static_cast<std::size_t>(h + 1)].get());
        EXPECT_TRUE(g->people[static_cast<std::size_t>(h + 1)]->getIsWife());
    }
    EXPECT_EQ(g->findWifeFor(g->people[5].get()), nullptr);
}

TEST_F(Game4Test, NoTapsOrGoAfterTheRage) {
    Game4* g = start();
    play(g, ferry({0, 3}, false));
    ASSERT_TRUE(g->gameOver);
    const long jumps = countSound("sounds/_jump.wav");
    play(g, {hop(0), hop(2), row()});
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 480);
}

TEST_F(Game4Test, WinOpensTheNextSlotAndNextLeavesThePuzzle) {
    LibUserDefautl::getInstance()->setLevel(1, 3);
    Game4* g = start();
    play(g, solution());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 4);
    tap(g->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game4");
}

}  // namespace
