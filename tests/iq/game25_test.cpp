// The hourglass puzzles played through taps and the clock: turning, the runs and when they stop,
// the elapsed time and the boat, the win on the target and the loss past it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "IqFixture.h"
#include "iq/measures/Game25.h"
#include "iq/measures/Game26.h"

namespace {

enum class Act { TurnFirst, TurnSecond, Go };

class Game25Test : public IqTest {
protected:
    void tapGlass(Item25* glass) {
        tap(glass->getPosition());
        wait(0.6);
    }
    // A run of k units lasts (k + 1) half seconds: Go is followed by waiting that long.
    void run(Game25* g, int units) {
        tap(g->btGo);
        wait(0.5 * (units + 1) + 0.1);
    }
    void act(Game25* g, Act a, int units = 0) {
        if (a == Act::TurnFirst) tapGlass(g->firstGlass);
        else if (a == Act::TurnSecond) tapGlass(g->secondGlass);
        else run(g, units);
    }
};

struct Step {
    Act act;
    int units;  // of a run
};

struct PlayCase {
    const char* name;
    bool second;  // the 7 and 11 glasses
    std::vector<Step> steps;
    int elapsed;
    int firstUp, secondUp;
    enum { Playing, Won, Lost } end;
};

class Game25Plays : public Game25Test, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(Game25Plays, RunUntilARunningGlassIsEmpty) {
    const PlayCase& c = GetParam();
    Game25* g = c.second ? show<Game25>(Game26::create()) : show(Game25::create());
    ASSERT_NE(g, nullptr);
    for (const Step& s : c.steps) act(g, s.act, s.units);
    wait(1.0);
    EXPECT_EQ(g->elapsed(), c.elapsed);
    EXPECT_EQ(g->elapsedLabel->getString(), std::to_string(c.elapsed));
    EXPECT_EQ(g->firstGlass->getVolumeUp(), c.firstUp);
    EXPECT_EQ(g->secondGlass->getVolumeUp(), c.secondUp);
    EXPECT_EQ(g->firstPillarLabel->getString(), std::to_string(c.firstUp));
    EXPECT_EQ(g->secondPillarLabel->getString(), std::to_string(c.secondUp));
    EXPECT_EQ(g->gameOver, c.end != PlayCase::Playing);
    EXPECT_EQ(g->btNext->isVisible(), c.end == PlayCase::Won);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == PlayCase::Lost ? 255 : 0);
    EXPECT_EQ(interstitials(), c.end == PlayCase::Playing ? 0 : 1);
}

const Step kGo5{Act::Go, 5};

