// Number lines drawn with one finger: which lines darken, which are dropped, turns and second
// fingers, the win, and the choice of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "TimedBoardDriver.h"
#include "engine/ui/DrawnRect.h"
#include "iq/timed/Game35.h"

namespace {

using Cell = std::pair<int, int>;  // (COL, ROW)

// The helpers turn (COL, ROW) cells into touches, so a test reads as a list of cells. The checks
// go straight to the game's own fields: `lineStart` and `lineCells` for the line in progress,
// `getIsOn()` for its outcome.
class LinesTest : public BoardTest {
protected:
    tw::Vec2 at(Game35* g, Cell c) { return onBoard(g, Game35::cellPlace(c.first, c.second)); }
    // `cells` is stored column after column, so {4, 6} is index 4 * 9 + 6 = 42. `kBoards` runs row
    // after row (COL + 9 * ROW), which puts the same cell at 58; mixing the two up mirrors the
    // board.
    G35_BOX* box(Game35* g, Cell c) { return g->cells[static_cast<std::size_t>(c.first * 9 + c.second)].get(); }
    // The path must name each cell the finger crosses and cannot be empty: the first is the press,
    // each later one a move. Leaving out a cell between is a jump, which empties the line. A
    // one-cell path passes no moves.
    void draw(Game35* g, const std::vector<Cell>& path) {
        std::vector<tw::Vec2> via;
        for (std::size_t i = 1; i < path.size(); ++i) via.push_back(at(g, path[i]));
        stroke(at(g, path.front()), via);
    }
    int lit(Game35* g) {
        int n = 0;
        for (const auto& c : g->cells) n += c->getIsOn() ? 1 : 0;
        return n;
    }
};

// A board row made for the case: numbers and dark cells of ROW 0, COL 0 to 5.
struct LineCase {
    const char* name;
    // The rest of the board keeps the numbers it was created with, so a case should not depend on
    // what a cell outside these shows.
    std::vector<int> numbers;   // COL 0..5 of ROW 0
    std::vector<Cell> dark;     // cells put out before drawing
    std::vector<Cell> path;     // the finger's cells
    // Cells from `dark` stay out of this list because they are already out when the lit cells are
    // first counted.
    std::vector<Cell> darkened; // cells dark afterwards (besides `dark`)
};

class Lines : public LinesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, DarkenOnlyMatchingLitEnds) {
    const LineCase& c = GetParam();
    Game35* g = show(Game35::create());
    ASSERT_NE(g, nullptr);
    for (int col = 0; col < static_cast<int>(c.numbers.size()); ++col) box(g, {col, 0})->setTYPE(c.numbers[col]);
    for (Cell d : c.dark) box(g, d)->setIsON(false);
    // Counted after the `dark` cells are put out, so the later difference is the work of the
    // stroke alone.
    const int before = lit(g);
    draw(g, c.path);
    for (Cell d : c.darkened) EXPECT_FALSE(box(g, d)->getIsOn()) << d.first << "," << d.second;
    // Together with the loop above, the count shows that no other cell went dark. For
    // FiveCellsSevenToSeven one of 81 cells is dark beforehand, so 80 are lit, and the four in
    // `darkened` leave 76.
    EXPECT_EQ(lit(g), before - static_cast<int>(c.darkened.size()));
    // The release must clear the marks and the line's state whether the line was accepted or
    // refused, or the next press would start with leftovers.
    for (const auto& cell : g->cells) EXPECT_FALSE(cell->selectedSprite->isVisible());
    EXPECT_TRUE(g->lineCells.empty());
    EXPECT_EQ(g->lineStart, nullptr);
    EXPECT_FALSE(g->gameOver);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lines,
    ::testing::Values(
        LineCase{"TwoAdjacentEqual", {4, 4, 1, 2, 3, 5}, {}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        // The cells between go dark whatever they show, lit or not.
        LineCase{"FiveCellsSevenToSeven", {7, 1, 2, 3, 7, 9}, {{2, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 {{0, 0}, {1, 0}, {3, 0}, {4, 0}}},
        LineCase{"BackwardsAlongTheRow", {7, 1, 2, 3, 7, 9}, {}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        LineCase{"EndsDiffer", {7, 1, 2, 3, 8, 9}, {}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {}},
        LineCase{"DarkStartNeverDarkens", {7, 1, 7, 3, 8, 9}, {{0, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {}},
        LineCase{"DarkEndNeverDarkens", {7, 1, 7, 3, 8, 9}, {{2, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {}},
        LineCase{"OneCellChangesNothing", {7, 1, 7, 3, 8, 9}, {}, {{0, 0}}, {}},
        // Right, then up: the line empties at the turn and the release changes nothing.
        LineCase{"TurnEmptiesTheLine", {7, 1, 7, 3, 8, 9}, {}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, {}},
        // A skipped cell empties it too.
        LineCase{"SkippedCell", {7, 1, 2, 7, 8, 9}, {}, {{0, 0}, {1, 0}, {3, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinesTest, ASecondFingerDoesNotStartANewLine) {
    Game35* g = show(Game35::create());
    // Equal numbers let the first finger's line succeed, which shows that the second press did not
    // disturb it.
    box(g, {0, 0})->setTYPE(5);
    box(g, {1, 0})->setTYPE(5);
    down(at(g, {0, 0}));
    down(at(g, {5, 5}), 2);
    // The second press must neither take over the start nor mark its own cell; the moves that
    // follow still extend the first line.
    EXPECT_EQ(g->lineStart, box(g, {0, 0}));
    EXPECT_FALSE(box(g, {5, 5})->selectedSprite->isVisible());
    move(at(g, {1, 0}));
    EXPECT_TRUE(box(g, {1, 0})->selectedSprite->isVisible());
    up(at(g, {1, 0}));
    EXPECT_FALSE(box(g, {0, 0})->getIsOn());
    EXPECT_FALSE(box(g, {1, 0})->getIsOn());
    EXPECT_TRUE(box(g, {5, 5})->getIsOn());
}

TEST_F(LinesTest, AStrokeThatStartsOffTheBoardDoesNothing) {
    Game35* g = show(Game35::create());
    const int before = lit(g);
    // The later points are three neighbouring cells in a row, so the stroke fails to build a line
    // just because its press hit no cell.
    stroke({100, 100}, {at(g, {0, 0}), at(g, {1, 0}), at(g, {2, 0})});
    EXPECT_EQ(lit(g), before);
    EXPECT_EQ(countSound("sounds/_jump.wav"), 0);
}

// Once a line has emptied, no later step of the same stroke builds a new one, so only a straight
// run of neighbours can ever join two cells.
TEST_F(LinesTest, AnEmptiedLineStaysEmptyUntilRelease) {
    struct Case {
        const char* what;
        std::vector<Cell> path;
    } cases[] = {
        {"diagonal steps after a turn", {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}},
        {"jumps to far cells after a turn", {{0, 0}, {1, 0}, {1, 1}, {3, 2}, {5, 4}}},
        {"straight on after the turn", {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
    };
    for (const auto& c : cases) {
        // The cases share one test body, so each needs a reset and a new board of its own.
        director()->reset();
        Game35* g = show(Game35::create());
        // The cells visited after the line breaks get the same number. A line wrongly rebuilt
        // there would have matching ends and darken, for instance {3, 2} to {5, 4}; with differing
        // numbers the test could pass by chance.
        for (Cell same : {Cell{3, 2}, Cell{4, 3}, Cell{5, 4}, Cell{1, 2}, Cell{1, 3}}) box(g, same)->setTYPE(6);
        const int before = lit(g);
        down(at(g, c.path.front()));
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            move(at(g, c.path[i]));
            // Step 1 is still a straight neighbour and may hold a line. Step 2 breaks it in each
            // path, so from there on emptiness is checked after each move, not just at the
            // release.
            if (i >= 2) EXPECT_TRUE(g->lineCells.empty()) << c.what << ", step " << i;
        }
        up(at(g, c.path.back()));
        EXPECT_EQ(lit(g), before) << c.what;
    }
}

// The lines the written answer gives for the board whose top right cell shows `corner`: blocks
// of "N: A3-I3 B4-I4 ..." (columns A-I from the left, rows 1-9 from the bottom), continued on
// indented lines.
std::vector<std::pair<Cell, Cell>> answerLines(const std::string& text, int corner) {
    std::vector<std::pair<Cell, Cell>> out;
    std::istringstream in(text);
    std::string line;
    // Carried from one text line to the next: a heading sets it by its number, an indented line
    // leaves it alone, and an empty or unindented line without a heading clears it.
    bool mine = false;
    while (std::getline(in, line)) {
        std::smatch head;
        if (std::regex_search(line, head, std::regex("^(\\d+): "))) mine = std::stoi(head[1]) == corner;
        else if (line.empty() || line[0] != ' ') mine = false;
        // A matching heading is not skipped, since its first strokes stand on the same line after
        // the colon.
        if (!mine) continue;
        static const std::regex move("([A-I])([1-9])-([A-I])([1-9])");
        for (std::sregex_iterator m(line.begin(), line.end(), move), end; m != end; ++m) {
            const auto& x = *m;
            // Letters and digits become zero-based cells: "A3-I3" gives {0, 2} to {8, 2}.
            out.push_back({{x[1].str()[0] - 'A', x[2].str()[0] - '1'}, {x[3].str()[0] - 'A', x[4].str()[0] - '1'}});
        }
    }
    return out;
}

TEST_F(LinesTest, TheWrittenAnswerClearsEveryBoardInBothLanguages) {
    for (const char* language : {"", "e"}) {
        for (int layout = 0; layout < Game35::kLayouts; ++layout) {
            SCOPED_TRACE(testing::Message() << "language '" << language << "', board " << layout);
            director()->reset();
            setLanguage(language);
            Game35* g = show(Game35::create());
            ASSERT_NE(g, nullptr);
            // Overwrites whichever board was drawn, so each layout gets its turn regardless of the
            // draw. This has to come before the corner is read, because the corner's number
            // selects the answer block.
            for (const auto& c : g->cells) c->setTYPE(Game35::kBoards[layout][c->getCOL() + 9 * c->getROW()]);
            const auto lines = answerLines(g->answerLabel->getString(), box(g, {8, 8})->getTYPE());
            ASSERT_FALSE(lines.empty());
            for (const auto& [from, to] : lines) {
                // The stepping below would take diagonal steps for ends that share neither row nor
                // column, and such a path is no line.
                ASSERT_TRUE(from.first == to.first || from.second == to.second);
                std::vector<Cell> path{from};
                while (path.back() != to) {
                    Cell next = path.back();
                    // Each difference of comparisons is the sign of the distance: from {0, 2} to
                    // {8, 2} COL grows by 1 and ROW by 0, giving a path of nine cells. An answer
                    // written backwards steps by -1.
                    next.first += (to.first > next.first) - (to.first < next.first);
                    next.second += (to.second > next.second) - (to.second < next.second);
                    path.push_back(next);
                }
                // The written order matters, as earlier strokes also darken the cells between
                // their ends. Checking here reports the stroke that fails rather than a wrong
                // total at the end.
                ASSERT_TRUE(box(g, from)->getIsOn() && box(g, to)->getIsOn()) << "a dark end";
                draw(g, path);
                EXPECT_FALSE(box(g, from)->getIsOn());
            }
            EXPECT_EQ(lit(g), 0);
            EXPECT_TRUE(g->gameOver);
        }
    }
}

TEST_F(LinesTest, TheLastLineWins) {
    Game35* g = show(Game35::create());
    // Leaves two lit ends with the dark cell {4, 5} between them, so a single stroke of equal
    // numbers finishes the board.
    for (const auto& c : g->cells) c->setIsON(false);
    box(g, {4, 4})->setIsON(true);
    box(g, {4, 6})->setIsON(true);
    box(g, {4, 4})->setTYPE(3);
    box(g, {4, 6})->setTYPE(3);
    draw(g, {{4, 4}, {4, 5}, {4, 6}});
    EXPECT_TRUE(g->gameOver);
    wait(1.0);
    EXPECT_TRUE(g->btNext->isVisible());
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(LinesTest, CellsShowTheirNumbers) {
    Game35* g = show(Game35::create());
    ASSERT_EQ(g->cells.size(), 81u);
    for (const auto& c : g->cells) {
        const int t = Game35::kBoards[g->layout][c->getCOL() + 9 * c->getROW()];
        EXPECT_EQ(c->getTYPE(), t);
        // Ten and eleven are shown as the single characters "a" and "b"; smaller numbers appear as
        // digits.
        EXPECT_EQ(c->numberLabel->getString(), t == 11 ? "b" : t == 10 ? "a" : std::to_string(t));
        EXPECT_TRUE(c->getIsOn());
        EXPECT_FALSE(c->offSprite->isVisible());
    }
}

struct DrawCase {
    int draw;
    int layout;
};

class BoardChoice : public ::testing::TestWithParam<DrawCase> {};

TEST_P(BoardChoice, FollowsTheDraw) { EXPECT_EQ(Game35::layoutForDraw(GetParam().draw), GetParam().layout); }

// Both sides of each border are tried: 24 and 25, 49 and 50, 74 and 75. A draw of 100 must still
// give layout 3, where plain division by 25 would give 4.
INSTANTIATE_TEST_SUITE_P(Cases, BoardChoice,
                         ::testing::Values(DrawCase{0, 0}, DrawCase{24, 0}, DrawCase{25, 1}, DrawCase{49, 1},
                                           DrawCase{50, 2}, DrawCase{74, 2}, DrawCase{75, 3}, DrawCase{100, 3}));

TEST(NumberBoards, OnlyTheLastHasNoB) {
    for (int l = 0; l < Game35::kLayouts; ++l) {
        const int* b = Game35::kBoards[l];
        // Compares two truths, so it works both ways: layout 3 must have no 11 among its 81
        // numbers, and each other layout must have at least one.
        EXPECT_EQ(std::count(b, b + 81, 11) == 0, l == 3) << "board " << l;
        EXPECT_TRUE(std::all_of(b, b + 81, [](int t) { return t >= 1 && t <= 11; }));
    }
    // Spot checks against the printed boards: top left, top right, bottom right.
    EXPECT_EQ(Game35::kBoards[0][8 * 9], 1);
    EXPECT_EQ(Game35::kBoards[0][8 * 9 + 8], 4);
    EXPECT_EQ(Game35::kBoards[2][8], 5);
    // Index 74 is COL 2 of ROW 8, the third cell of the top row.
    EXPECT_EQ(Game35::kBoards[3][8 * 9 + 2], 3);
}

}  // namespace

namespace {

// The answer finds the board by the number in its top right corner and runs against the clock:
// its card, in both languages, leaves both in sight and stays on the screen.
class LinesAnswer : public LinesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LinesAnswer, TheCardCoversNeitherTheCountdownNorTheTopRow) {
    setLanguage(GetParam());
    Game35* g = show(Game35::create());
    ASSERT_NE(g, nullptr);
    wait(11);
    tap(g->cbDapAn);
    ASSERT_TRUE(g->answerLabel->isVisible());
    ASSERT_FALSE(g->answerLabel->getString().empty());
    const tw::Rect card = tw::drawnRect(g->answerLabel);
    EXPECT_TRUE(tw::inside(card, {0, 0, 1280, 800}));
    // Measures the label's parent, so the card must also keep clear of what is drawn around the
    // digits.
    EXPECT_FALSE(tw::overlaps(card, tw::drawnRect(g->timeLabel->getParent()), 0)) << "over the countdown";
    // The check is limited to the top row, which holds the corner number needed to look up the
    // answer; the card may cover lower rows.
    for (const auto& c : g->cells)
        if (c->getROW() == Game35::kSize - 1)
            EXPECT_FALSE(tw::overlaps(card, tw::ownDrawnRect(c.get()), 0)) << "over column " << c->getCOL();
}

// The empty language string cannot serve as a test name, so its first character, the terminating
// zero, selects "Vietnamese".
INSTANTIATE_TEST_SUITE_P(Languages, LinesAnswer, ::testing::Values("", "e"),
                         [](const auto& info) { return std::string(*info.param ? "English" : "Vietnamese"); });

}  // namespace
