// The frame shared by the board puzzles 31 to 35: what each one builds, the countdown and its
// loss, the frozen clock after a result, Reset and Next.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TimedBoardDriver.h"
#include "app/LibUserDefautl.h"
#include "engine/ui/DrawnRect.h"
#include "engine/ui/Widget.h"
#include "iq/timed/Game31.h"
#include "iq/timed/Game32.h"
#include "iq/timed/Game33.h"
#include "iq/timed/Game34.h"
#include "iq/timed/Game35.h"

namespace {

// Drives five countdown board puzzles through one set of tests, with a table row per puzzle
// holding what that board should show. The fixture takes a row, calls its factory for a fresh
// board, puts it on screen, and each test then moves time with waits or presses a button and
// compares the board with the row. Timings are worked out from the row's seconds, so a changed
// countdown needs only a changed row. Sounds, interstitials and the language come from the shared
// fixture, not from the row.
struct Member {
    const char* name;
    std::function<TimedBoard*()> create;
    // Zero-based: one less than the number in the class name, so Game31 has 30.
    int puzzleIndex;
    int seconds;
    // The letter before ".png" marks the English picture; the Vietnamese test drops it to get its
    // own expected name, so a row must keep that ending.
    const char* help;  // for the English store
    const char* board;
    tw::Vec2 boardAt;
    bool banksShown;
    const char* next;  // class Next opens ("": Next stays)
    int side;          // columns and rows of the board
};

// The rows form a chain: each "next" is the name of the row below, and the last is empty. Both the
// help and the board picture may be shared between rows, so neither identifies a puzzle.
const std::vector<Member> kMembers = {
    {"Game31", [] { return Game31::create(); }, 30, 169, "gameLayer/help_31e.png", "gameLayer/g31_bgbox.png", {790, 400}, true, "Game32", 7},
    // The larger peg board shows the help of the cross.
    {"Game32", [] { return Game32::create(); }, 31, 169, "gameLayer/help_31e.png", "gameLayer/g32_bgbox.png", {790, 400}, true, "Game33", 7},
    {"Game33", [] { return Game33::create(); }, 32, 200, "gameLayer/help_33e.png", "gameLayer/g33_bgbox.png", {810, 400}, false, "Game34", 4},
    {"Game34", [] { return Game34::create(); }, 33, 169, "gameLayer/help_34e.png", "gameLayer/g34_bgbox.png", {810, 375}, false, "Game35", 9},
    // Number lines are drawn on the lights' board.
    {"Game35", [] { return Game35::create(); }, 34, 300, "gameLayer/help_35e.png", "gameLayer/g34_bgbox.png", {810, 375}, false, "", 9},
};

class BoardFrame : public BoardTest, public ::testing::WithParamInterface<Member> {
protected:
    TimedBoard* start() { return show(GetParam().create()); }
    // A widget that is absent counts as not shown, so a row with banksShown false passes whether
    // the bank was hidden or never built.
    bool shown(TimedBoard* g, const char* widget) {
        tw::ui::Widget* w = tw::ui::Helper::seekWidgetByName(g->background, widget);
        return w && w->isVisible();
    }
};

TEST_P(BoardFrame, BuildsTheScreenOfItsPuzzle) {
    const Member& m = GetParam();
    setLanguage("e");
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // element, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_STREQ(g->className(), m.name);
    EXPECT_EQ(g->puzzleIndex, m.puzzleIndex);
    EXPECT_EQ(g->secondsLeft, m.seconds);
    EXPECT_EQ(g->timeLabel->getString(), std::to_string(m.seconds));
    EXPECT_EQ(g->helpSprite->getPictureName(), m.help);
    EXPECT_EQ(g->helpSprite->getLocalZOrder(), 6);
    EXPECT_EQ(g->helpSprite->getPosition(), (tw::Vec2{250, 350}));
    EXPECT_EQ(g->boardSprite->getPictureName(), m.board);
    EXPECT_EQ(g->boardSprite->getPosition(), m.boardAt);
    EXPECT_FALSE(g->btGo->isVisible());
    EXPECT_EQ(shown(g, "bosong_trai"), m.banksShown);
    EXPECT_EQ(shown(g, "bosong_phai"), m.banksShown);
    // The countdown's label hangs on its plate at the upper left, just below the button bar.
    tw::Node* plate = g->timeLabel->getParent();
    ASSERT_NE(plate, g);
    EXPECT_EQ(plate->getPosition(), (tw::Vec2{300, 688}));
    EXPECT_EQ(plate->getLocalZOrder(), 3);
}

TEST_P(BoardFrame, VietnameseStoreShowsTheVietnameseHelp) {
    setLanguage("");
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    std::string help = GetParam().help;
    help.erase(help.size() - 5, 1);  // "..._31e.png" -> "..._31.png"
    EXPECT_EQ(g->helpSprite->getPictureName(), help);
}

TEST_P(BoardFrame, CountdownRunsOutIntoOneLoss) {
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    const int seconds = GetParam().seconds;
    // The extra half second samples between two ticks. With 169 seconds the wait is 168.5, so 168
    // ticks have passed and the label reads 1; the next full second brings the last tick.
    wait(seconds - 1 + 0.5);
    EXPECT_EQ(g->timeLabel->getString(), "1");
    EXPECT_FALSE(g->gameOver);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    wait(1.0);
    EXPECT_EQ(g->timeLabel->getString(), "0");
    EXPECT_TRUE(g->gameOver);
    EXPECT_FALSE(g->isScheduled(TimedBoard::kTickKey));
    // Waiting on past zero shows that the loss does not repeat: still one sound and one
    // interstitial, and a count that has not gone negative.
    wait(5.0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(g->secondsLeft, 0);
    EXPECT_TRUE(g->btReset->isVisible());
    EXPECT_FALSE(g->btNext->isVisible());
}

TEST_P(BoardFrame, AWinFreezesTheCountdown) {
    LibUserDefautl::getInstance()->setLevel(1, 0);
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    // For 169 seconds this waits 164.5, leaving 5 on the label, again halfway between ticks.
    wait(GetParam().seconds - 5 + 0.5);
    ASSERT_EQ(g->timeLabel->getString(), "5");
    // Naming the base class bypasses virtual dispatch, so a puzzle's own override does not run and
    // no board has to be solved first.
    g->TimedBoard::runEffectWin();  // the shared part of every puzzle's win
    // Longer than the five seconds left: a clock still running would reach zero, change the label
    // and play the loss sound.
    wait(10.0);
    EXPECT_EQ(g->timeLabel->getString(), "5");
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    EXPECT_EQ(interstitials(), 1);
}

TEST_P(BoardFrame, ResetStartsTheSamePuzzleWithAFullCountdown) {
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    // Muting before the reset makes the sound setting differ from its default, so the checks below
    // can tell whether it was kept.
    tap(g->cbSound);  // muted
    wait(20.0);
    ASSERT_EQ(g->secondsLeft, GetParam().seconds - 20);
    tap(g->btReset);
    settle();
    TimedBoard* fresh = screen<TimedBoard>();
    ASSERT_NE(fresh, nullptr);
    // The old board is compared by address only; nothing reads through g once the reset has
    // replaced the screen.
    EXPECT_NE(fresh, g);
    EXPECT_STREQ(fresh->className(), GetParam().name);
    // One tick of slack, because frames run while the new screen settles.
    EXPECT_GE(fresh->secondsLeft, GetParam().seconds - 1);
    // The fallback is false, so true can only come from the stored setting.
    EXPECT_TRUE(tw::KeyValueStore::getInstance()->getBoolForKey("SOUND_ON_OFF", false));
    EXPECT_TRUE(fresh->cbSound->isSelected());
}

TEST_P(BoardFrame, NextOpensTheFollowingPuzzle) {
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    // The win comes first because Next is not offered on every result: after a loss it stays
    // hidden.
    g->TimedBoard::runEffectWin();
    wait(1.0);
    tap(g->btNext);
    settle();
    const std::string next = GetParam().next;
    if (next.empty()) {
        EXPECT_EQ(screen<TimedBoard>(), g);  // the last puzzle leads nowhere
    } else {
        EXPECT_EQ(runningClass(), next);
    }
}

TEST_P(BoardFrame, GoPressedOnAPlayingBoardDecidesNothing) {
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    // The rule check it runs finds play going on: no result, the clock keeps running.
    EXPECT_TRUE(g->processBTGo());
    EXPECT_FALSE(g->gameOver);
    // Covers exactly one tick, for example 169 to 168, which shows that the clock was not stopped.
    wait(1.5);
    EXPECT_EQ(g->secondsLeft, GetParam().seconds - 1);
}

// The answers cite cells as column letter and row number: the board prints both on its edges.
TEST_P(BoardFrame, LabelsItsColumnsAndRowsInTheAnswersNotation) {
    TimedBoard* g = start();
    ASSERT_NE(g, nullptr);
    const int side = GetParam().side;
    // These must stop the test on a mismatch, since the loop at the end indexes both lists up to
    // side - 1.
    ASSERT_EQ(g->columnLabels.size(), static_cast<std::size_t>(side));
    ASSERT_EQ(g->rowLabels.size(), static_cast<std::size_t>(side));
    std::vector<BoardCell*> cells;
    for (tw::Node* n : g->boardSprite->getChildren())
        if (auto* c = dynamic_cast<BoardCell*>(n)) cells.push_back(c);
    // With no cells the comparisons below would have nothing to run against.
    ASSERT_FALSE(cells.empty());
    const tw::Rect board = tw::ownDrawnRect(g->boardSprite);
    // Each label in line with the cells of its own column (row), outside every cell.
    auto check = [&](tw::Label* label, const std::string& text, bool column, int index) {
        SCOPED_TRACE(text);
        EXPECT_EQ(label->getString(), text);
        EXPECT_GE(label->getFontSize(), 18);
        const tw::Rect r = tw::drawnRect(label);
        EXPECT_TRUE(tw::inside(r, board));
        // One cell of the label's own column or row whose span contains the label's centre is
        // enough, so a board may lack cells at some places. The overlap and side checks, in
        // contrast, must hold against every cell.
        bool inLine = false;
        for (BoardCell* c : cells) {
            const tw::Rect cell = tw::ownDrawnRect(c);
            EXPECT_FALSE(tw::overlaps(r, cell, 0)) << "over cell " << c->getCOL() << "," << c->getROW();
            if (column) {
                // Y grows upwards, so the letters stand below the lowest row of cells.
                EXPECT_LE(r.maxY(), cell.minY());
                inLine |= c->getCOL() == index && r.midX() > cell.minX() && r.midX() < cell.maxX();
            } else {
                // Row numbers stand to the left of every cell.
                EXPECT_LE(r.maxX(), cell.minX());
                inLine |= c->getROW() == index && r.midY() > cell.minY() && r.midY() < cell.maxY();
            }
        }
        EXPECT_TRUE(inLine);
    };
    for (int i = 0; i < side; ++i) {
        // Cell indices start at 0 while the notation starts at A and 1: on a board of side 7,
        // index 0 is "A" and "1", index 6 is "G" and "7".
        check(g->columnLabels[static_cast<std::size_t>(i)], std::string(1, static_cast<char>('A' + i)), true, i);
        check(g->rowLabels[static_cast<std::size_t>(i)], std::to_string(i + 1), false, i);
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Members, BoardFrame, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
