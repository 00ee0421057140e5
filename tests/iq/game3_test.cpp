// The thirty-second crossing played through taps and the clock: how long each crossing takes,
// the counter that runs only under way, the win with a second to spare and the losses when the
// time runs out.
#include <gtest/gtest.h>

#include "CrossingDriver.h"
#include "iq/crossings/Game3.h"

namespace {

// Pieces 0..4 are the walkers of 1, 3, 6, 8 and 12 seconds.
class Game3Test : public CrossingTest<Game3> {
protected:
    std::vector<Item*> pieces(Game3* g) override {
        std::vector<Item*> out;
        for (const auto& w : g->walkers) out.push_back(w.get());
        return out;
    }
};

// A crossing of `seconds` plus a little.
double takes(int seconds) { return seconds + 0.1; }

// 1+3, back 1, 8+12, back 3, 1+3, back 1, 1+6: 29 seconds.
std::vector<Tap> solution() {
    return ferry({0, 1}, true, takes(3)) + ferry({0}, true, takes(1)) + ferry({3, 4}, true, takes(12)) +
           ferry({1}, true, takes(3)) + ferry({0, 1}, true, takes(3)) + ferry({0}, true, takes(1)) +
           ferry({0, 2}, false, takes(6));
}

enum class End { Playing, Won, Lost };

struct ClockCase {
    const char* name;
    std::vector<Tap> steps;
    End end;
    int timeLeft;
    std::vector<int> status;
};

class Game3Clock : public Game3Test, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Game3Clock, CountsOnlyUnderWay) {
    const ClockCase& c = GetParam();
    Game3* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.steps);
    EXPECT_EQ(g->timeLeft, c.timeLeft);
    EXPECT_EQ(statuses(g), c.status);
    EXPECT_EQ(g->gameOver, c.end != End::Playing);
    EXPECT_EQ(g->gameWinImage->getOpacity() > 0, c.end == End::Won);
    EXPECT_EQ(g->gameOverImage->getOpacity() > 0, c.end == End::Lost);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
    EXPECT_EQ(g->timeLabel->isVisible(), c.end == End::Playing);
    if (c.end == End::Playing) {
        EXPECT_EQ(g->timeLabel->getString(), std::to_string(c.timeLeft));
    }
    // Nothing ticks after the end.
    wait(15);
    EXPECT_EQ(g->timeLeft, c.timeLeft);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game3Clock,
    ::testing::Values(
        ClockCase{"EmptyBoatStays", {row()}, End::Playing, 30, {2, 2, 2, 2, 2}},
        // Jumping in and out costs nothing.
        ClockCase{"JumpsAreFree", {hop(4), hop(3), hop(4), hop(3), hop(2)}, End::Playing, 30, {2, 2, 1, 2, 2}},
        ClockCase{"LoneWalkerTakesItsOwnTime", ferry({2}, false, takes(6)), End::Playing, 24, {2, 2, -1, 2, 2}},
        ClockCase{"TwoRidersTakeTheSlowerTime", ferry({3, 0}, false, takes(8)), End::Playing, 22, {-1, 2, 2, -1, 2}},
        ClockCase{"WinWithASecondToSpare", solution(), End::Won, 1, {-1, -2, -1, -2, -2}},
        // 12 s over and back leaves 6: the third crossing runs out half-way.
        ClockCase{"TimeRunsOutMidCrossing",
                  ferry({4}, true, takes(12)) + ferry({4}, true, takes(12)) + ferry({4}, false, takes(12)), End::Lost,
                  0, {2, 2, 2, 2, -1}},
        // 8 over and back, 1 over and back: 12 left, and the 12 s walker needs all of them.
        ClockCase{"ExactlyTheTimeLeftLoses",
                  ferry({3}, true, takes(8)) + ferry({3}, true, takes(8)) + ferry({0}, true, takes(1)) +
                      ferry({0}, true, takes(1)) + ferry({4, 0}, false, takes(12)),
                  End::Lost, 0, {-1, 2, 2, 2, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game3Test, ACrossingArrivesAfterItsSlowestRider) {
    Game3* g = start();
    play(g, {hop(1), hop(2), {kGo, 5.9}});
    EXPECT_EQ(g->walkers[2]->getStatus(), Item::kInBoatRight);
    EXPECT_EQ(g->timeLeft, 25);
    EXPECT_FALSE(g->goReady);
    wait(0.2);
    EXPECT_EQ(g->walkers[2]->getStatus(), Item::kInBoatLeft);
    EXPECT_EQ(g->walkers[1]->getStatus(), Item::kInBoatLeft);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 480);
    EXPECT_EQ(g->timeLeft, 24);
    EXPECT_TRUE(g->goReady);
}

TEST_F(Game3Test, RunningOutStopsTheBoatWhereItIs) {
    Game3* g = start();
    play(g, ferry({4}, true, takes(12)) + ferry({4}, true, takes(12)) + ferry({4}, false, 6.5));
    ASSERT_TRUE(g->gameOver);
    EXPECT_EQ(g->timeLeft, 0);
    const float x = g->boat->getPositionX(), rider = g->walkers[4]->getPositionX();
    EXPECT_GT(x, 480);
    EXPECT_LT(x, 830);
    wait(8);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), x);
    EXPECT_FLOAT_EQ(g->walkers[4]->getPositionX(), rider);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_FALSE(g->btNext->isVisible());
}

TEST_F(Game3Test, GoMakesRoomForTheClock) {
    Game3* g = start();
    EXPECT_NEAR(g->btGo->getPositionX(), 640 - 2560.0 / 7, 1e-3);
    EXPECT_NEAR(g->timeLabel->getPositionX(), 640 + 2560.0 / 7, 1e-3);
    EXPECT_EQ(g->timeLabel->getString(), "30");
}

TEST_F(Game3Test, NextOpensTheCouples) {
    Game3* g = start();
    play(g, solution());
    tap(g->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game4");
}

}  // namespace
