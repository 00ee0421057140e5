// The five pies played by taps on the pies and the arrows: the runs and where they stop, the
// locks, the selection, the win (the last allowed move can win), the loss when the moves run out and
// the taps that must do nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/logic/Game15.h"

namespace {

class Game15Test : public IqTest {
protected:
    Game15* start() {
        director()->reset();
        kit::clearRecord();
        return show(Game15::create());
    }
    Item15* pie(Game15* g, int k) { return g->pies[static_cast<std::size_t>(k - 1)]; }
    void select(Game15* g, int k) { tap(pie(g, k)->getButtonInSide()); }
    // Presses an arrow and lets its run end.
    void run(Game15* g, bool up) {
        tap(up ? g->upButton : g->downButton);
        wait(up ? 4.1 : 6.6);
    }
    std::vector<int> numbers(Game15* g) {
        std::vector<int> out;
        for (Item15* p : g->pies) out.push_back(p->number());
        return out;
    }
    // The answer's steps read from its text: each numbered line taps the pies it names (counted
    // from the left), then presses the arrow it names (+8 up, −13 down).
    void solve(Game15* g, const std::string& text) {
        static const std::regex step("[1-9]\\) ([^\\n]*)");
        static const std::regex taps("(?:Tap pie |Chạm bánh )([1-5])(?:, then pie | rồi bánh )([1-5])");
        int presses = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), step); it != std::sregex_iterator(); ++it) {
            const std::string line = (*it)[1];
            std::smatch pies;
            if (std::regex_search(line, pies, taps)) {
                select(g, std::stoi(pies[1])), select(g, std::stoi(pies[2]));
            }
            const bool up = line.find("+8") != std::string::npos;
            ASSERT_TRUE(up || line.find("−13") != std::string::npos) << line;
            run(g, up);
            ++presses;
        }
        EXPECT_EQ(presses, 6);
    }
};

struct RunCase {
    const char* name;
    int a, b;  // the selected pies' numbers before the press
    bool up;
    int steps;
    int endA, endB;
};

TEST_F(Game15Test, RunsStopAtTheirLengthOrAtTheEdge) {
    const std::vector<RunCase> cases = {
        {"up by eight", 10, 20, true, 8, 18, 28},
        {"up stops at 49", 47, 20, true, 2, 49, 22},
        {"down by thirteen", 40, 30, false, 13, 27, 17},
        {"down stops at 1", 3, 30, false, 2, 1, 28},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game15* g = start();
        pie(g, 1)->setNumber(c.a);
        pie(g, 2)->setNumber(c.b);
        tap(c.up ? g->upButton : g->downButton);
        EXPECT_FALSE(g->idle);
        EXPECT_TRUE(g->upButton->isBright());  // both locked during the run
        EXPECT_TRUE(g->downButton->isBright());
        EXPECT_EQ(g->movesLabel->getString(), "7");
        wait(0.5 * c.steps - 0.25);
        EXPECT_FALSE(g->idle);
        wait(0.5);
        EXPECT_TRUE(g->idle);
        EXPECT_EQ(g->stepCount, c.steps);
        EXPECT_EQ(pie(g, 1)->number(), c.endA);
        EXPECT_EQ(pie(g, 2)->number(), c.endB);
        wait(2);
        EXPECT_EQ(pie(g, 1)->number(), c.endA);
    }
}

struct LockCase {
    int a, b;
    bool upLocked, downLocked;
};

