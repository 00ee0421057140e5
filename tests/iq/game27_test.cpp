// The second pouring puzzle: its numbered jugs, the goal in the 16 or the 11 only, its fourteen
// pours, and Next to the candy scale.
#include <gtest/gtest.h>

#include <string>

#include "IqFixture.h"
#include "iq/measures/Game27.h"

namespace {

// Plays the jug puzzle by tapping jugs and Go, then reads volumes, labels and the pour counter
// back from the puzzle object. Tests get their puzzle from start(), and a pour is two jug taps
// followed by Go, with waits that let each step finish. The goal cases set the volumes directly
// and make one pour, while the last test plays the written answer from beginning to end.
class Game27Test : public IqTest {
protected:
    Game27* start() {
        Game27* g = show(Game27::create());
        if (g) wait(1.1);
        return g;
    }
    Item6* jug(Game27* g, int capacity) {
        // Any capacity other than 6 or 11 gives the 16 jug.
        return capacity == 6 ? g->smallVessel : capacity == 11 ? g->middleVessel : g->largeVessel;
    }
    void tapJug(Item6* v) {
        const tw::Rect r = v->boundingBox();
        tap(r.origin + tw::Vec2{r.size.width / 2, r.size.height / 2});
        wait(0.6);
    }
    void pour(Game27* g, int from, int to) {
        // Jugs still held as source or target are tapped first, so that the next two taps choose
        // from and to. The list copies both pointers before the first tap, so the loop is
        // unaffected when a tap changes the fields.
        for (Item6* v : {g->sourceVessel, g->targetVessel})
            if (v) tapJug(v);
        tapJug(jug(g, from));
        tapJug(jug(g, to));
        tap(g->btGo);
        wait(1.1);
    }
    // The cast is unchecked, so v must really be an Item27.
    static std::string label(Item6* v) { return static_cast<Item27*>(v)->volumeLabel->getString(); }
};

TEST_F(Game27Test, JugsShowTheirContentAsNumbers) {
    Game27* g = start();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->poursLeft, 14);
    EXPECT_EQ(g->poursLabel->getString(), "14");
    EXPECT_EQ(label(g->largeVessel), "16");
    EXPECT_EQ(label(g->middleVessel), "0");
    pour(g, 16, 11);
    EXPECT_EQ(label(g->largeVessel), "5");
    EXPECT_EQ(label(g->middleVessel), "11");
    EXPECT_EQ(g->poursLabel->getString(), "13");
}

struct GoalCase {
    const char* name;
    int start[3];  // the 6, 11 and 16 jugs
    int from, to;
    bool won;
};

class Game27Goal : public Game27Test, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(Game27Goal, OnlyTheTwoLargerJugsCount) {
    const GoalCase& c = GetParam();
    Game27* g = start();
    ASSERT_NE(g, nullptr);
    g->smallVessel->setVolume(c.start[0]);
    g->middleVessel->setVolume(c.start[1]);
    g->largeVessel->setVolume(c.start[2]);
    pour(g, c.from, c.to);
    EXPECT_EQ(g->gameOver, c.won);
    EXPECT_EQ(g->btNext->isVisible(), c.won);
}

// In the first case the 11 jug has room for 8, so the 16 keeps 8. In the second, 6 + 2 = 8. In the
// third the jugs end at 6, 0 and 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Game27Goal,
    ::testing::Values(GoalCase{"SixteenLeftWithEight", {0, 3, 16}, 16, 11, true},
                      GoalCase{"ElevenFilledToEight", {6, 2, 8}, 6, 11, true},
                      GoalCase{"EightNowhere", {0, 0, 16}, 16, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pours the answer names ("16 into 6"), read from its text in both languages.
TEST_F(Game27Test, TheWrittenAnswerWinsAndNextOpensTheCandyScale) {
    inEachLanguage([&](const char* language) {
        const auto pours = writtenPours("Dapan27", language);
        ASSERT_EQ(pours.size(), 13u);
        Game27* g = start();
        for (const auto& p : pours) pour(g, p[0], p[1]);
        EXPECT_EQ(g->largeVessel->getVolume(), 8);
        EXPECT_TRUE(g->gameOver);
        EXPECT_EQ(g->poursLeft, 1);
        EXPECT_TRUE(g->btNext->isVisible());
        tap(g->btNext);
        settle();
        EXPECT_EQ(runningClass(), "Game28");
    });
}

}  // namespace
