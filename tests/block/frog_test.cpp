/*
 * Plays three frog puzzles through queued touches and simulated time, then checks the boards,
 * frogs, stored stars and sounds that result. Each fixture opens a game through run and wraps a
 * tap in enough advanced time for the move to finish, because the games ignore taps while a frog
 * is moving. Tests that look at the middle of a move call tap directly, which lets only two frames
 * pass. The director, sound history and stored stars outlive a single case, so loops over cases
 * reset whatever they go on to count.
 */
#include <set>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "block/frog/Ech_batech.h"
#include "block/frog/Ech_echnhay.h"
#include "block/frog/Ech_quacot.h"
#include "engine/time/Clock.h"

namespace {

constexpr const char* kJump = "sounds/_jump.wav";
constexpr const char* kGameOver = "sounds/_gameover.wav";

// Press and release are queued in separate frames so that the game handles each on its own.
// Nothing more is advanced, so a move started by the release is still running on return; the busy
// checks rely on this.
void tap(tw::Vec2 p) {
    tw::Director* d = tw::Director::getInstance();
    d->queueTouch(tw::TouchPhase::Began, 1, p);
    d->runFrames(1);
    d->queueTouch(tw::TouchPhase::Ended, 1, p);
    d->runFrames(1);
}

// --- frogs crossing the stones ------------------------------------------------------------------

class CrossingTest : public BlockTest {
protected:
    Ech_quacot* open() { return run(tw::createNode<Ech_quacot>(), 9, "Echnhay5x5", LevelMedium); }
    // Taps stones by index, one move at a time. The 0.4 s outlasts the longer of the two moves, a
    // jump of 0.35 s; with a shorter wait the next tap would be dropped while the frog is busy.
    static void play(Ech_quacot* g, const std::vector<int>& stones) {
        for (int s : stones) {
            tap(g->indexToPoint(s));
            director()->advance(0.4);
        }
    }
    // Draws the row with stone 0 first, showing only taken or free and not which side a frog
    // belongs to. The opening position reads "xxxxx.xxxxx", with stone 5 free.
    static std::string stonesOf(Ech_quacot* g) {
        std::string s;
        for (int i = 0; i < Ech_quacot::kStones; ++i) s += g->stoneAt(i) ? 'x' : '.';
        return s;
    }
};

// The stone of each frog tapped, in order.
const std::vector<int> kCrossing = {4, 6, 7, 5, 3, 2, 4, 6, 8, 9, 7, 5, 3, 1, 0, 2, 4, 6,
                                    8, 10, 9, 7, 5, 3, 1, 2, 4, 6, 8, 7, 5, 3, 4, 6, 5};

// Low stones hold the frogs that move right, high stones those that move left. In the {4, 6} case
// frog 4 steps to 5 and frees 4, then frog 6 jumps over 5 into 4, which leaves stone 6 free. A
// refused tap must change neither the stones nor the number of jump sounds.
TEST_F(CrossingTest, FrogsStepOrJumpForwardOnly) {
    struct Case {
        const char* what;
        std::vector<int> taps;
        std::string stones;
        int jumps;
    } cases[] = {
        {"a step onto the free middle stone", {4}, "xxxx.xxxxxx", 1},
        {"a jump over a frog of its own side", {3}, "xxx.xxxxxxx", 1},
        {"a frog with two frogs ahead cannot move", {0}, "xxxxx.xxxxx", 0},
        {"a left-mover jumps over a right-mover", {4, 6}, "xxxxxx.xxxx", 2},
        {"a frog with no free stone ahead stays, though one is free behind", {4, 5}, "xxxx.xxxxxx", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        Ech_quacot* g = open();
        ASSERT_NE(g, nullptr);
        play(g, c.taps);
        EXPECT_EQ(stonesOf(g), c.stones);
        EXPECT_EQ(plays(kJump), c.jumps);
        EXPECT_FALSE(g->hasEnded());
    }
}

// With five frogs a side the exchange takes 5 * 5 + 2 * 5 = 35 moves. The jam: 3 jumps to 5, 1
// jumps to 3, 0 steps to 1. Now only stone 0 is free, behind all the right-movers and more than
// two stones from the nearest left-mover on 6, so nobody can move and the game is lost.
TEST_F(CrossingTest, ThePuzzleEndsOnlyWhenNoFrogCanMove) {
    struct Case {
        const char* what;
        std::vector<int> taps;
        bool wins;
    } cases[] = {
        {"the sides changed in 35 moves", kCrossing, true},
        {"a jam with the sides not across", {3, 1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        // The winning case runs first and stores 2 under this key; left there, it would be read as
        // the result of the jam.
        store()->deleteValueForKey("Echnhay5x5");
        Ech_quacot* g = open();
        // The last move is played apart from the others, since the game has to be still running
        // after each earlier move and ended right after that one.
        for (size_t i = 0; i + 1 < c.taps.size(); ++i) {
            tap(g->indexToPoint(c.taps[i]));
            director()->advance(0.4);
            ASSERT_FALSE(g->hasEnded()) << "ended after move " << i;
        }
        tap(g->indexToPoint(c.taps.back()));
        director()->advance(0.4);
        EXPECT_TRUE(g->hasEnded());
        // A win on LevelMedium stores 2 stars. A loss writes nothing, so the read falls back to
        // the default 0.
        EXPECT_EQ(store()->getIntegerForKey("Echnhay5x5", 0), c.wins ? 2 : 0);
        EXPECT_EQ(plays(kGameOver), c.wins ? 0 : 1);
        for (tw::Sprite* f : g->getFrogs()) EXPECT_EQ(f->getLocalZOrder(), 2);
    }
}

// Frog 4 steps to 5, which opens stone 4 for a jump by frog 6. Had the early tap been accepted or
// remembered, the row would read "xxxxxx.xxxx" instead of having its gap at 4.
TEST_F(CrossingTest, TapsWaitForTheMovingFrog) {
    Ech_quacot* g = open();
    tap(g->indexToPoint(4));
    ASSERT_TRUE(g->isBusy());
    tap(g->indexToPoint(6));  // its move would be legal now, but a frog is still moving
    director()->advance(0.4);
    EXPECT_EQ(stonesOf(g), "xxxx.xxxxxx");
    // A step takes 0.25 s and a jump 0.35 s.
    tap(g->indexToPoint(6));
    // A step would be over after 0.3 s, so being busy here shows that the jump runs longer; the
    // further 0.1 s takes it past 0.35 s.
    director()->advance(0.3);
    EXPECT_TRUE(g->isBusy());
    director()->advance(0.1);
    EXPECT_FALSE(g->isBusy());
}

// --- the jumping frog on leaves -----------------------------------------------------------------

struct Cell {
    // Rows count upwards from the bottom, so a jump from row 3 to row 1 goes down. The order
    // matches the arguments of indexToPosition.
    int row, col;
};

class LeavesTest : public BlockTest {
protected:
    template <class T>
    T* open(int index, const char* name, LevelGame level) {
        return run(tw::createNode<T>(), index, name, level);
    }
    // Flight time grows with distance. On the hard field a cell is 100 points and the frog covers
    // 250 a second, so the longest jump of its path, (4, 6) to (4, 0), takes 600 / 250 = 2.4 s and
    // fits in the 3 s.
    static void jump(Ech_echnhay* g, Cell c) {
        tap(g->indexToPosition(c.row, c.col));
        director()->advance(3.0);
    }
    // A candidate's tag is kCandidateTag plus its cell index, row * columns + column, so
    // subtracting the base gives the cell. The set makes the comparison independent of the order
    // in which the game lists them.
    static std::set<int> candidateCells(Ech_echnhay* g) {
        std::set<int> cells;
        for (tw::Sprite* s : g->getCandidates()) cells.insert(s->getTag() - Ech_echnhay::kCandidateTag);
        return cells;
    }
};

// Ten jumps over the eleven leaves, counting the one the frog starts on. Jumps can pass over sunk
// leaves: (0, 2) to (3, 2) crosses (1, 2) and (2, 2), both used earlier.
const std::vector<Cell> kEasyPath = {{3, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 4}, {1, 4}, {0, 4}, {0, 2}, {3, 2}, {3, 3}};
// The order matters: the last jump, (4, 6) to (4, 0), is possible only because the leaves at
// columns 5, 2 and 1 of that row have sunk by then. With any of them still afloat, the nearest
// leaf would stop the frog.
const std::vector<Cell> kHardPath = {{3, 3}, {5, 3}, {6, 3}, {6, 4}, {5, 4}, {2, 4}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 5},
                                     {2, 5}, {1, 5}, {0, 5}, {0, 3}, {0, 2}, {1, 2}, {1, 6}, {2, 6}, {4, 6}, {4, 0}};

// In the last case the frog arrives at (1, 4) from (1, 2), so it faces right. The leaf at (1, 1)
// is still afloat but lies behind it, which leaves only the nearest leaf above, 2 * 5 + 4 = 14,
// and below, 0 * 5 + 4 = 4.
TEST_F(LeavesTest, TheFrogMayJumpOnlyToTheNearestLeafAheadOrAside) {
    struct Case {
        const char* what;
        std::vector<Cell> before;
        std::set<int> candidates;  // cell indices of a 5-column field
    } cases[] = {
        {"at the start only the leaf to the right", {}, {3 * 5 + 1}},
        {"past the water to the nearest leaf below", {{3, 1}}, {3 * 5 + 2, 1 * 5 + 1}},
        {"facing right it never turns back to the leaf on its left", {{3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 4}},
         {2 * 5 + 4, 0 * 5 + 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        auto* g = open<Ech_echnhay_easy>(8, "EchnhayEasy", LevelEasy);
        ASSERT_NE(g, nullptr);
        for (Cell step : c.before) jump(g, step);
        EXPECT_EQ(candidateCells(g), c.candidates);
        for (tw::Sprite* s : g->getCandidates()) EXPECT_EQ(s->getPictureName(), "3_Conech/Ech_nhay/la1.png");
    }
}

// The dead end runs right along row 3 to (3, 3), where no leaf lies ahead, above or below. Three
// of eleven leaves have sunk, so 8 remain and the game ends without a further tap.
TEST_F(LeavesTest, ALeafSinksBehindEveryJumpAndOnlyTheLastLeafWins) {
    struct Case {
        const char* what;
        bool hard;
        std::vector<Cell> path;
        bool wins;
        int leavesLeft;
    } cases[] = {
        {"easy field, every leaf", false, kEasyPath, true, 1},
        {"hard field, every leaf", true, kHardPath, true, 1},
        {"easy field, a dead end with leaves left", false, {{3, 1}, {3, 2}, {3, 3}}, false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        const char* name = c.hard ? "EchnhayHard" : "EchnhayEasy";
        store()->deleteValueForKey(name);
        // Both branches of the conditional need one common type, so the hard field is cast to the
        // base and the easy one converts by itself.
        Ech_echnhay* g = c.hard ? static_cast<Ech_echnhay*>(open<Ech_echnhay_hard>(11, name, LevelHard))
                                : open<Ech_echnhay_easy>(8, name, LevelEasy);
        const int start = static_cast<int>(g->getLeaves().size());
        for (size_t i = 0; i < c.path.size(); ++i) {
            ASSERT_FALSE(g->hasEnded()) << "ended before jump " << i;
            jump(g, c.path[i]);
            // Counted after the frog has landed: one leaf is gone per jump, so after jump i,
            // counted from 0, i + 1 are missing.
            EXPECT_EQ(static_cast<int>(g->getLeaves().size()), start - static_cast<int>(i) - 1);
        }
        EXPECT_TRUE(g->hasEnded());
        EXPECT_EQ(g->leafCount(), c.leavesLeft);
        EXPECT_EQ(store()->getIntegerForKey(name, 0), c.wins ? (c.hard ? 3 : 1) : 0);
        EXPECT_EQ(g->getFrog()->getPictureName(), c.wins ? "3_Conech/Ech_nhay/ech1.png" : "3_Conech/Ech_nhay/ech3.png");
        EXPECT_EQ(plays(kJump), static_cast<int>(c.path.size()));
    }
}

// The frog starts on (3, 7) facing left, rotation 270. A jump left keeps that angle and the jump
// up to (5, 3) turns it to 0.
TEST_F(LeavesTest, TheFrogTurnsToItsJumpAndTapsWaitWhileItFlies) {
    auto* g = open<Ech_echnhay_hard>(11, "EchnhayHard", LevelHard);
    EXPECT_EQ(g->getFrog()->getRotation(), 270);
    tap(g->indexToPosition(3, 3));
    EXPECT_TRUE(g->isBusy());
    EXPECT_EQ(g->getFrog()->getRotation(), 270);
    tap(g->indexToPosition(5, 3));  // a leaf of the next jump: ignored in the air
    // 400 points at 250 a second.
    director()->advance(1.45);
    // The flight takes 400 / 250 = 1.6 s, so the frog is still in the air after 1.45 s and has
    // landed after 1.65 s.
    EXPECT_TRUE(g->isBusy());
    director()->advance(0.2);
    EXPECT_FALSE(g->isBusy());
    EXPECT_EQ(g->boardAt(3, 7), 0);
    jump(g, {5, 3});
    EXPECT_EQ(g->getFrog()->getRotation(), 0);
    tap(g->indexToPosition(0, 0));  // water
    tap(g->indexToPosition(4, 1));  // a leaf that is not a candidate
    // Enough time for a wrongly accepted jump to have moved the frog away from (5, 3).
    director()->advance(1.0);
    EXPECT_EQ(g->getFrog()->getPosition(), g->indexToPosition(5, 3));
}

// --- catch the frog -----------------------------------------------------------------------------

class Catch : public Ech_batech {
public:
    const char* className() const override { return "Catch"; }
    // Sinks a pad without a turn of the frog.
    void sink(int cell) {
        // Board value and pad tag have to agree, as they do for pads sunk at the opening. Writing
        // them directly adds no move and gives the frog no turn.
        board[cell] = kBlocked;
        pads[cell]->setTag(kBlocked);
        pads[cell]->setTexture("3_Conech/Bat_ech/la1.png");
    }
    // Every pad free again.
    void clearField() {
        // A free pad has 0 on the board and its own cell index as its tag. The random opening
        // field is wiped so that the frog's route can be foretold.
        for (int c = 0; c < kCells; ++c) {
            board[c] = 0;
            pads[c]->setTag(c);
            pads[c]->setTexture("3_Conech/Bat_ech/la.png");
        }
    }
};

class CatchTest : public BlockTest {
protected:
    // The fixed clock is shared by the whole process; left set, it would give later tests the same
    // seed.
    void TearDown() override {
        tw::Clock::clearFixedSeconds();
        BlockTest::TearDown();
    }
    static Catch* open() { return run(tw::createNode<Catch>(), 10, "BatEch", LevelMedium); }
    static int cell(int row, int col) { return row * Ech_batech::kSize + col; }
    // Splits the cell index back into row and column: 61 on the 11-wide field is row 5, column 6.
    // The 0.6 s lets the frog finish its hop, so the next call is accepted.
    static void block(Ech_batech* g, int c) {
        tap(g->indexToPosition(c / Ech_batech::kSize, c % Ech_batech::kSize));
        director()->advance(0.6);
    }
};

// Forty fields of 121 pads make 4840, so about 484 should be sunk. The bounds, 242 and 726, are 5
// and 15 percent, wide enough for chance but not for a wrong rate.
TEST_F(CatchTest, AboutOneCellInTenStartsSunkAndTheCentreNever) {
    int sunk = 0;
    std::set<std::vector<int>> fields;
    for (int seed = 1; seed <= 40; ++seed) {
        director()->reset();
        // Has to be set before the screen opens, because the field is drawn from the clock during
        // opening.
        tw::Clock::setFixedSeconds(seed);
        Catch* g = open();
        ASSERT_NE(g, nullptr);
        std::vector<int> field;
        for (int c = 0; c < Ech_batech::kCells; ++c) {
            field.push_back(g->boardAt(c));
            if (g->boardAt(c) == Ech_batech::kBlocked) {
                ++sunk;
                EXPECT_EQ(g->getPads()[c]->getTag(), Ech_batech::kBlocked);
            }
        }
        EXPECT_EQ(g->boardAt(Ech_batech::kCentre), 0);
        EXPECT_EQ(g->getFrog()->getPosition(), g->indexToPosition(5, 5));
        fields.insert(field);
    }
    EXPECT_GT(sunk, 40 * 121 / 20);
    EXPECT_LT(sunk, 40 * 121 * 3 / 20);
    EXPECT_EQ(fields.size(), 40u) << "a new field at every opening";
}

// From the centre, column 5, five hops to the right reach column 10, the edge. Standing there is
// not yet an escape: the game goes on until the next tap sends the frog to column 11, outside the
// field.
TEST_F(CatchTest, TheFrogRunsToTheNearestEdgeAndEscapesOnTheNextTap) {
    Catch* g = open();
    g->clearField();
    // With every pad free the frog's first choice is always the next pad to the right.
    std::vector<int> path;
    for (int hop = 0; hop < 5; ++hop) {
        block(g, cell(0, hop));  // pads along the bottom edge, away from its way
        path.push_back(g->getFrog()->getTag());
    }
    EXPECT_EQ(path, (std::vector<int>{cell(5, 6), cell(5, 7), cell(5, 8), cell(5, 9), cell(5, 10)}));
    EXPECT_EQ(g->getMoves(), 5);
    EXPECT_FALSE(g->hasEnded());
    block(g, cell(10, 3));
    EXPECT_TRUE(g->hasEnded());
    EXPECT_EQ(g->getFrog()->getPictureName(), "3_Conech/Bat_ech/ech3.png");
    EXPECT_EQ(g->getFrog()->getPosition(), g->indexToPosition(5, 11)) << "off the field to the right";
    EXPECT_EQ(plays(kGameOver), 1);
    block(g, cell(10, 4));  // nobody listens any more
    EXPECT_EQ(g->boardAt(cell(10, 4)), 0);
}

// Rows are staggered: a pad in row 5 touches the same column and the next one in rows 4 and 6.
// Eight sunk pads therefore close off (5, 5) and (5, 6), although (4, 4) and (6, 4) stay free.
TEST_F(CatchTest, AFrogInAPocketHopsInsideItUntilItIsCaught) {
    Catch* g = open();
    g->clearField();
    // A pocket of the centre and its right neighbour.
    for (int c : {cell(5, 4), cell(6, 5), cell(4, 5), cell(4, 6), cell(6, 6), cell(5, 7), cell(4, 7), cell(6, 7)}) g->sink(c);
    block(g, cell(1, 1));
    EXPECT_EQ(g->getFrog()->getTag(), cell(5, 6));
    block(g, cell(1, 2));
    EXPECT_EQ(g->getFrog()->getTag(), cell(5, 5)) << "back and forth inside the pocket";
    EXPECT_FALSE(g->hasEnded());
    block(g, cell(5, 6));
    EXPECT_TRUE(g->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("BatEch", 0), 2);
    EXPECT_TRUE(g->IsFinishAchievement());
    // Three pads were blocked but only two moves count; the tap that catches the frog adds none.
    EXPECT_EQ(g->getMoves(), 2);
}

TEST_F(CatchTest, TapsOnSunkPadsOrOnTheFrogDoNothingAndAPressGrowsThePad) {
    Catch* g = open();
    g->clearField();
    g->sink(cell(2, 2));
    block(g, cell(2, 2));
    block(g, Ech_batech::kCentre);
    EXPECT_EQ(g->getMoves(), 0);
    EXPECT_EQ(plays(kJump), 0);
    const tw::Vec2 p = g->indexToPosition(8, 3);
    director()->queueTouch(tw::TouchPhase::Began, 1, p);
    director()->runFrames(1);
    EXPECT_FLOAT_EQ(g->getPads()[cell(8, 3)]->getScale(), Ech_batech::kPadScale);
    EXPECT_FLOAT_EQ(g->getPads()[cell(8, 4)]->getScale(), 1.0f);
    // Sliding the finger moves the press from pad to pad, and the pad under the release is the one
    // that sinks, not the one first touched.
    director()->queueTouch(tw::TouchPhase::Moved, 1, g->indexToPosition(8, 4));
    director()->runFrames(1);
    EXPECT_FLOAT_EQ(g->getPads()[cell(8, 3)]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(g->getPads()[cell(8, 4)]->getScale(), Ech_batech::kPadScale);
    director()->queueTouch(tw::TouchPhase::Ended, 1, g->indexToPosition(8, 4));
    director()->runFrames(1);
    EXPECT_EQ(g->boardAt(cell(8, 4)), Ech_batech::kBlocked);
    EXPECT_FLOAT_EQ(g->getPads()[cell(8, 4)]->getScale(), 1.0f);
    EXPECT_EQ(g->getMoves(), 1);
    EXPECT_TRUE(g->isBusy());
    // This tap is refused, but the 0.6 s that block advances afterwards let the hop end, so the
    // identical call below succeeds.
    block(g, cell(1, 1));  // refused while the frog hops
    EXPECT_EQ(g->getMoves(), 1);
    EXPECT_EQ(g->boardAt(cell(1, 1)), 0);
    block(g, cell(1, 1));
    EXPECT_EQ(g->getMoves(), 2) << "the tap after the hop counts";
}

// The field of the runner script's seed, and the nine pads that catch the frog on it.
TEST_F(CatchTest, TheScriptSeedsFieldIsCaughtByItsSolution) {
    // Must come before opening; the pad lists below hold only for the field this seed draws.
    tw::Clock::setFixedSeconds(1);
    Catch* g = open();
    std::vector<int> sunk;
    for (int c = 0; c < Ech_batech::kCells; ++c)
        if (g->boardAt(c) == Ech_batech::kBlocked) sunk.push_back(c);
    EXPECT_EQ(sunk, (std::vector<int>{12, 16, 25, 49, 53, 57, 79, 91, 101, 113, 120}));
    // The order is part of the solution, since the frog answers each pad with a hop. The first,
    // 61, is the right neighbour of the centre, 60, and takes away the frog's usual first hop.
    for (int c : {61, 82, 103, 81, 114, 104, 94, 80}) {
        block(g, c);
        ASSERT_FALSE(g->hasEnded());
    }
    block(g, 92);
    EXPECT_TRUE(g->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("BatEch", 0), 2);
}

}  // namespace