TEST_F(Game15Test, ArrowsLockAtTheEdges) {
    for (const LockCase& c : std::vector<LockCase>{
             {49, 1, true, true}, {49, 30, true, false}, {30, 1, false, true}, {2, 48, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        Game15* g = start();
        pie(g, 3)->setNumber(c.a);
        pie(g, 4)->setNumber(c.b);
        select(g, 3);
        select(g, 4);
        EXPECT_EQ(g->upButton->isBright(), c.upLocked);
        EXPECT_EQ(g->downButton->isBright(), c.downLocked);
        const std::vector<int> before = numbers(g);
        for (auto [arrow, locked] : {std::pair{g->upButton, c.upLocked}, std::pair{g->downButton, c.downLocked}}) {
            if (!locked) continue;
            tap(arrow);
            wait(7);
            EXPECT_EQ(numbers(g), before);  // a locked arrow is refused
            EXPECT_EQ(g->movesLabel->getString(), "8");
        }
    }
}

TEST_F(Game15Test, NoPieLeavesOneToFortyNine) {
    Game15* g = start();
    run(g, true);
    run(g, true);  // pie 2 stops at 49
    select(g, 5), select(g, 1), run(g, false);  // pie 5 stops at 1
    select(g, 2), select(g, 5);  // 49 and 1 together: neither arrow may move them
    EXPECT_TRUE(g->upButton->isBright());
    EXPECT_TRUE(g->downButton->isBright());
    run(g, false);
    run(g, true);
    EXPECT_EQ(numbers(g), (std::vector<int>{12, 49, 37, 29, 1}));
    EXPECT_EQ(g->movesLabel->getString(), "5");
}

TEST_F(Game15Test, SelectionSlidesAndAnOpenPieCountsOnlyOnceJudged) {
    Game15* g = start();
    EXPECT_TRUE(pie(g, 1)->getIsSelect());
    EXPECT_TRUE(pie(g, 2)->getIsSelect());
    EXPECT_TRUE(pie(g, 1)->selectMark->isVisible());
    EXPECT_TRUE(pie(g, 3)->openMark->isVisible());
    // A selected pie tapped again changes nothing; a new one drops the older.
    select(g, 2);
    EXPECT_EQ(g->firstSelected, pie(g, 1));
    select(g, 3);
    EXPECT_EQ(g->firstSelected, pie(g, 2));
    EXPECT_EQ(g->secondSelected, pie(g, 3));
    EXPECT_FALSE(pie(g, 1)->getIsSelect());
    // A pie inside 21 .. 25 is finished only once it has been judged as a selected pie.
    pie(g, 5)->setNumber(23);
    EXPECT_FALSE(pie(g, 5)->getIsFinish());
    select(g, 5);
    EXPECT_TRUE(pie(g, 5)->getIsFinish());
    select(g, 4);
    select(g, 1);
    EXPECT_FALSE(pie(g, 5)->getIsSelect());
    EXPECT_TRUE(pie(g, 5)->doneMark->isVisible());
    EXPECT_FALSE(pie(g, 5)->openMark->isVisible());
}

TEST_F(Game15Test, PiesAreCountedFromTheLeft) {
    Game15* g = start();
    for (int k = 2; k <= 5; ++k)
        EXPECT_GT(centre(pie(g, k)->getButtonInSide()).x, centre(pie(g, k - 1)->getButtonInSide()).x) << k;
}

TEST_F(Game15Test, TheAnswerWinsWithMovesToSpare) {
    inEachLanguage([&](const char* language) {
        LibUserDefautl::getInstance()->setLevel(1, 14);
        Game15* g = start();
        EXPECT_FALSE(g->btGo->isVisible());
        solve(g, answerText("Dapan15", language));
        EXPECT_EQ(numbers(g), (std::vector<int>{25, 23, 24, 24, 22}));
        EXPECT_TRUE(g->gameOver);
        EXPECT_EQ(g->movesLabel->getString(), "2");
        EXPECT_TRUE(g->btNext->isVisible());
        EXPECT_TRUE(g->man->getChildByTag(1)->isVisible());
        wait(0.6);
        EXPECT_FLOAT_EQ(g->man->getPositionX(), 280);
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 15);
        for (Item15* p : g->pies) EXPECT_FALSE(p->getIsSelect());
        // Nothing reacts once the puzzle is over.
        select(g, 3);
        run(g, false);
        EXPECT_EQ(numbers(g), (std::vector<int>{25, 23, 24, 24, 22}));
        EXPECT_EQ(interstitials(), 1);
    });
}

// The answer takes six presses: with six moves its last press spends the last move and wins;
// with five, the fifth press leaves a pie unfinished and loses, and no sixth press is taken.
TEST_F(Game15Test, TheLastAllowedMoveWinsWhenItFinishesTheLastPie) {
    const struct {
        const char* moves;
        bool wins;
    } cases[] = {{"6", true}, {"5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        Game15* g = start();
        g->movesLabel->setString(c.moves);
        solve(g, answerText("Dapan15", ""));  // with five moves the sixth press finds the puzzle over
        EXPECT_TRUE(g->gameOver);
        wait(0.6);
        EXPECT_EQ(g->movesLabel->getString(), "0");
        EXPECT_EQ(g->btNext->isVisible(), c.wins);
        if (!c.wins) EXPECT_EQ(g->gameOverImage->getOpacity(), 255);
        if (!c.wins) EXPECT_NE(numbers(g), (std::vector<int>{25, 23, 24, 24, 22})) << "the sixth press was taken";
    }
}

TEST_F(Game15Test, AnUnjudgedPieKeepsThePuzzleOpen) {
    Game15* g = start();
    // Pie 3 starts inside the goal but is never selected; the rest are brought in by hand.
    pie(g, 3)->setNumber(22);
    pie(g, 1)->setNumber(14);
    pie(g, 2)->setNumber(15);
    run(g, true);
    select(g, 4), select(g, 5);
    pie(g, 4)->setNumber(13);
    pie(g, 5)->setNumber(16);
    run(g, true);
    EXPECT_EQ(numbers(g), (std::vector<int>{22, 23, 22, 21, 24}));
    EXPECT_FALSE(g->gameOver);
    // Judged now, but a win is only decided when a run ends.
    select(g, 3);
    EXPECT_TRUE(pie(g, 3)->getIsFinish());
    EXPECT_FALSE(g->gameOver);
}

TEST_F(Game15Test, PieTapsDuringARunAreIgnored) {
    Game15* g = start();
    tap(g->upButton);
    wait(0.6);
    select(g, 4);
    EXPECT_EQ(g->secondSelected, pie(g, 2));
    tap(g->downButton);  // locked during the run
    wait(4);
    EXPECT_EQ(g->movesLabel->getString(), "7");
    EXPECT_EQ(numbers(g)[0], 12);
}

TEST_F(Game15Test, ResetAndNext) {
    Game15* g = start();
    run(g, true);
    tap(g->btReset);
    settle();
    Game15* fresh = screen<Game15>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(numbers(fresh), (std::vector<int>{4, 36, 37, 29, 6}));
    EXPECT_EQ(fresh->movesLabel->getString(), "8");
    solve(fresh, answerText("Dapan15", ""));
    tap(fresh->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game15");
}

}  // namespace
