/*
 * Drags eleven pieces over a grid of 64-unit cells until they fill the frame, and checks where
 * each piece lands and what the board holds. A piece's place is the grid cell of the top-left cell
 * of its mask, even where that mask cell is empty. The board and the pieces have to agree after
 * each drop: a refused piece returns to its old cell, so the filled count stays 48.
 */
#include "BlockFixture.h"
#include "block/tranh/Tranh_block.h"

namespace {

class BlockFill : public BlockTest {
protected:
    Tranh_block* open() { return run(tw::createNode<Tranh_block>(), 7, "blockpuzzle", LevelHard); }

    // Row 0 is at the top, at y 800, and y falls as rows grow: cell (7, 4) has its centre at (288,
    // 320).
    static tw::Vec2 cellCentre(int row, int col) { return {64.f * col + 32, 800 - 64.f * row - 32}; }

    // Drags from a cell to another one over a few frames.
    static void drag(tw::Vec2 from, tw::Vec2 to) {
        director()->queueTouch(tw::TouchPhase::Began, 1, from);
        director()->runFrames(1);
        // The fourth move already reaches the target, so the release adds no further shift.
        for (int s = 1; s <= 4; ++s) {
            director()->queueTouch(tw::TouchPhase::Moved, 1, from + (to - from) * (s / 4.0f));
            director()->runFrames(1);
        }
        director()->queueTouch(tw::TouchPhase::Ended, 1, to);
        director()->runFrames(1);
    }

    static int filled(Tranh_block* p) {
        int n = 0;
        for (int r = 0; r < Tranh_block::kRows; ++r)
            for (int c = 0; c < Tranh_block::kCols; ++c) n += p->boardAt(r, c);
        return n;
    }
};

// One tiling of the frame: where each piece's top-left mask cell goes.
const MyPoint kSolution[Tranh_block::kPieces] = {{3, 8}, {7, 10}, {7, 6}, {5, 6}, {4, 7}, {4, 13},
                                                  {3, 6}, {5, 8}, {5, 8}, {3, 11}, {5, 10}};

}  // namespace

TEST_F(BlockFill, ElevenPiecesStartAroundTheFrameHoldingFortyEightCells) {
    Tranh_block* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getPieces().size(), 11u);
    EXPECT_EQ(filled(p), 48);
    EXPECT_FALSE(p->isGameWin());
    // Piece 8 (two cells, one above the other) starts at row 7, column 4.
    EXPECT_EQ(p->getPieces()[8]->getMyCell(), (MyPoint{7, 4}));
    // The position is the top-left corner of the cell: 4 * 64 = 256 and 800 - 7 * 64 = 352.
    EXPECT_EQ(p->getPieces()[8]->getPosition(), (tw::Vec2{256, 352}));
    EXPECT_EQ(p->boardAt(7, 4), 1);
    EXPECT_EQ(p->boardAt(8, 4), 1);
}

TEST_F(BlockFill, DropsSnapOrGoBack) {
    // Piece 8 is picked by its upper cell at (7, 4); each case drops that cell somewhere.
    struct Case { const char* what; tw::Vec2 to; MyPoint ends; } cases[] = {
        {"into the empty frame", cellCentre(4, 9), {4, 9}},
        {"near a cell border: the cell under the top-left cell's centre", cellCentre(4, 9) + tw::Vec2{28, -28}, {4, 9}},
        {"onto another piece", cellCentre(10, 12), {7, 4}},
        {"partly off the grid (the lower cell below row 11)", cellCentre(11, 9), {7, 4}},
        {"just left of the grid still fits column 0", tw::Vec2{-20, cellCentre(5, 0).y}, {5, 0}},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        Tranh_block* p = open();
        tw::AudioEngine::clearHistory();
        // The piece is held at its cell's centre, so that centre ends on the drop point. An offset
        // of 28 stays under half a cell, 32, and therefore still snaps to (4, 9).
        drag(cellCentre(7, 4), c.to);
        EXPECT_EQ(p->getPieces()[8]->getMyCell(), c.ends) << c.what;
        EXPECT_EQ(filled(p), 48) << c.what;  // the board always holds every piece once
        EXPECT_EQ(p->boardAt(c.ends.row, c.ends.col), 1) << c.what;
        // The sound plays once per drop, whether the piece lands or goes back.
        EXPECT_EQ(plays("sounds/_jump.wav"), 1) << c.what;
    }
}

TEST_F(BlockFill, TouchOutsideEveryPieceClaimsNothing) {
    Tranh_block* p = open();
    EXPECT_FALSE(p->selectBlock(cellCentre(5, 9)));  // inside the empty frame
    drag(cellCentre(5, 9), cellCentre(10, 12));
    EXPECT_EQ(p->getDragged(), nullptr);
    EXPECT_EQ(filled(p), 48);
    EXPECT_EQ(plays("sounds/_jump.wav"), 0);
}

TEST_F(BlockFill, FillingTheFrameWinsAfterHalfASecondAndEndsInput) {
    Tranh_block* p = open();
    for (int k = 0; k < Tranh_block::kPieces; ++k) {
        Tranh_blockSprite* piece = p->getPieces()[static_cast<std::size_t>(k)];
        // Its lowest cell, clear of the button bar.
        int li = 0, lj = 0;
        // The scan overwrites earlier hits, so it ends on the rightmost filled cell of the lowest
        // filled row.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j)
                if (piece->maskAt(i, j)) li = i, lj = j;
        const MyPoint at = piece->getMyCell();
        // The same mask offset is added at both ends, so the top-left cell moves exactly from its
        // start to its goal. Piece 8 is held one row down: (8, 4) to (6, 8) puts its top-left cell
        // at (5, 8).
        drag(cellCentre(at.row + li, at.col + lj), cellCentre(kSolution[k].row + li, kSolution[k].col + lj));
        // Pieces 7 and 8 share the goal (5, 8) without overlapping, because piece 8 fills that
        // cell and the mask of piece 7 must leave it empty.
        ASSERT_EQ(piece->getMyCell(), kSolution[k]) << "piece " << k;
    }
    EXPECT_TRUE(p->isGameWin());
    // The win is known at once but the game ends half a second later: not yet at 0.3 s, done by
    // 0.6 s.
    director()->advance(0.3);
    EXPECT_FALSE(p->hasEnded());
    director()->advance(0.3);
    EXPECT_TRUE(p->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("blockpuzzle"), 3);
    // No more dragging once won.
    drag(cellCentre(7, 6), cellCentre(10, 1));
    EXPECT_EQ(p->getPieces()[2]->getMyCell(), kSolution[2]);
}