INSTANTIATE_TEST_SUITE_P(
    Cases, Game25Plays,
    ::testing::Values(
        PlayCase{"GoAtStartRunsTheSmallerOut", false, {kGo5}, 5, 0, 2, PlayCase::Playing},
        // Turned with an empty top, a glass is full on top again.
        PlayCase{"TurnAnEmptiedGlass", false, {kGo5, {Act::TurnFirst, 0}}, 5, 5, 2, PlayCase::Playing},
        // Only the glass with sand on top runs when the other is empty.
        PlayCase{"OnlyTheFullGlassRuns", false, {kGo5, {Act::Go, 2}}, 7, 0, 0, PlayCase::Playing},
        PlayCase{"BothEmptyGoDoesNothing", false, {kGo5, {Act::Go, 2}, {Act::Go, 0}}, 7, 0, 0, PlayCase::Playing},
        PlayCase{"WrittenAnswerWins",
                 false,
                 {kGo5, {Act::TurnFirst, 0}, {Act::Go, 2}, {Act::TurnFirst, 0}, {Act::Go, 2},
                  {Act::TurnSecond, 0}, {Act::Go, 7}},
                 16, 0, 0, PlayCase::Won},
        // 5 + 5 + 7 = 17: the run passes 16 and loses when it ends.
        PlayCase{"PastTheTargetLoses",
                 false,
                 {kGo5, {Act::Go, 2}, {Act::TurnFirst, 0}, {Act::Go, 5}, {Act::TurnSecond, 0}, {Act::Go, 7}},
                 19, 0, 0, PlayCase::Lost},
        PlayCase{"SecondPuzzleAnswerWins",
                 true,
                 {{Act::Go, 7}, {Act::TurnFirst, 0}, {Act::Go, 4}, {Act::TurnSecond, 0}, {Act::Go, 3},
                  {Act::TurnSecond, 0}, {Act::Go, 3}, {Act::TurnFirst, 0}, {Act::Go, 7}},
                 24, 0, 0, PlayCase::Won}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers' steps read from their texts: each numbered line turns the glass it names before
// its colon (left or right, as they stand), then presses Go for the minutes named after it.
std::vector<Step> answerSteps(Game25* g, const std::string& text) {
    const bool firstOnLeft = g->firstGlass->getPositionX() < g->secondGlass->getPositionX();
    std::vector<Step> steps;
    static const std::regex line("[1-9]\\. ([^:\\n]*): [^0-9\\n]*([0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        const std::string turn = (*it)[1];
        const bool left = turn.find("left") != std::string::npos || turn.find("trái") != std::string::npos;
        const bool right = turn.find("right") != std::string::npos || turn.find("phải") != std::string::npos;
        if (left || right) steps.push_back({left == firstOnLeft ? Act::TurnFirst : Act::TurnSecond, 0});
        steps.push_back({Act::Go, std::stoi((*it)[2])});
    }
    return steps;
}

TEST_F(Game25Test, TheWrittenAnswersWinInBothLanguages) {
    for (const bool second : {false, true})
        inEachLanguage([&](const char* language) {
            SCOPED_TRACE(second ? "Dapan26" : "Dapan25");
            Game25* g = second ? show<Game25>(Game26::create()) : show(Game25::create());
            ASSERT_NE(g, nullptr);
            EXPECT_LT(g->firstGlass->getPositionX(), g->secondGlass->getPositionX());  // the smaller on the left
            const std::vector<Step> steps = answerSteps(g, answerText(second ? "Dapan26" : "Dapan25", language));
            EXPECT_EQ(steps.size(), second ? 9u : 7u);
            for (const Step& s : steps) act(g, s.act, s.units);
            wait(1.0);
            EXPECT_EQ(g->elapsed(), g->target);
            EXPECT_TRUE(g->btNext->isVisible());
        });
}

TEST_F(Game25Test, ARunLastsOneTickMoreThanItsUnits) {
    Game25* g = show(Game25::create());
    tap(g->btGo);
    wait(2.9);  // five units need six ticks: 3 s
    EXPECT_EQ(g->elapsed(), 5);
    EXPECT_FALSE(g->goReady);
    wait(0.2);
    EXPECT_TRUE(g->goReady);
}

TEST_F(Game25Test, TurnsAreRefusedDuringARunAndDuringAnotherTurn) {
    Game25* g = show(Game25::create());
    tap(g->btGo);
    wait(0.6);
    tap(g->firstGlass->getPosition());
    EXPECT_EQ(countSound("sounds/_jump.wav"), 0);
    wait(3.0);
    tap(g->firstGlass->getPosition());
    tap(g->secondGlass->getPosition());  // the first is still turning
    wait(0.6);
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
    EXPECT_EQ(g->firstGlass->getVolumeUp(), 5);
    EXPECT_EQ(g->secondGlass->getVolumeUp(), 2);
}

TEST_F(Game25Test, TheBoatTurnsBackAtTheFirstStepPastTheTarget) {
    Game25* g = show(Game25::create());
    for (const Step& s : std::vector<Step>{kGo5, {Act::Go, 2}, {Act::TurnFirst, 0}, {Act::Go, 5}, {Act::TurnSecond, 0}})
        act(g, s.act, s.units);
    EXPECT_NEAR(g->boat->getPositionX(), 480 + 12 * 350.0f / 16, 0.01);
    tap(g->btGo);
    wait(2.25);  // four steps: elapsed 16, the boat rowing to the child
    EXPECT_EQ(g->elapsed(), 16);
    wait(0.3);  // the first step past the target: the boat has arrived and turns back
    EXPECT_EQ(g->elapsed(), 17);
    EXPECT_NEAR(g->boat->getPositionX(), 830, 0.01);
    wait(1.0);
    EXPECT_NEAR(g->boat->getPositionX(), 480, 0.01);
    EXPECT_EQ(g->elapsed(), 19);
    EXPECT_FALSE(g->gameOver);  // the loss waits for the end of the run
    wait(0.5);
    EXPECT_TRUE(g->gameOver);
    EXPECT_NEAR(g->boat->getPositionX(), 480, 0.01);
}

TEST_F(Game25Test, NextAndResetOpenThePuzzlesInTurn) {
    Game25* g = show(Game25::create());
    tap(g->btReset);
    settle();
    ASSERT_EQ(runningClass(), "Game25");
    EXPECT_NE(screen<Game25>(), g);
    screen<Game25>()->nextGame();
    settle();
    ASSERT_EQ(runningClass(), "Game26");
    Game26* g26 = screen<Game26>();
    EXPECT_EQ(g26->target, 24);
    EXPECT_EQ(g26->secondGlass->getVolumeUp(), 11);
    g26->resetGame();
    settle();
    ASSERT_EQ(runningClass(), "Game26");
    screen<Game26>()->nextGame();
    settle();
    EXPECT_EQ(runningClass(), "Game27");
}

}  // namespace
