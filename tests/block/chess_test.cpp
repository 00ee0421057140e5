/*
 * Plays three chess puzzles through real touches: four knights that swap sides on a 3 x 3 board,
 * eight queens, and a knight's tour of a 5 x 5 board. A test opens a layer with its fixture's
 * open, taps squares through the layer's own cell-to-point conversion, advances the clock past the
 * animation, then reads the board, the sprites, the store and the sound record. Moves take time
 * and the boards react to touches differently while one runs, so the amounts of time advanced
 * matter as much as the taps. Tests that loop over a table reset the director for each row,
 * because SetUp runs once per test and not once per row. A last parameterized test checks the
 * layout of all three boards.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BlockFixture.h"
#include "block/chess/Co_4ma.h"
#include "block/chess/Co_8hau.h"
#include "engine/ui/DrawnRect.h"
#include "engine/ui/Widget.h"
#include "block/chess/Co_knighttour.h"

namespace {

constexpr const char* kJump = "sounds/_jump.wav";

class ChessTest : public BlockTest {
protected:
    // Press and release fall in separate frames, so the layer handles the press before the release
    // arrives. The two frames also move the clock on slightly, which is why the timed checks below
    // leave a margin.
    static void tap(tw::Vec2 p) {
        director()->queueTouch(tw::TouchPhase::Began, 1, p);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, p);
        director()->runFrames(1);
    }
    // Marks are hidden rather than removed, so the size of the vector says nothing about how many
    // are lit.
    static int shownMarks(const std::vector<tw::RefPtr<tw::Sprite>>& marks) {
        int n = 0;
        for (const tw::Sprite* m : marks) n += m->isVisible() ? 1 : 0;
        return n;
    }
    // Looks at direct children only and skips hidden ones. The picture name must match exactly.
    static int childrenShowing(tw::Node* layer, const std::string& picture) {
        int n = 0;
        for (tw::Node* c : layer->getChildren()) {
            auto* s = dynamic_cast<tw::Sprite*>(c);
            if (s && s->isVisible() && s->getPictureName() == picture) ++n;
        }
        return n;
    }
};

// --- the four knights --------------------------------------------------------------------------

// Every knight steps once along the ring of the eight outer squares, four times round:
// 16 moves swap the colours.
const std::vector<std::pair<BoardCell, BoardCell>> kSwapIn16 = [] {
    // Neighbours on the ring are one knight's move apart, and the last square, (2, 1), leads back
    // to the first. The centre (1, 1) is missing because no knight's move on a 3 x 3 board reaches
    // it.
    const BoardCell ring[8] = {{0, 0}, {1, 2}, {2, 0}, {0, 1}, {2, 2}, {1, 0}, {0, 2}, {2, 1}};
    std::vector<std::pair<BoardCell, BoardCell>> moves;
    int at[4] = {0, 2, 4, 6};  // ring places of the four knights
    // The knights start on even places, the four corners, so the odd places ahead of them are
    // free. In the first round they go 0 to 1, 2 to 3, 4 to 5 and 6 to 7, which empties the even
    // places for the second round. After four rounds each knight stands four places on, in the
    // opposite corner: the one from (0, 0) ends on (2, 2).
    for (int round = 0; round < 4; ++round)
        for (int& p : at) {
            moves.push_back({ring[p], ring[(p + 1) % 8]});
            p = (p + 1) % 8;
        }
    return moves;
}();

class KnightsTest : public ChessTest {
protected:
    Co_4ma* open() { return run(tw::createNode<Co_4ma>(), 20, "DoiMa", LevelMedium); }
    // The first tap selects the knight and the second sends it to a lit square. A run takes about
    // half a second, so 0.6 sees it land before the next move begins.
    static void move(Co_4ma* g, BoardCell from, BoardCell to) {
        tap(g->indexToPosition(from.row, from.col));
        tap(g->indexToPosition(to.row, to.col));
        director()->advance(0.6);
    }
};

TEST_F(KnightsTest, ATappedKnightLightsTheFreeSquaresItsMovesReach) {
    struct Case {
        const char* what;
        std::vector<std::pair<BoardCell, BoardCell>> before;
        BoardCell knight;
        std::vector<BoardCell> marks;
    } cases[] = {
        {"a corner knight reaches two squares", {}, {0, 0}, {{1, 2}, {2, 1}}},
        {"a square already taken is not lit", {{{0, 2}, {2, 1}}}, {0, 0}, {{1, 2}}},
        {"a side square reaches one free corner", {{{0, 0}, {1, 2}}}, {1, 2}, {{0, 0}}},
    };
    // A square on the rim of a 3 x 3 board has exactly two knight's moves, hence two marks. In the
    // last row the knight has gone to (1, 2), from where it reaches (0, 0), which it has just
    // left, and (2, 0), where another knight stands; only the first is lit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        Co_4ma* g = open();
        ASSERT_NE(g, nullptr);
        for (const auto& [from, to] : c.before) move(g, from, to);
        tap(g->indexToPosition(c.knight.row, c.knight.col));
        std::vector<BoardCell> shown;
        for (int i = 0; i < 2; ++i)
            if (g->getMark(i)->isVisible()) shown.push_back(g->positionToIndex(g->getMark(i)->getPosition()));
        // The vectors are compared in order, so the expected cells must be listed in the order the
        // marks are handed out.
        EXPECT_EQ(shown, c.marks);
        const int k = g->getSelectedKnight();
        // Knights 0 and 1 are the brown ones, 2 and 3 the black; the picture checked is the one
        // worn while selected.
        EXPECT_EQ(g->getKnights()[k]->getPictureName(), k < 2 ? "6_BanCo/brownhorse1.png" : "6_BanCo/blackhorse1.png");
    }
}

TEST_F(KnightsTest, SwappingTheColoursWinsAndSixteenMovesEarnTheAchievement) {
    struct Case {
        const char* what;
        std::vector<std::pair<BoardCell, BoardCell>> detour;  // played first, and undone
        int moves;
        bool achievement;
    } cases[] = {
        {"the shortest swap", {}, 16, true},
        {"one knight there and back first", {{{0, 0}, {1, 2}}, {{1, 2}, {0, 0}}}, 18, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        // A win writes to this key, so without the delete the second row would find the first
        // row's result and pass even if it stored nothing.
        store()->deleteValueForKey("DoiMa");
        tw::AudioEngine::clearHistory();
        Co_4ma* g = open();
        // Undoing a move counts as another move: there and back adds 2 to the 16 of the swap, and
        // 18 is too many for the achievement.
        for (const auto& [from, to] : c.detour) move(g, from, to);
        for (size_t i = 0; i < kSwapIn16.size(); ++i) {
            // Checked before each move, so a win declared too early is reported with the move that
            // caused it.
            ASSERT_FALSE(g->hasEnded()) << "ended after move " << i;
            move(g, kSwapIn16[i].first, kSwapIn16[i].second);
        }
        EXPECT_EQ(g->getMoveCount(), c.moves);
        EXPECT_TRUE(g->hasEnded());
        EXPECT_EQ(g->IsFinishAchievement(), c.achievement);
        EXPECT_EQ(store()->getIntegerForKey("DoiMa", 0), 2);
        // The corners have changed hands: (0, 0) held a 1 at the start and now holds a 2.
        EXPECT_EQ(g->boardAt(0, 0), 2);
        EXPECT_EQ(g->boardAt(2, 2), 1);
        EXPECT_EQ(plays(kJump), c.moves) << "one landing sound a move";
    }
}

TEST_F(KnightsTest, AKnightPickedAgainWhileItRunsMovesFromTheSquareItIsRunningTo) {
    Co_4ma* g = open();
    tap(g->indexToPosition(0, 0));
    tap(g->indexToPosition(1, 2));
    director()->advance(0.25);  // half way
    // The sprite is between two squares here, so it is tapped where it is drawn and not at a
    // cell's centre.
    tap(g->getKnights()[0]->getPosition());
    ASSERT_EQ(g->getSelectedKnight(), 0);
    ASSERT_TRUE(g->getMark(0)->isVisible());
    // The board is updated when the run starts, not when it ends. The knight already counts as
    // standing on (1, 2), so (0, 0) is free again and lit, while (2, 0) is taken and leaves the
    // second mark hidden.
    EXPECT_EQ(g->positionToIndex(g->getMark(0)->getPosition()), (BoardCell{0, 0}));
    EXPECT_FALSE(g->getMark(1)->isVisible());
    tap(g->indexToPosition(0, 0));
    director()->advance(1.0);
    EXPECT_EQ(g->boardAt(0, 0), 1);
    EXPECT_EQ(g->boardAt(1, 2), 0);
    EXPECT_EQ(g->getKnights()[0]->getPosition(), g->indexToPosition(0, 0));
}

TEST_F(KnightsTest, TapsOffTheMarksDoNothing) {
    Co_4ma* g = open();
    tap(g->indexToPosition(0, 0));
    tap(g->indexToPosition(1, 1));  // an empty square that is not lit
    tap({60, 400});                 // off the board
    // Longer than a run, so a move started by mistake would have landed, counted and sounded by
    // now.
    director()->advance(1.0);
    EXPECT_EQ(g->getMoveCount(), 0);
    EXPECT_EQ(g->boardAt(0, 0), 1);
    EXPECT_EQ(plays(kJump), 0);
}

// --- eight queens -------------------------------------------------------------------------------

class QueensTest : public ChessTest {
protected:
    Co_8hau* open() { return run(tw::createNode<Co_8hau>(), 21, "TamHau", LevelMedium); }
    // A jump lasts about a second and the board refuses touches until it ends. Waiting 1.05 lets
    // the next queen be accepted.
    static void place(Co_8hau* g, BoardCell c) {
        tap(g->indexToPoint(c.row, c.col));
        director()->advance(1.05);
    }
};

TEST_F(QueensTest, AnAttackedQueenLosesAndShowsTheFirstAttackerAndItsLine) {
    struct Case {
        const char* what;
        std::vector<BoardCell> queens;  // the last one is attacked
        BoardCell attacker;
        // The line covers the squares strictly between the two queens: (0, 0) and (0, 5) have
        // columns 1 to 4 between them, which makes 4. In the last row (2, 2) is attacked along its
        // row by (2, 6) and along a diagonal by (0, 0). The row is searched first, so the older
        // queen at (0, 0) is not the one reported, and columns 3 to 5 give 3 marks.
        int lineMarks;
    } cases[] = {
        {"along the row", {{0, 0}, {0, 5}}, {0, 0}, 4},
        {"along the column", {{0, 3}, {5, 3}}, {0, 3}, 4},
        {"along a diagonal", {{1, 1}, {4, 4}}, {1, 1}, 2},
        {"next to it: no line", {{3, 3}, {4, 2}}, {3, 3}, 0},
        {"the row before the diagonal", {{0, 0}, {2, 6}, {2, 2}}, {2, 6}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        Co_8hau* g = open();
        for (size_t i = 0; i + 1 < c.queens.size(); ++i) place(g, c.queens[i]);
        ASSERT_FALSE(g->hasEnded());
        // A bare tap instead of place, because the checks below look at the time between the
        // release and the landing.
        tap(g->indexToPoint(c.queens.back().row, c.queens.back().col));
        EXPECT_TRUE(g->isLost()) << "known as soon as the queen is let go";
        // With the second step this makes 1.1, so the two checks stand on either side of the end
        // of the jump.
        director()->advance(0.9);
        EXPECT_FALSE(g->hasEnded()) << "the loss waits for the jump";
        director()->advance(0.2);
        EXPECT_TRUE(g->hasEnded());
        EXPECT_EQ(g->getAttacker(), c.attacker);
        EXPECT_EQ(childrenShowing(g, "6_BanCo/set32.png"), c.lineMarks);
        bool red = false;
        for (tw::Node* n : g->getChildren()) {
            auto* s = dynamic_cast<tw::Sprite*>(n);
            // The attacker is recognised by its red tint, and its position must match the expected
            // cell.
            if (s && s->getPictureName() == "6_BanCo/Queen.png" && s->getColor() == tw::Color3B{255, 0, 0})
                red = s->getPosition() == g->indexToPoint(c.attacker.row, c.attacker.col);
        }
        EXPECT_TRUE(red);
        EXPECT_EQ(plays("sounds/_gameover.wav"), 1);
        // The board no longer listens.
        tap(g->indexToPoint(7, 7));
        // Time enough for a jump to finish, had the tap been accepted.
        director()->advance(1.1);
        EXPECT_EQ(g->boardAt(7, 7), 0);
    }
}

TEST_F(QueensTest, EightSafeQueensWinWhenTheLastJumpEnds) {
    Co_8hau* g = open();
    // The column for each row. No two queens share a column, and the sums row + column (0, 5, 9,
    // 8, 6, 11, 7, 10) and the differences row - column (0, -3, -5, -2, 2, -1, 5, 4) have no
    // repeats, so no diagonal is shared either.
    const int cols[8] = {0, 4, 7, 5, 2, 6, 1, 3};
    for (int r = 0; r < 7; ++r) place(g, {r, cols[r]});
    EXPECT_FALSE(g->isLost());
    tap(g->indexToPoint(7, cols[7]));
    // As with a loss, the result is known on release, but the game ends only when the queen lands.
    EXPECT_TRUE(g->isWon());
    director()->advance(0.9);
    EXPECT_FALSE(g->hasEnded());
    director()->advance(0.2);
    EXPECT_TRUE(g->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("TamHau", 0), 2);
    EXPECT_EQ(g->getQueens()[7]->getPosition(), g->indexToPoint(7, cols[7]));
    EXPECT_EQ(plays(kJump), 8);
}

TEST_F(QueensTest, ReleasesThatPlaceNothing) {
    struct Case {
        const char* what;
        // Raw screen points, since most of these places belong to no cell that indexToPoint could
        // name.
        tw::Vec2 press, release;
    } cases[] = {
        {"off the board", {100, 700}, {100, 700}},
        {"pressed on the board, released off it", {500, 400}, {1100, 400}},
        {"on the queen already there", {327, 83}, {327, 83}},
        {"in the left rim of the first column", {285, 400}, {285, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        Co_8hau* g = open();
        // One queen stands in the corner first, so the third row has something to hit and the
        // count must stay at 1, not 0.
        place(g, {0, 0});
        director()->queueTouch(tw::TouchPhase::Began, 1, c.press);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, c.release);
        director()->runFrames(1);
        EXPECT_EQ(g->getPlacedCount(), 1);
        // No jump may have started, and the marker must not stay behind after the finger has gone.
        EXPECT_FALSE(g->isBusy());
        EXPECT_FALSE(g->getMarker()->isVisible());
    }
}

TEST_F(QueensTest, TheMarkerFollowsADragAndTouchesWaitWhileAQueenJumps) {
    Co_8hau* g = open();
    director()->queueTouch(tw::TouchPhase::Began, 1, g->indexToPoint(2, 2));
    director()->runFrames(1);
    EXPECT_TRUE(g->getMarker()->isVisible());
    director()->queueTouch(tw::TouchPhase::Moved, 1, g->indexToPoint(3, 5));
    director()->runFrames(1);
    EXPECT_EQ(g->getMarker()->getPosition(), g->indexToPoint(3, 5));
    // Leaving the board hides the marker but does not cancel the touch: the finger comes back, and
    // its release still places a queen. The cell under the release counts, (3, 5), and not the
    // pressed one, (2, 2).
    director()->queueTouch(tw::TouchPhase::Moved, 1, {1200, 100});
    director()->runFrames(1);
    EXPECT_FALSE(g->getMarker()->isVisible());
    director()->queueTouch(tw::TouchPhase::Moved, 1, g->indexToPoint(3, 5));
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Ended, 1, g->indexToPoint(3, 5));
    director()->runFrames(1);
    EXPECT_EQ(g->boardAt(3, 5), 1);
    ASSERT_TRUE(g->isBusy());
    tap(g->indexToPoint(6, 0));  // refused while the queen is in the air
    director()->advance(1.1);
    // The refused tap is dropped and not kept for later: after the landing there is still one
    // queen.
    EXPECT_EQ(g->getPlacedCount(), 1);
    EXPECT_EQ(g->boardAt(6, 0), 0);
}

// --- knight's tour ------------------------------------------------------------------------------

class TourTest : public ChessTest {
protected:
    Co_knighttour* open() { return run(tw::createNode<Co_knighttour>(), 22, "KnightTour", LevelHard); }
    // The first cell places the knight and the later ones move it. The pause outlasts a move,
    // because taps during one are ignored.
    static void walk(Co_knighttour* g, const std::vector<BoardCell>& path) {
        for (const BoardCell& c : path) {
            tap(g->indexToPosition(c.row, c.col));
            director()->advance(0.55);
        }
    }
};

// Visits the 25 squares of the board once each, every step a knight's move from the one before.
const std::vector<BoardCell> kTour = {{0, 0}, {1, 2}, {0, 4}, {2, 3}, {4, 4}, {3, 2}, {4, 0}, {2, 1}, {3, 3},
                                      {1, 4}, {0, 2}, {1, 0}, {3, 1}, {4, 3}, {2, 4}, {0, 3}, {1, 1}, {3, 0},
                                      {4, 2}, {3, 4}, {1, 3}, {0, 1}, {2, 2}, {4, 1}, {2, 0}};

TEST_F(TourTest, TheTourWinsOnItsLastSquareAndADeadEndLosesAtOnce) {
    struct Case {
        const char* what;
        std::vector<BoardCell> path;
        bool wins;
    } cases[] = {
        {"all 25 squares", kTour, true},
        {"stuck on the fifth square", {{0, 0}, {1, 2}, {3, 1}, {2, 3}, {0, 4}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        store()->deleteValueForKey("KnightTour");
        Co_knighttour* g = open();
        walk(g, c.path);
        EXPECT_EQ(g->getStepCount(), static_cast<int>(c.path.size()));
        EXPECT_TRUE(g->hasEnded());
        // The value stored for a win differs by board: 3 for this one, opened as LevelHard, and 2
        // for the two opened as LevelMedium. A lost game stores nothing, so the default 0 is read
        // back.
        EXPECT_EQ(store()->getIntegerForKey("KnightTour", 0), c.wins ? 3 : 0);
        EXPECT_EQ(plays("sounds/_gameover.wav"), c.wins ? 0 : 1);
        // Every square left behind keeps its trail; the knight's own square has none.
        EXPECT_EQ(childrenShowing(g, "6_BanCo/set23.png"), static_cast<int>(c.path.size()) - 1);
        // Squares hold the number of the step that reached them, starting at 1, so the order of
        // the walk is checked as well as the squares.
        for (size_t i = 0; i < c.path.size(); ++i) EXPECT_EQ(g->boardAt(c.path[i].row, c.path[i].col), static_cast<int>(i) + 1);
        EXPECT_EQ(shownMarks(g->getMarks()), 0);
    }
}

TEST_F(TourTest, TheFirstTapPlacesTheKnightOnlyInsideTheBoard) {
    struct Case {
        const char* what;
        tw::Vec2 p;
        bool placed;
        BoardCell cell;
        int marks;
    } cases[] = {
        // Points of the board picture (754 x 754 points, drawn smaller to clear the top bar).
        {"left of the board", {-3, 377}, false, {}, 0},
        {"below the board", {237, 27}, false, {}, 0},
        {"right of the board", {747, 377}, false, {}, 0},
        {"the left rim counts as the first column", {12, 104}, true, {0, 0}, 2},
        {"the middle square", {380, 384}, true, {2, 2}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        Co_knighttour* g = open();
        // The table gives points in the picture's own coordinates, and fromPicture turns them into
        // screen points, so the rows do not depend on how small the board is drawn.
        tap(g->fromPicture(c.p));
        EXPECT_EQ(g->getKnight()->isVisible(), c.placed);
        // Rows that miss the board carry a default cell, which means nothing and is not checked.
        if (c.placed) {
            EXPECT_EQ(g->getKnight()->getPosition(), g->indexToPosition(c.cell.row, c.cell.col));
            EXPECT_EQ(g->boardAt(c.cell.row, c.cell.col), 1);
        }
        // After placing, the marks show the possible moves: 2 from a corner, 8 from the centre. A
        // miss lights none.
        EXPECT_EQ(shownMarks(g->getMarks()), c.marks);
    }
}

TEST_F(TourTest, TheKnightFacesItsMoveAndTapsWaitUntilItLands) {
    Co_knighttour* g = open();
    tap(g->indexToPosition(2, 2));
    tap(g->indexToPosition(3, 4));
    EXPECT_TRUE(g->getKnight()->isFlippedX()) << "moving right";
    EXPECT_TRUE(g->isBusy());
    // (1, 3) is a proper knight's move from (3, 4), where the knight is heading, so only the move
    // in progress can make the board refuse it. The same tap works once the knight has landed.
    tap(g->indexToPosition(1, 3));  // ignored mid-move
    director()->advance(0.55);
    EXPECT_EQ(g->getStepCount(), 2);
    tap(g->indexToPosition(1, 3));
    // Read before the clock advances: the knight turns as it sets off. Going from column 4 to
    // column 3 clears the flip that the move from column 2 to 4 had set.
    EXPECT_FALSE(g->getKnight()->isFlippedX()) << "moving left";
    director()->advance(0.55);
    EXPECT_EQ(g->boardAt(1, 3), 3);
    tap(g->indexToPosition(1, 1));  // not a knight's move away
    director()->advance(0.55);
    EXPECT_EQ(g->getStepCount(), 3);
}

// --- all three boards ---------------------------------------------------------------------------

struct BoardCase {
    const char* name;
    // A function and not a ready layer, so the layer is created inside the test, after SetUp has
    // prepared the game.
    std::function<GMScene*()> make;
    int index;  // its entry of the block table
    const char* key;
    LevelGame level;
    const char* picture;
};

class ChessBoards : public ChessTest, public ::testing::WithParamInterface<BoardCase> {};

// The whole board picture, frame included, lies on the screen and under none of the top bar's
// buttons, while the help shows and after it has gone.
TEST_P(ChessBoards, TheBoardLiesBelowTheTopBarAndOnTheScreen) {
    const BoardCase& c = GetParam();
    GMScene* g = run(c.make(), c.index, c.key, c.level);
    ASSERT_NE(g, nullptr);
    tw::Node* board = nullptr;
    // The board has no accessor common to the three layers, so it is found among the children by
    // its picture.
    for (tw::Node* n : g->getChildren())
        if (auto* s = dynamic_cast<tw::Sprite*>(n); s && s->getPictureName() == c.picture) board = s;
    ASSERT_NE(board, nullptr);
    // The steps add up: the layout is measured 1 second after the start and again at 7.
    for (double seconds : {1.0, 6.0}) {
        director()->advance(seconds);
        const tw::Rect drawn = tw::drawnRect(board);
        EXPECT_TRUE(tw::inside(drawn, {0, 0, 1280, 800}, 0));
        for (const char* name : {"BT_Back", "BT_Help", "BT_Sound", "BT_Share", "BT_Reset"}) {
            tw::Node* button = tw::ui::Helper::seekWidgetByName(g, name);
            ASSERT_NE(button, nullptr) << name;
            // A hidden button may overlap the board, but it must still exist by name. The margin
            // of 0 asks only that the rectangles do not overlap, not for a gap.
            if (tw::isShown(button)) EXPECT_FALSE(tw::overlaps(tw::drawnRect(button), drawn, 0)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, ChessBoards,
    ::testing::Values(
        BoardCase{"FourKnights", [] { return tw::createNode<Co_4ma>(); }, 20, "DoiMa", LevelMedium, "6_BanCo/map1.png"},
        BoardCase{"EightQueens", [] { return tw::createNode<Co_8hau>(); }, 21, "TamHau", LevelMedium, "6_BanCo/map3.png"},
        BoardCase{"KnightsTour", [] { return tw::createNode<Co_knighttour>(); }, 22, "KnightTour", LevelHard,
                  "6_BanCo/map2.png"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
