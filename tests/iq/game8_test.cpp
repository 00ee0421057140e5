// Puzzle 8 played by dragging rings: legal and refused drops, the move budget, the win only on
// the third pile, the 33rd move that wins or loses, and the hold that blocks other rings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "engine/ui/DrawnRect.h"
#include "iq/logic/Game8.h"

namespace {

using Moves = std::vector<std::pair<int, int>>;  // pile numbers 1 .. 3

// The fewest moves: n rings from a to c over b.
void tower(int n, int a, int b, int c, Moves& out) {
    // Zero rings take no move. n rings come to 2^n - 1 moves, 31 for the five rings here.
    if (n == 0) return;
    // The smaller rings step aside onto b, the largest goes to c, and the smaller ones follow. Two
    // rings give a to b, a to c, b to c.
    tower(n - 1, a, c, b, out);
    out.emplace_back(a, c);
    tower(n - 1, b, a, c, out);
}
Moves solve(int to) {
    Moves m;
    // The spare pile is whichever of 2 and 3 is not the goal, so `to` must be 2 or 3.
    tower(5, 1, to == 3 ? 2 : 3, to, m);
    return m;
}

// Plays by raw touches: play() runs a list of moves through move(), which takes the top ring of a
// numbered pile and hands it to drag(). Nothing here checks that a move is legal, so refused ones
// can be played too.
class Game8Test : public IqTest {
protected:
    Game8* start() { return show(Game8::create()); }
    Pile* pile(Game8* g, int n) { return n == 1 ? g->firstPile : n == 2 ? g->secondPile : g->thirdPile; }
    static Item8* top(Pile* p) { return p->rings.empty() ? nullptr : p->rings.back(); }

    // Press on the ring, carry it, release at `to`; the drop's glide (0.25 s) then ends.
    void drag(Item8* ring, tw::Vec2 to) {
        const tw::Vec2 from = centre(ring);
        // Each phase gets a frame of its own, so one touch has been handled before the next is
        // queued.
        director()->queueTouch(tw::TouchPhase::Began, 1, from);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, (from + to) * 0.5f);
        director()->runFrames(1);
        // The ring must be under the finger before the release, because a release off it leaves it
        // held.
        director()->queueTouch(tw::TouchPhase::Moved, 1, to);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, to);
        director()->runFrames(1);
        wait(0.3);
    }
    void move(Game8* g, int from, int to) {
        Item8* ring = top(pile(g, from));
        // On an empty pile this ends only move() itself; the failure is recorded and the calling
        // test goes on.
        ASSERT_NE(ring, nullptr) << "pile " << from << " is empty";
        drag(ring, {pile(g, to)->getPositionX(), 300});
    }
    void play(Game8* g, const Moves& moves) {
        for (auto [a, b] : moves) move(g, a, b);
    }
    static std::vector<int> volumes(Pile* p) {
        std::vector<int> v;
        for (Item8* r : p->rings) v.push_back(r->getVolume());
        return v;
    }
};

TEST_F(Game8Test, StartsWithFiveRingsStackedOnTheFirstPile) {
    Game8* g = start();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(volumes(g->firstPile), (std::vector<int>{5, 4, 3, 2, 1}));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g->firstPile->rings[i]->getPositionY(), 152 + 40.0f * i);
    EXPECT_EQ(g->movesLabel->getString(), "33");
    EXPECT_FALSE(g->btGo->isVisible());
    EXPECT_TRUE(errors.empty());
}

struct DropCase {
    const char* name;
    Moves before;     // legal moves first
    int from;         // the pile whose top ring is dragged
    float x;          // released at (x, 300)
    std::vector<int> first, second, third;
    // 33 less the moves in `before`, less one more if the drop is accepted on another pile.
    int movesLeft;
};

class Game8Drops : public Game8Test, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Game8Drops, LandOrGoBack) {
    const DropCase& c = GetParam();
    Game8* g = start();
    play(g, c.before);
    // Kept from before the drag, so the same ring can be followed to whichever pile it ends on.
    Item8* ring = top(pile(g, c.from));
    drag(ring, {c.x, 300});
    EXPECT_EQ(volumes(g->firstPile), c.first);
    EXPECT_EQ(volumes(g->secondPile), c.second);
    EXPECT_EQ(volumes(g->thirdPile), c.third);
    EXPECT_EQ(g->movesLeft, c.movesLeft);
    EXPECT_EQ(g->movesLabel->getString(), std::to_string(c.movesLeft));
    // Wherever it ended, the ring rests on its pile's top place, not where it was let go.
    Pile* home = ring->getPile();
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(ring->getPositionX(), home->getPositionX());
    // The lowest place is at 152 and each ring adds 40, so the top of four rings lies at 152 + 3 *
    // 40 = 272.
    EXPECT_FLOAT_EQ(ring->getPositionY(), 152 + 40.0f * (home->rings.size() - 1));
    EXPECT_TRUE(g->itemReady);
    EXPECT_FALSE(g->gameOver);
}

