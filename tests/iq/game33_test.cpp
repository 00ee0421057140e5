// Sliding blocks driven by swipes: which swipes move a block and how far, refused moves ending
// the touch, and the win on the move that brings the big block into the lower-left corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "TimedBoardDriver.h"
#include "iq/timed/Game33.h"

namespace {

// A block of the start position by its index in `blocks` (six small ones first, then the wide,
// the tall and the big block) and a swipe from its centre.
struct Swipe {
    int block;
    std::vector<tw::Vec2> offsets;  // finger positions relative to the block's centre at the press
};

struct SwipeCase {
    const char* name;
    std::vector<Swipe> swipes;
    int block;  // the block looked at afterwards
    std::vector<std::pair<int, int>> cells;  // its cells (COL, ROW), in field order
    bool selectedAtTheEnd;  // still selected before the last release
};

class SlideTest : public BoardTest {
protected:
    void swipe(Game33* g, const Swipe& s, bool release = true) {
        G33_BOX* b = g->blocks[s.block].get();
        const tw::Vec2 c = onBoard(g, b->getPrePoint());
        down(c);
        for (const tw::Vec2& o : s.offsets) move(c + o);
        if (release) up(c + s.offsets.back());
        wait(0.2);
    }
    static std::vector<std::pair<int, int>> cellsOf(G33_BOX* b) {
        std::vector<G33_POSBOX*> cs;
        if (auto* x = dynamic_cast<G33_BOX_1_1*>(b)) cs = {x->posBox};
        if (auto* x = dynamic_cast<G33_BOX_2_1*>(b)) cs = {x->posBoxL, x->posBoxR};
        if (auto* x = dynamic_cast<G33_BOX_1_2*>(b)) cs = {x->posBoxT, x->posBoxB};
        if (auto* x = dynamic_cast<G33_BOX_2_2*>(b))
            cs = {x->posBox_Top_Right, x->posBox_Right_Bottom, x->posBox_Bottom_Left, x->posBox_Left_Top};
        std::vector<std::pair<int, int>> out;
        for (G33_POSBOX* c : cs) out.emplace_back(c->getCOL(), c->getROW());
        return out;
    }
    static int freeCells(Game33* g) {
        int n = 0;
        for (const auto& c : g->cells) n += c->getIsFree() ? 1 : 0;
        return n;
    }
};

class Swipes : public SlideTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, MoveBlocksCellByCell) {
    const SwipeCase& c = GetParam();
    Game33* g = show(Game33::create());
    ASSERT_NE(g, nullptr);
    ASSERT_FLOAT_EQ(g->swipeThreshold, 100);
    for (std::size_t i = 0; i + 1 < c.swipes.size(); ++i) swipe(g, c.swipes[i]);
    swipe(g, c.swipes.back(), false);
    EXPECT_EQ(g->selectedBlock != nullptr, c.selectedAtTheEnd);
    up({0, 0});
    EXPECT_EQ(cellsOf(g->blocks[c.block].get()), c.cells);
    EXPECT_EQ(g->blocks[c.block]->getPosition(), g->blocks[c.block]->getCenterPoint());
    EXPECT_EQ(freeCells(g), 2);
}

const tw::Vec2 kLeft{-120, 0}, kRight{120, 0}, kUp{0, 120}, kDown{0, -120};

