// The first pouring puzzle played through taps and the clock: moving jugs between the shelf and
// the two slots, the pour's arithmetic, the pour count and its loss, the win in either slot.
#include <gtest/gtest.h>

#include "IqFixture.h"
#include "iq/measures/Game6.h"

namespace {

// Plays the jug puzzle as a finger would: jugs and Go are tapped, the clock runs on, and the
// volumes, slots, pour count and ending are read from the screen object. A test begins with
// start(), since the other helpers need a shown screen; tapJug() moves one jug, place() fills both
// slots with it, and pour() adds Go. The source jug must be tapped before the target, because the
// free source slot is taken first.
class Game6Test : public IqTest {
protected:
    Game6* start() {
        Game6* g = show(Game6::create());
        if (g) wait(1.1);  // the empty jugs have drained
        return g;
    }
    Item6* jug(Game6* g, int capacity) {
        return capacity == 3 ? g->smallVessel : capacity == 5 ? g->middleVessel : g->largeVessel;
    }
    void tapJug(Item6* v) {
        // The box is read at the moment of the tap, so this works on the shelf and in a slot
        // alike.
        tap(v->boundingBox().origin + tw::Vec2{v->boundingBox().size.width / 2, v->boundingBox().size.height / 2});
        wait(0.6);
    }
    void go(Game6* g) {
        tap(g->btGo);
        // Longer than the second for which Go blocks taps, so the next tap is accepted.
        wait(1.1);
    }
    // Sends both slot jugs home, then puts `from` on the source slot and `to` on the target one.
    void place(Game6* g, int from, int to) {
        // The list copies both pointers before the first tap, so a slot cleared while the loop
        // runs does not disturb it; an empty slot is skipped.
        for (Item6* v : {g->sourceVessel, g->targetVessel})
            if (v) tapJug(v);
        tapJug(jug(g, from));
        tapJug(jug(g, to));
    }
    void pour(Game6* g, int from, int to) {
        place(g, from, to);
        go(g);
    }
};

struct PourCase {
    const char* name;
    // In every case the three volumes add up to 8, before and after the pour.
    int start[3];  // the 3, 5 and 8 jugs
    int from, to;
    int end[3];
    int poursLeft;
    bool won;
};

class Game6Pours : public Game6Test, public ::testing::WithParamInterface<PourCase> {};

TEST_P(Game6Pours, MoveWhatFitsAndCountOnlyRealPours) {
    const PourCase& c = GetParam();
    Game6* g = start();
    ASSERT_NE(g, nullptr);
    g->smallVessel->setVolume(c.start[0]);
    g->middleVessel->setVolume(c.start[1]);
    g->largeVessel->setVolume(c.start[2]);
    pour(g, c.from, c.to);
    EXPECT_EQ(g->smallVessel->getVolume(), c.end[0]);
    EXPECT_EQ(g->middleVessel->getVolume(), c.end[1]);
    EXPECT_EQ(g->largeVessel->getVolume(), c.end[2]);
    EXPECT_EQ(g->poursLeft, c.poursLeft);
    EXPECT_EQ(g->poursLabel->getString(), std::to_string(c.poursLeft));
    EXPECT_EQ(g->gameOver, c.won);
    EXPECT_EQ(g->btNext->isVisible(), c.won);
    EXPECT_EQ(interstitials(), c.won ? 1 : 0);
}

// A pour moves the smaller of what the source holds and the room left in the target. With 2 poured
// into a 5 jug holding 4 there is room for 1, so 1 and 5 remain; 7 poured into an empty 3 jug
// leaves the 4 in the source.
INSTANTIATE_TEST_SUITE_P(
    Cases, Game6Pours,
    ::testing::Values(PourCase{"EightIntoEmptyFive", {0, 0, 8}, 8, 5, {0, 5, 3}, 9, false},
                      PourCase{"TwoIntoFiveHoldingFour", {2, 4, 2}, 3, 5, {1, 5, 2}, 9, false},
                      PourCase{"EmptySourceCostsNothing", {0, 0, 8}, 3, 8, {0, 0, 8}, 10, false},
                      PourCase{"FullTargetCostsNothing", {0, 5, 3}, 8, 5, {0, 5, 3}, 10, false},
                      PourCase{"GoalInTargetWins", {3, 1, 4}, 3, 5, {0, 4, 4}, 9, true},
                      PourCase{"GoalLeftInSourceWins", {0, 1, 7}, 8, 3, {3, 1, 4}, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The pours the answer names ("8 into 5"), read from its text in both languages.
TEST_F(Game6Test, TheWrittenAnswerWins) {
    inEachLanguage([&](const char* language) {
        const auto pours = writtenPours("Dapan6", language);
        ASSERT_EQ(pours.size(), 6u);
        Game6* g = start();
        for (const auto& p : pours) pour(g, p[0], p[1]);
        EXPECT_EQ(g->middleVessel->getVolume(), 4);
        EXPECT_TRUE(g->gameOver);
        EXPECT_EQ(g->poursLeft, 4);
        EXPECT_TRUE(g->btNext->isVisible());
        EXPECT_EQ(g->gameOverImage->getOpacity(), 0);
    });
}

struct LimitCase {
    const char* name;
    int poursLeft;  // before the pour of 3 into a 5 holding 1 (or 2)
    int fiveHolds;
    bool won, lost;
};

class Game6Limit : public Game6Test, public ::testing::WithParamInterface<LimitCase> {};

// The pour that makes the goal wins, also when it is the last one allowed; the last pour that
// misses loses at once, and so does a pour past the limit, even one that makes the goal.
TEST_P(Game6Limit, TheGoalIsJudgedBeforeTheLimit) {
    const LimitCase& c = GetParam();
    Game6* g = start();
    g->poursLeft = c.poursLeft;
    g->smallVessel->setVolume(3);
    g->middleVessel->setVolume(c.fiveHolds);
    place(g, 3, 5);
    tap(g->btGo);
    EXPECT_EQ(g->gameOver, c.lost);  // a loss comes at once, a win with Go's second
    wait(1.1);
    EXPECT_EQ(g->gameOver, c.won || c.lost);
    EXPECT_EQ(g->poursLeft, 0);
    EXPECT_EQ(g->poursLabel->getString(), "0");
    EXPECT_EQ(g->btNext->isVisible(), c.won);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), c.lost ? 1 : 0);
    EXPECT_EQ(interstitials(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Game6Limit,
                         ::testing::Values(LimitCase{"LastPourMakesTheGoalAndWins", 1, 1, true, false},
                                           LimitCase{"LastPourMissesAndLoses", 1, 0, false, true},
                                           LimitCase{"APourPastTheLimitLoses", 0, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game6Test, TenPoursWithoutTheGoalLose) {
    Game6* g = start();
    // Back and forth between the 8 and the 5 never leaves 4 anywhere.
    for (int i = 0; i < 10; ++i) pour(g, i % 2 == 0 ? 8 : 5, i % 2 == 0 ? 5 : 8);
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->poursLeft, 0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    const long jumps = countSound("sounds/_jump.wav");
    // The jug still stands in the source slot, so during play this tap would send it home with a
    // jump sound.
    tapJug(g->sourceVessel);
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);  // the end refuses every tap
}

TEST_F(Game6Test, SlotsFillSourceFirstAndRefuseAThirdJug) {
    Game6* g = start();
    tapJug(g->largeVessel);
    tapJug(g->middleVessel);
    EXPECT_EQ(g->sourceVessel, g->largeVessel);
    EXPECT_EQ(g->targetVessel, g->middleVessel);
    EXPECT_EQ(g->largeVessel->getStatus(), Item6::kInSource);
    EXPECT_EQ(g->middleVessel->getStatus(), Item6::kInTarget);
    EXPECT_EQ(g->largeVessel->getPosition(), JugsPuzzle::sourceSlot());
    EXPECT_EQ(g->middleVessel->getPosition(), JugsPuzzle::targetSlot());

    const long jumps = countSound("sounds/_jump.wav");
    tapJug(g->smallVessel);
    EXPECT_EQ(g->smallVessel->getStatus(), Item6::kAtHome);
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);

    // The source jug goes home; the next jug takes the free source slot, not the taken target.
    tapJug(g->largeVessel);
    EXPECT_EQ(g->sourceVessel, nullptr);
    EXPECT_EQ(g->largeVessel->getStatus(), Item6::kAtHome);
    EXPECT_EQ(g->largeVessel->getPosition(), tw::Vec2(800, 128));
    tapJug(g->smallVessel);
    EXPECT_EQ(g->sourceVessel, g->smallVessel);
    EXPECT_EQ(g->smallVessel->getPosition(), JugsPuzzle::sourceSlot());
}

TEST_F(Game6Test, GoWithOneSlotEmptyCostsNothingButBlocksTapsForASecond) {
    Game6* g = start();
    tapJug(g->largeVessel);
    // Only tapped, not waited for, so the next jug is tried inside the blocked second.
    tap(g->btGo);
    const long jumps = countSound("sounds/_jump.wav");
    tapJug(g->middleVessel);
    EXPECT_EQ(g->middleVessel->getStatus(), Item6::kAtHome);
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
    // tapJug() has already waited 0.6 s; this makes 1.1 s since Go, past the block.
    wait(0.5);
    tapJug(g->middleVessel);
    EXPECT_EQ(g->targetVessel, g->middleVessel);
    EXPECT_EQ(g->poursLeft, 10);
    EXPECT_EQ(g->largeVessel->getVolume(), 8);
}

TEST_F(Game6Test, TheLiquidFollowsTheVolume) {
    Game6* g = start();
    EXPECT_FLOAT_EQ(g->largeVessel->liquidSprite->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(g->smallVessel->liquidSprite->getScaleY(), 0.0f);
    pour(g, 8, 3);
    // A full 3 jug stops well below scale 1, so the scale is not volume over capacity for every
    // jug; for the 8 jug below it is.
    EXPECT_FLOAT_EQ(g->smallVessel->liquidSprite->getScaleY(), 0.38403043f);
    EXPECT_NEAR(g->largeVessel->liquidSprite->getScaleY(), 5.0f / 8.0f, 1e-6);
}

TEST_F(Game6Test, ResetBuildsAFreshPuzzle) {
    Game6* g = start();
    pour(g, 8, 5);
    tap(g->btReset);
    settle();
    Game6* fresh = screen<Game6>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->poursLeft, 10);
    EXPECT_EQ(fresh->largeVessel->getVolume(), 8);
    EXPECT_EQ(fresh->sourceVessel, nullptr);
}

}  // namespace
