#include <cstdlib>
#include <set>

#include "BlockFixture.h"
#include "block/tranh/Tranh_ghep3x3.h"
#include "block/tranh/Tranh_ghep3x5.h"

namespace {

// Reaches the board to lay out known positions; the screen itself is the real one.
template <class Base>
struct Probe : Base {
    // Puts every tile back on its solved cell (the gap at the bottom right).
    void solve() {
        for (int c = 0; c < this->cols; ++c)
            for (int r = 0; r < this->rows; ++r) {
                this->board[c][r] = this->solution[c][r];
                this->setPositionPiece(this->tiles[static_cast<std::size_t>(this->solution[c][r] - 1)], c, r);
            }
    }
    tw::Sprite* tile(int n) { return this->tiles[static_cast<std::size_t>(n - 1)]; }
};

class SlidingTiles : public BlockTest {
protected:
    template <class T>
    Probe<T>* open(int index, const char* name) {
        std::srand(11);
        return run(tw::createNode<Probe<T>>(), index, name, LevelEasy);
    }
    template <class T>
    void tapTile(Probe<T>* p, int n) {
        const tw::Vec2 at = p->convertToWorldSpace(p->tile(n)->getPosition());
        director()->queueTouch(tw::TouchPhase::Began, 1, at);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, at);
        director()->runFrames(1);
    }
};

}  // namespace

TEST_F(SlidingTiles, ShuffleIsAPermutationOfLegalSlidesWithTheGapHidden) {
    auto* p = open<Tranh_ghep3x3>(4, "gheptranh3x3");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getTiles().size(), 9u);
    EXPECT_FLOAT_EQ(p->getTileWidth(), 192);
    EXPECT_FALSE(p->getTiles().back()->isVisible());
    std::set<int> seen;
    int inversions = 0;
    std::vector<int> order;  // row by row from the top, the gap left out
    for (int r = 2; r >= 0; --r)
        for (int c = 0; c < 3; ++c) {
            const int n = p->boardAt(c, r);
            seen.insert(n);
            if (n != 9) {
                order.push_back(n);
                // Every tile stands on the cell the board says.
                EXPECT_EQ(p->tile(n)->getPosition(), (tw::Vec2{448 + c * 192.f, 208 + r * 192.f})) << n;
            }
        }
    EXPECT_EQ(seen.size(), 9u);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j) inversions += order[i] > order[j];
    // On a board three wide only an even number of inversions can be solved: slides keep it so.
    EXPECT_EQ(inversions % 2, 0);
    EXPECT_EQ(p->getMoves(), 0);
}

TEST_F(SlidingTiles, OnlyATileBesideTheGapSlides) {
    struct Case { int tapped; bool slides; int gapCol, gapRow; } cases[] = {
        {8, true, 1, 0},   // left of the gap: slides right
        {6, true, 2, 1},   // above the gap: slides down
        {5, false, 2, 0},  // diagonal
        {1, false, 2, 0},  // far away
        {9, false, 2, 0},  // the gap's own (hidden) tile
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        auto* p = open<Tranh_ghep3x3>(4, "gheptranh3x3");
        p->solve();
        tw::AudioEngine::clearHistory();
        tapTile(p, c.tapped);
        EXPECT_EQ(p->boardAt(c.gapCol, c.gapRow), 9) << "tile " << c.tapped;
        EXPECT_EQ(p->getMoves(), c.slides ? 1 : 0) << "tile " << c.tapped;
        EXPECT_EQ(plays("sounds/_jump.wav"), c.slides ? 1 : 0) << "tile " << c.tapped;
    }
}

TEST_F(SlidingTiles, SlidingTheLastTileBackWinsAfterHalfASecond) {
    auto* p = open<Tranh_ghep3x3>(4, "gheptranh3x3");
    p->solve();
    tapTile(p, 8);  // out of place...
    ASSERT_FALSE(p->isWin());
    tapTile(p, 8);  // ...and back
    EXPECT_TRUE(p->isWin());
    EXPECT_FALSE(p->hasEnded());
    director()->advance(0.3);
    EXPECT_FALSE(p->hasEnded());
    director()->advance(0.3);
    EXPECT_TRUE(p->hasEnded());
    EXPECT_TRUE(p->getTiles().back()->isVisible());  // the picture is whole
    const int moves = p->getMoves();
    tapTile(p, 8);  // no more input once solved
    EXPECT_EQ(p->getMoves(), moves);
    EXPECT_TRUE(p->IsFinishAchievement());
}

TEST_F(SlidingTiles, WideBoardHasFifteenTilesPlacedFromItsOwnLeftEdge) {
    auto* p = open<Tranh_ghep3x5>(5, "gheptranh3x5");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getTiles().size(), 15u);
    EXPECT_EQ(p->getCols(), 5);
    p->solve();
    EXPECT_EQ(p->tile(1)->getPosition(), (tw::Vec2{257, 208 + 2 * 192.f}));
    EXPECT_EQ(p->tile(14)->getPosition(), (tw::Vec2{257 + 3 * 192.f, 208}));
    tapTile(p, 10);  // above the gap
    EXPECT_EQ(p->boardAt(4, 0), 10);
    EXPECT_EQ(p->boardAt(4, 1), 15);
}

TEST_F(SlidingTiles, LaunchTableOpensBothSizes) {
    struct Case { int index; const char* cls; } cases[] = {{4, "Tranh_ghep3x3"}, {5, "Tranh_ghep3x5"}};
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        director()->runWithScene(SelectGameLevel::createScene(false));
        SelectGameLevel::replaceScene2(c.index);
        tw::Node* screen = settledScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(screen->className(), c.cls);
    }
}