INSTANTIATE_TEST_SUITE_P(
    Cases, Swipes,
    ::testing::Values(
        SwipeCase{"SmallBlockLeftIntoTheGap", {{1, {kLeft}}}, 1, {{0, 1}}, true},
        // The same touch goes on: a second swipe left hits the edge and ends the selection.
        SwipeCase{"SecondSwipeLeftHitsTheEdge", {{1, {kLeft, {-240, 0}}}}, 1, {{0, 1}}, false},
        SwipeCase{"WideBlockCannotGoUp", {{6, {kUp}}}, 6, {{2, 1}, {3, 1}}, false},
        SwipeCase{"WideBlockCannotGoLeft", {{6, {kLeft}}}, 6, {{2, 1}, {3, 1}}, false},
        SwipeCase{"WideBlockLeftOnceTheWayIsFree", {{1, {kLeft}}, {6, {kLeft}}}, 6, {{1, 1}, {2, 1}}, true},
        // Past the threshold both ways: the horizontal move is tried first.
        SwipeCase{"DiagonalSwipeMovesSideways", {{1, {{-120, -120}}}}, 1, {{0, 1}}, true},
        SwipeCase{"ShortSwipeKeepsTheSelection", {{1, {{-60, 0}}}}, 1, {{1, 1}}, true},
        SwipeCase{"ShortThenLongInOneTouch", {{1, {{-60, 0}, kLeft}}}, 1, {{0, 1}}, true},
        SwipeCase{"SmallBlockDownIntoTheOtherGap", {{1, {kDown}}}, 1, {{1, 0}}, true},
        SwipeCase{"TallBlockCannotMoveAtTheStart", {{7, {kDown}}}, 7, {{1, 3}, {1, 2}}, false},
        SwipeCase{"BigBlockBoxedIn", {{8, {kLeft}}}, 8, {{3, 3}, {3, 2}, {2, 2}, {2, 3}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideTest, ARefusedMoveIsSilentUnlessTheBlockWasStillSliding) {
    Game33* g = show(Game33::create());
    const long before = countSound("sounds/_jump.wav");
    swipe(g, {6, {kUp}});
    EXPECT_EQ(countSound("sounds/_jump.wav"), before);
    // Left into the gap, then at once left again: the refused move restarts the running slide.
    G33_BOX* b = g->blocks[1].get();
    const tw::Vec2 c = onBoard(g, b->getPrePoint());
    down(c);
    move(c + kLeft);
    EXPECT_EQ(countSound("sounds/_jump.wav"), before + 1);
    move(c + tw::Vec2{-240, 0});
    EXPECT_EQ(countSound("sounds/_jump.wav"), before + 2);
    up(c);
    wait(0.3);
    EXPECT_EQ(b->getPosition(), Game33::cellPlace(0, 1));
}

// The answer's moves read from its text: a block named by its lower-left cell (columns A-D from
// the left, rows 1-4 from the bottom) and one swipe per arrow after it. The last one, the big
// block into the corner, is played by hand to see the win while it still slides.
struct Slide {
    int col, row;
    std::vector<tw::Vec2> dirs;
};

std::vector<Slide> answerSlides(const std::string& text) {
    static const std::regex slide("([A-D])([1-4])((?:←|→|↑|↓)+)");
    static const std::pair<std::string, tw::Vec2> arrows[] = {{"←", kLeft}, {"→", kRight}, {"↑", kUp}, {"↓", kDown}};
    std::vector<Slide> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slide); it != std::sregex_iterator(); ++it) {
        Slide s{(*it)[1].str()[0] - 'A', std::stoi((*it)[2]) - 1, {}};
        const std::string dirs = (*it)[3];
        for (std::size_t at = 0; at < dirs.size();)
            for (const auto& [arrow, dir] : arrows)
                if (dirs.compare(at, arrow.size(), arrow) == 0) {
                    s.dirs.push_back(dir);
                    at += arrow.size();
                }
        out.push_back(s);
    }
    return out;
}

TEST_F(SlideTest, TheAnswerWinsOnTheMoveIntoTheCorner) {
    inEachLanguage([&](const char* language) {
        Game33* g = show(Game33::create());
        std::vector<Slide> slides = answerSlides(answerText("Dapan33", language));
        ASSERT_EQ(slides.size(), 42u);
        const Slide last = slides.back();
        slides.pop_back();
        auto blockAt = [&](int col, int row) -> int {
            for (std::size_t i = 0; i < g->blocks.size(); ++i) {
                const auto cells = cellsOf(g->blocks[i].get());
                const auto lowerLeft = *std::min_element(cells.begin(), cells.end());
                if (lowerLeft == std::make_pair(col, row)) return static_cast<int>(i);
            }
            return -1;
        };
        for (const Slide& s : slides) {
            const int block = blockAt(s.col, s.row);
            ASSERT_GE(block, 0) << "no block at " << char('A' + s.col) << s.row + 1;
            for (const tw::Vec2& dir : s.dirs) swipe(g, {block, {dir}});
        }
        EXPECT_FALSE(g->gameOver);
        ASSERT_EQ(blockAt(last.col, last.row), static_cast<int>(g->blocks.size()) - 1);  // the big block
        ASSERT_EQ(last.dirs, std::vector<tw::Vec2>{kLeft});
        G33_BOX_2_2* big = g->bigBlock;
        const tw::Vec2 c = onBoard(g, big->getPrePoint());
        down(c);
        move(c + kLeft);
        EXPECT_TRUE(g->gameOver);
        EXPECT_NE(big->getPosition(), big->getPrePoint());  // still sliding
        EXPECT_TRUE(big->checkWin());
        up(c + kLeft);
        wait(1.0);
        EXPECT_TRUE(g->btNext->isVisible());
        EXPECT_EQ(g->timeLabel->getString(), std::to_string(g->secondsLeft));
    });
}

TEST_F(SlideTest, ABlockWithoutItsPuzzleCannotMove) {
    Game33* g = show(Game33::create());
    G33_BOX* b = g->blocks[1].get();
    b->setGame33(nullptr);
    EXPECT_FALSE(b->moveToLeft());
    EXPECT_EQ(cellsOf(b), (std::vector<std::pair<int, int>>{{1, 1}}));
}

}  // namespace
