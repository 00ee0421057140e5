#include <vector>

#include "BlockFixture.h"
#include "block/bridges/Bridges_extGameLayer.h"
#include "engine/assets/SpriteFrameCache.h"

namespace {

constexpr const char* kJump = "sounds/_jump.wav";

// A walk over all 31 squares: the first square, then one tap per slide.
const std::vector<int> kSolution = {17, 11, 15, 4, 3, 8, 6, 2, 0, 22, 24, 18, 21, 26, 25, 30, 27};

class SquareWalk : public BlockTest {
protected:
    void TearDown() override {
        BlockTest::TearDown();
        tw::SpriteFrameCache::getInstance()->removeSpriteFrames();  // its atlas picture goes too
    }
    Bridges_extGameLayer* open() {
        store()->setIntegerForKey("quacaumorong", 0);
        auto* p = run(tw::createNode<Bridges_extGameLayer>(), 29, "quacaumorong", LevelMedium);
        director()->runFrames(2);
        return p;
    }
    static void tap(tw::Vec2 at) {
        director()->queueTouch(tw::TouchPhase::Began, 1, at);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, at);
        director()->runFrames(1);
    }
    // Taps the squares in turn, letting each slide end.
    static void play(Bridges_extGameLayer* p, const std::vector<int>& squares) {
        for (int i : squares) {
            tap(p->tileAt(i)->getPosition());
            director()->advance(1.5);
        }
    }
    static int visited(Bridges_extGameLayer* p) {
        int n = 0;
        for (int i = 0; i < p->tileCount(); ++i) n += p->isVisited(i);
        return n;
    }
};

}  // namespace

TEST_F(SquareWalk, BoardHasThirtyOneSquaresAroundFiveHoles) {
    auto* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->tileCount(), 31);
    const tw::Size v = director()->getVisibleSize();
    struct Case { int square; float x, y; } cases[] = {
        {0, 0.30f, 0.18f}, {3, 0.62f, 0.18f}, {4, 0.70f, 0.18f}, {5, 0.30f, 0.308f}, {6, 0.46f, 0.308f},
        {25, 0.62f, 0.692f}, {26, 0.70f, 0.692f}, {27, 0.38f, 0.82f}, {30, 0.62f, 0.82f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(p->tileAt(c.square)->getPosition().x, c.x * v.width, 0.01f) << c.square;
        EXPECT_NEAR(p->tileAt(c.square)->getPosition().y, c.y * v.height, 0.01f) << c.square;
    }
    EXPECT_FALSE(p->getWalker()->isVisible());
}

TEST_F(SquareWalk, WalksEndInAWinOrWhereNoFreeSquareIsNext) {
    struct Case { std::vector<int> taps; int visited; bool ended, won; } cases[] = {
        {kSolution, 31, true, true},
        // Up the right edge, left under the hole, then down to square 3, boxed in.
        {{4, 26, 25, 3}, 10, true, false},
        {{4, 26}, 5, false, false},
    };
    for (const Case& c : cases) {
        director()->reset();
        auto* p = open();
        play(p, c.taps);
        EXPECT_EQ(visited(p), c.visited) << c.taps.size();
        EXPECT_EQ(p->hasEnded(), c.ended) << c.taps.size();
        EXPECT_EQ(store()->getIntegerForKey("quacaumorong") > 0, c.won) << c.taps.size();
        // After a result the board takes no more slides.
        EXPECT_EQ(p->getIsMoving(), c.ended);
    }
}

TEST_F(SquareWalk, ASlideRunsOnPastTheTappedSquareUntilBlocked) {
    // Row 2 holds squares 10 to 15 without a hole; column 1 has a hole at row 1.
    struct Case { int start, target, end, visited; } cases[] = {
        {10, 13, 15, 6},  // three away: on past the target to the row's end
        {10, 11, 15, 6},  // the next square slides as far as the last
        {10, 15, 15, 6},
        {15, 12, 10, 6},  // leftwards
        {27, 11, 11, 4},  // down column 1 until the hole below square 11
        {0, 2, 2, 3},     // right until the hole in row 0
    };
    for (const Case& c : cases) {
        director()->reset();
        auto* p = open();
        play(p, {c.start});
        EXPECT_TRUE(p->isVisited(c.start)) << "the first square counts as visited";
        EXPECT_FALSE(p->hasEnded());
        play(p, {c.target});
        EXPECT_EQ(p->getCurrentTile(), c.end) << c.start << "->" << c.target;
        EXPECT_EQ(p->getWalker()->getPosition(), p->tileAt(c.end)->getPosition());
        EXPECT_EQ(visited(p), c.visited) << c.start << "->" << c.target;
        EXPECT_FALSE(p->getIsMoving());
        EXPECT_FALSE(p->getGoUp() || p->getGoDown() || p->getGoLeft() || p->getGoRight());
        EXPECT_EQ(plays(kJump), 2);
        tw::AudioEngine::clearHistory();
    }
}

TEST_F(SquareWalk, RefusedTapsDoNothingAndAreSilent) {
    struct Case { const char* what; std::vector<int> before; int start; tw::Vec2 offset; int target; } cases[] = {
        {"diagonal", {}, 10, {}, 17},
        {"beyond a hole", {}, 5, {}, 6},
        {"beyond a visited square", {12, 10}, -1, {}, 15},
        {"a visited square", {12, 10}, -1, {}, 12},
        {"its own square", {}, 10, {}, 10},
        {"the sea", {}, 10, {0, 51}, 10},  // between rows 2 and 3
    };
    for (const Case& c : cases) {
        director()->reset();
        auto* p = open();
        play(p, c.before);
        if (c.start >= 0) play(p, {c.start});
        const int at = p->getCurrentTile(), seen = visited(p);
        tw::AudioEngine::clearHistory();
        tap(p->tileAt(c.target)->getPosition() + c.offset);
        director()->advance(1.5);
        EXPECT_EQ(p->getCurrentTile(), at) << c.what;
        EXPECT_EQ(visited(p), seen) << c.what;
        EXPECT_EQ(plays(kJump), 0) << c.what;
    }
}

TEST_F(SquareWalk, ATapDuringASlideChangesNothing) {
    auto* p = open();
    play(p, {10});
    tap(p->tileAt(15)->getPosition());
    director()->advance(0.25);  // one square done, the second under way
    EXPECT_TRUE(p->getIsMoving());
    EXPECT_TRUE(p->getGoRight());
    tap(p->tileAt(18)->getPosition());  // above the walker's next square
    tap(p->tileAt(5)->getPosition());
    EXPECT_TRUE(p->getGoRight());
    director()->advance(2.0);
    EXPECT_EQ(p->getCurrentTile(), 15);
    EXPECT_EQ(visited(p), 6);
    EXPECT_EQ(plays(kJump), 2);
}

TEST_F(SquareWalk, AGameLostOnTheClockTakesNoMoreSlides) {
    auto* p = open();
    play(p, {10});
    director()->advance(361.0);
    ASSERT_TRUE(p->hasEnded());
    play(p, {15});
    EXPECT_EQ(p->getCurrentTile(), 10);
    EXPECT_EQ(visited(p), 1);
}