// x 350 falls in the first column, 640 in the second, 930 and 940 in the third, and 490 in none.
// For SmallerOnLarger ring 1 waits on pile 2 and ring 2 on pile 3; dropping 1 on 2 is the third
// move, 33 - 3 = 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, Game8Drops,
    ::testing::Values(
        DropCase{"ToAnEmptyPile", {}, 1, 940, {5, 4, 3, 2}, {}, {1}, 32},
        DropCase{"BackOnItsOwnPileIsFree", {}, 1, 350, {5, 4, 3, 2, 1}, {}, {}, 33},
        DropCase{"BetweenTheColumnsGoesBack", {}, 1, 490, {5, 4, 3, 2, 1}, {}, {}, 33},
        DropCase{"LargerOnSmallerIsRefused", {{1, 2}}, 1, 640, {5, 4, 3, 2}, {1}, {}, 32},
        DropCase{"SmallerOnLarger", {{1, 2}, {1, 3}}, 2, 940, {5, 4, 3}, {}, {2, 1}, 30},
        DropCase{"OwnPileAfterAMoveIsFree", {{1, 3}}, 3, 930, {5, 4, 3, 2}, {}, {1}, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game8Test, OnlyTheTopRingCanBePickedUp) {
    Game8* g = start();
    Item8* bottom = g->firstPile->rings.front();
    drag(bottom, {940, 300});
    EXPECT_EQ(volumes(g->firstPile), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FLOAT_EQ(bottom->getPositionY(), 152);
    EXPECT_EQ(g->movesLeft, 33);
    EXPECT_TRUE(g->itemReady);
}

struct EndCase {
    const char* name;
    Moves moves;
    bool won, lost;
    int movesLeft;
};

// `wasted` moves that leave the tower as it was, then the fewest moves that solve it.
Moves wasteThenSolve(int wasted) {
    const Moves roundTrips[] = {{}, {}, {{1, 2}, {2, 1}}, {{1, 2}, {2, 3}, {3, 1}}};
    Moves m = roundTrips[wasted];
    for (auto mv : solve(3)) m.push_back(mv);
    return m;
}

class Game8Ends : public Game8Test, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Game8Ends, WinOnlyOnTheThirdPileWithinTheBudget) {
    const EndCase& c = GetParam();
    // A known level, so that the win's rise to 10 and the unchanged 7 can be told apart.
    LibUserDefautl::getInstance()->setLevel(1, 7);
    Game8* g = start();
    play(g, c.moves);
    wait(1.0);
    EXPECT_EQ(g->gameOver, c.won || c.lost);
    EXPECT_EQ(g->movesLeft, c.movesLeft);
    EXPECT_EQ(g->gameWinImage->getOpacity(), c.won ? 255 : 0);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.lost ? 255 : 0);
    EXPECT_EQ(g->btNext->isVisible(), c.won);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), c.lost ? 1 : 0);
    // Winning puzzle 8 opens the two slots after it.
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), c.won ? 10 : 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game8Ends,
    ::testing::Values(EndCase{"FewestMovesWin", solve(3), true, false, 2},
                      EndCase{"SecondPileDoesNotCount", solve(2), false, false, 2},
                      // The 33rd move, the last one allowed, completes the tower: it wins.
                      EndCase{"TheLastAllowedMoveWinsWhenItCompletes", wasteThenSolve(2), true, false, 0},
                      // One wasted move more: the 33rd falls one short and loses, the 34th is refused.
                      EndCase{"OneMovePastTheLimitLoses", wasteThenSolve(3), false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The moves the answer names ("1→3"), read from its text in both languages.
TEST_F(Game8Test, TheWrittenAnswerWinsWithTwoMovesToSpare) {
    inEachLanguage([&](const char* language) {
        Moves moves;
        for (const auto& m : capturedNumbers(answerText("Dapan8", language), "([1-3])→([1-3])"))
            moves.emplace_back(m[0], m[1]);
        ASSERT_EQ(moves.size(), 31u);
        Game8* g = start();
        play(g, moves);
        wait(1.0);
        EXPECT_EQ(volumes(g->thirdPile), (std::vector<int>{5, 4, 3, 2, 1}));
        EXPECT_EQ(g->movesLeft, 2);
        EXPECT_TRUE(g->btNext->isVisible());
    });
}

TEST_F(Game8Test, NoMoveAfterTheLoss) {
    Game8* g = start();
    Moves m;
    for (int i = 0; i < 17; ++i) {
        m.emplace_back(1, 2);
        m.emplace_back(2, 1);
    }
    play(g, m);  // 34 drags: the 33rd loses, the 34th is refused
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->movesLeft, 0);
    EXPECT_EQ(g->movesLabel->getString(), "0");
    // After an odd number of moves ring 1 stands on the second pile; a 34th would have taken it
    // back.
    EXPECT_EQ(volumes(g->secondPile), (std::vector<int>{1}));
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
}

TEST_F(Game8Test, ColumnsThatOverlapServeTheFirstPileInOrder) {
    Game8* g = start();
    // The second pile is empty, so no ring is left behind; its column now covers 910, as the
    // third's does.
    g->secondPile->setPosition(880, g->secondPile->getPositionY());
    drag(top(g->firstPile), {910, 300});  // inside the second's and the third's columns
    EXPECT_EQ(volumes(g->secondPile), (std::vector<int>{1}));
    EXPECT_TRUE(g->thirdPile->rings.empty());
    EXPECT_EQ(g->movesLeft, 32);
}

TEST_F(Game8Test, AHeldRingBlocksOthersAndAReleaseOffItKeepsItHeld) {
    Game8* g = start();
    // Puts ring 1 on the third pile, so two piles have a top ring that could be picked up.
    move(g, 1, 3);
    Item8* two = top(g->firstPile);
    Item8* one = top(g->thirdPile);
    const tw::Vec2 grip = centre(two);
    director()->queueTouch(tw::TouchPhase::Began, 1, grip);
    director()->runFrames(1);
    EXPECT_TRUE(two->getIsHolding());
    EXPECT_FALSE(g->itemReady);
    // A second finger on the other top ring picks nothing up.
    director()->queueTouch(tw::TouchPhase::Began, 2, centre(one));
    director()->runFrames(1);
    EXPECT_FALSE(one->getIsHolding());
    director()->queueTouch(tw::TouchPhase::Ended, 2, centre(one));
    director()->runFrames(1);
    EXPECT_EQ(volumes(g->thirdPile), (std::vector<int>{1}));

    director()->queueTouch(tw::TouchPhase::Moved, 1, {640, 300});
    director()->runFrames(1);
    // No Moved touch comes first, so the ring stays at 640, over the second column.
    director()->queueTouch(tw::TouchPhase::Ended, 1, {1100, 600});  // off the ring
    director()->runFrames(1);
    EXPECT_TRUE(two->getIsHolding());
    EXPECT_EQ(volumes(g->secondPile), std::vector<int>{});

    tap(centre(two));  // a later release on it drops it where it is
    wait(0.3);
    EXPECT_FALSE(two->getIsHolding());
    EXPECT_EQ(volumes(g->secondPile), (std::vector<int>{2}));
    EXPECT_EQ(g->movesLeft, 31);
}

TEST_F(Game8Test, ResetRebuildsAndNextLeaves) {
    Game8* g = start();
    // Changes the stack and the count, so the full values below show a rebuild.
    move(g, 1, 2);
    tap(g->btReset);
    settle();
    Game8* fresh = screen<Game8>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->movesLeft, 33);
    EXPECT_EQ(fresh->firstPile->rings.size(), 5u);

    // Next appears only after the win, so the puzzle is solved first.
    play(fresh, solve(3));
    tap(fresh->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game8");
}

TEST_F(Game8Test, TheMoveCounterLeavesTheMiddlePilesBottomRingInSight) {
    Game8* g = start();
    // Fills the second pile without winning, so its bottom ring lies there under a full tower.
    play(g, solve(2));
    ASSERT_EQ(volumes(g->secondPile).size(), 5u);
    const tw::Rect ring = tw::drawnRect(g->secondPile->rings.front());
    for (tw::Node* n : g->getChildren()) {
        if (n == g->secondPile->rings.front() || !tw::isShown(n)) continue;
        // The counter's plate and its number are drawn above the rings.
        if (n->getLocalZOrder() <= g->secondPile->rings.front()->getLocalZOrder()) continue;
        // Among sprites only the counter's plate passes, and among other nodes only the number
        // label, so nothing else is compared with the ring.
        if (dynamic_cast<tw::Sprite*>(n) && static_cast<tw::Sprite*>(n)->getPictureName() != "gameLayer/bgtime.png")
            continue;
        if (n != g->movesLabel && !dynamic_cast<tw::Sprite*>(n)) continue;
        EXPECT_FALSE(tw::overlaps(tw::drawnRect(n), ring)) << n->className();
    }
}

}  // namespace
