/*
 * Plays the two bridge puzzles by tapping islands and checks the walker, the bridges left, the
 * sounds and the stored result. The first tap places the walker and later taps send it over a
 * bridge that is still whole; walk() leaves time for a crossing between taps. Two tests use the
 * island and bridge factories without a screen and must load the sprite atlas first. In those
 * tables the easy map is type 2 and the hard map type 1.
 */
#include <cmath>
#include <vector>

#include "BlockFixture.h"
#include "block/bridges/Bridges_norGameLayer.h"
#include "block/bridges/Bridges_nor_2GameLayer.h"
#include "engine/assets/SpriteFrameCache.h"

namespace {

constexpr const char* kJump = "sounds/_jump.wav";

// A walk over all 19 bridges of the small map, from island 1 to island 8.
const std::vector<int> kEasyWalk = {1, 5, 6, 8, 7, 4, 6, 5, 4, 3, 7, 3, 2, 4, 1, 0, 2, 0, 4, 8};
// A walk over all 73 bridges of the big map, from island 8 to island 16.
const std::vector<int> kHardWalk = {8,  9,  10, 11, 12, 13, 14, 15, 7,  6,  14, 22, 23, 31, 30, 38, 39, 47, 46,
                                    38, 37, 45, 44, 36, 37, 29, 30, 22, 21, 29, 28, 36, 35, 43, 42, 34, 35, 27,
                                    28, 20, 21, 13, 5,  4,  12, 20, 19, 27, 26, 34, 33, 41, 40, 32, 33, 25, 26,
                                    18, 19, 11, 3,  2,  10, 18, 17, 25, 24, 16, 17, 9,  1,  0,  8,  16};

class Bridges : public BlockTest {
protected:
    // The frame cache outlives the test; its atlas picture must not.
    void TearDown() override {
        BlockTest::TearDown();
        tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    Bridges_nor_2GameLayer* openEasy() {
        store()->setIntegerForKey("7caycauEasy", 0);
        auto* p = run(tw::createNode<Bridges_nor_2GameLayer>(), 28, "7caycauEasy", LevelEasy);
        director()->runFrames(2);
        return p;
    }
    Bridges_norGameLayer* openHard() {
        store()->setIntegerForKey("7caycauHard", 0);
        auto* p = run(tw::createNode<Bridges_norGameLayer>(), 30, "7caycauHard", LevelHard);
        director()->runFrames(2);
        return p;
    }
    static void tap(tw::Vec2 at) {
        director()->queueTouch(tw::TouchPhase::Began, 1, at);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, at);
        director()->runFrames(1);
    }
    // An island's centre, or for the top islands a point of it below the button bar.
    static tw::Vec2 spot(Bridges_norTile* tile) {
        tw::Vec2 p = tile->getPosition();
        if (p.y > 697) p.y = 697;
        return p;
    }
    // Taps the islands in turn, letting each crossing end.
    template <class L>
    static void walk(L* layer, const std::vector<int>& islands) {
        // The first tap only places the walker, so a list of 20 islands makes 19 crossings.
        for (int i : islands) {
            tap(spot(layer->tileAt(i)));
            // Longer than a crossing; a tap that came sooner would be refused and the walk would
            // go astray.
            director()->advance(1.5);
        }
    }
    template <class L>
    static int uncrossed(L* layer) {
        int n = 0;
        // A bridge fades to 80 when it is crossed, so full opacity means not yet used.
        for (int b = 0; b < layer->bridgeCount(); ++b) n += layer->bridgeAt(b)->getOpacity() == 255;
        return n;
    }
};

}  // namespace

TEST_F(Bridges, EveryIslandCountsTheBridgesThatTouchIt) {
    ASSERT_TRUE(tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(Bridges_norTile::kAtlas));
    for (int type : {1, 2}) {
        std::vector<int> touching(static_cast<std::size_t>(Bridges_norTile::tileCount(type)));
        for (int b = 0; b < Bridges_norBridge::bridgeCount(type); ++b) {
            Bridges_norBridge* bridge = Bridges_norBridge::initBridge(type, b);
            ASSERT_NE(bridge, nullptr) << type << " bridge " << b;
            // A bridge adds one to each of two different islands, so 19 bridges give 38 in all;
            // with equal ends one island would be counted twice.
            ASSERT_NE(bridge->getTile1(), bridge->getTile2());
            ++touching[static_cast<std::size_t>(bridge->getTile1())];
            ++touching[static_cast<std::size_t>(bridge->getTile2())];
        }
        for (int i = 0; i < Bridges_norTile::tileCount(type); ++i) {
            Bridges_norTile* tile = Bridges_norTile::initTile(type, i);
            ASSERT_NE(tile, nullptr) << type << " island " << i;
            EXPECT_EQ(tile->getActiveBridges(), touching[static_cast<std::size_t>(i)]) << type << " island " << i;
        }
    }
}

TEST_F(Bridges, FactoriesRefuseUnknownTablesAndMissingFrames) {
    ASSERT_TRUE(tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(Bridges_norTile::kAtlas));
    // Type 1 has islands 0 to 47 and bridges 0 to 72, so index 48 gives a bridge but no island and
    // 73 gives neither. In type 3, index 30 is an island but no bridge.
    struct Case { int type, index; bool tile, bridge; } cases[] = {
        {0, 0, false, false}, {4, 0, false, false}, {1, -1, false, false}, {1, 48, false, true},
        {1, 73, false, false}, {2, 9, false, true}, {2, 19, false, false}, {3, 30, true, false}, {3, 31, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bridges_norTile::initTile(c.type, c.index) != nullptr, c.tile) << c.type << "/" << c.index;
        EXPECT_EQ(Bridges_norBridge::initBridge(c.type, c.index) != nullptr, c.bridge) << c.type << "/" << c.index;
    }
    // Island 47 stands a little higher than its column's rhythm; its bridge keeps the rhythm.
    const tw::Size v = director()->getVisibleSize();
    EXPECT_NEAR(Bridges_norTile::initTile(1, 47)->getPosition().y, 0.195f * v.height, 0.01f);
    // The mean of 0.33 and 0.19 less 0.003 is 0.257 of the height; with the island's own 0.195 it
    // would come out at 0.2595.
    EXPECT_NEAR(Bridges_norBridge::initBridge(1, 72)->getPosition().y, ((0.33f + 0.19f) / 2 - 0.003f) * v.height, 0.01f);
    tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(Bridges_norTile::initTile(2, 0), nullptr);
    EXPECT_EQ(Bridges_norBridge::initBridge(2, 0), nullptr);
}

TEST_F(Bridges, EasyWalksWinOnlyFromTheOddIslands) {
    // Islands 1 and 8 have an odd number of bridges, so a walk over all the bridges must begin at
    // one of them and end at the other, in either direction.
    std::vector<int> back(kEasyWalk.rbegin(), kEasyWalk.rend());
    // The losing walk crosses five bridges, 19 - 5 = 14, and has used up the four of island 0 on
    // its last return there.
    struct Case { std::vector<int> walk; bool won; int left; } cases[] = {
        {kEasyWalk, true, 0},
        {back, true, 0},
        {{0, 1, 4, 0, 2, 0}, false, 14},  // stuck on island 0 with bridges left
    };
    for (const Case& c : cases) {
        director()->reset();
        auto* p = openEasy();
        ASSERT_NE(p, nullptr);
        walk(p, c.walk);
        EXPECT_EQ(uncrossed(p), c.left) << c.walk.front();
        EXPECT_TRUE(p->hasEnded()) << c.walk.front();
        EXPECT_EQ(store()->getIntegerForKey("7caycauEasy") > 0, c.won) << c.walk.front();
        // Placing the walker plays the sound as well, so the count is that of the taps, not of the
        // crossings.
        EXPECT_EQ(plays(kJump), static_cast<int>(c.walk.size()));
        tw::AudioEngine::clearHistory();
    }
}

TEST_F(Bridges, TwinBridgesTakeTheNearerOneFirstAndTheOtherNext) {
    // Island 0 is wide; its twin bridges to island 2 stand below its left half.
    struct Case { float along; int first, second; } cases[] = {
        {0.45f, 1, 2},  // nearer the left bridge
        {0.5f, 2, 1},   // halfway: the later bridge
        {0.9f, 2, 1},
    };
    for (const Case& c : cases) {
        director()->reset();
        auto* p = openEasy();
        const float x1 = p->bridgeAt(1)->getPosition().x, x2 = p->bridgeAt(2)->getPosition().x;
        // Low on the island, clear of the button bar above it.
        const tw::Vec2 start{x1 + c.along * (x2 - x1), p->tileAt(0)->getPosition().y - 35};
        tap(start);
        EXPECT_EQ(p->getWalker()->getPosition(), start) << "the walker stands where the island was tapped";
        const tw::Vec2 to = p->tileAt(2)->getPosition() + tw::Vec2{10, -5};
        // The press alone starts the crossing, and the finger stays down while the walker is
        // watched.
        director()->queueTouch(tw::TouchPhase::Began, 1, to);
        director()->runFrames(1);
        const tw::Vec2 over = p->bridgeAt(c.first)->getPosition();
        // At 800 points a second the walker needs distance / 800 seconds to the bridge, less the
        // one frame already run: 160 points take 0.2 s, so 0.183 s remain. The tolerance of 20
        // points is about one and a half frames of walking.
        director()->advance(start.distance(over) / 800.0f - 1.0f / 60);
        EXPECT_LT(p->getWalker()->getPosition().distance(over), 20.0f) << c.along;
        EXPECT_EQ(p->bridgeAt(c.first)->getOpacity(), 80) << c.along;
        EXPECT_EQ(p->bridgeAt(c.second)->getOpacity(), 255) << c.along;
        EXPECT_TRUE(p->getIsMoving());
        director()->advance(1.5);
        EXPECT_EQ(p->getWalker()->getPosition(), to);
        EXPECT_FALSE(p->getIsMoving());
        director()->queueTouch(tw::TouchPhase::Ended, 1, to);
        tap(spot(p->tileAt(0)));
        EXPECT_EQ(p->bridgeAt(c.second)->getOpacity(), 80) << c.along;
        EXPECT_EQ(p->getCurrentTile(), 0);
        // Both islands began with four bridges, and the two crossings took two from each.
        EXPECT_EQ(p->tileAt(0)->getActiveBridges(), 2);
        EXPECT_EQ(p->tileAt(2)->getActiveBridges(), 2);
    }
}

TEST_F(Bridges, HardWalkOverEveryBridgeWinsAndHopsToCentres) {
    auto* p = openHard();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->tileCount(), 48);
    ASSERT_EQ(p->bridgeCount(), 73);
    // The first tap places the walker on the island's centre, wherever on it the tap was.
    tap(p->tileAt(8)->getPosition() + tw::Vec2{8, 6});
    EXPECT_TRUE(p->getWalker()->isVisible());
    EXPECT_EQ(p->getWalker()->getPosition(), p->tileAt(8)->getPosition());
    director()->queueTouch(tw::TouchPhase::Began, 1, p->tileAt(9)->getPosition() + tw::Vec2{-8, 6});
    director()->runFrames(1);
    // With the frame already run, the hop is still going at about 0.08 s and over at about 0.14 s.
    director()->advance(0.06);
    EXPECT_TRUE(p->getIsMoving());
    director()->advance(0.06);
    EXPECT_FALSE(p->getIsMoving());
    EXPECT_EQ(p->getWalker()->getPosition(), p->tileAt(9)->getPosition());
    director()->queueTouch(tw::TouchPhase::Ended, 1, p->tileAt(9)->getPosition());
    director()->runFrames(1);
    walk(p, std::vector<int>(kHardWalk.begin() + 2, kHardWalk.end()));
    EXPECT_EQ(uncrossed(p), 0);
    EXPECT_EQ(p->getCurrentTile(), 16);
    EXPECT_EQ(p->tileAt(16)->getActiveBridges(), 0) << "the last bridge wins though it leaves the island bare";
    EXPECT_TRUE(p->hasEnded());
    EXPECT_GT(store()->getIntegerForKey("7caycauHard"), 0);
}

TEST_F(Bridges, ArrivingWhereNoBridgeIsLeftLosesAtOnce) {
    auto* p = openHard();
    // Four bridges go, counting the last tap: 0-1, 1-9, 9-8 and 8-0, which leaves 73 - 4 = 69.
    // Island 0 has just two, so coming back to it leaves no way on.
    walk(p, {0, 1, 9, 8});
    EXPECT_FALSE(p->hasEnded());
    tap(spot(p->tileAt(0)));
    director()->advance(0.15);
    EXPECT_TRUE(p->hasEnded());
    EXPECT_EQ(uncrossed(p), 69);
    EXPECT_EQ(store()->getIntegerForKey("7caycauHard"), 0);
}

TEST_F(Bridges, RefusedTapsChangeNothingAndAreSilent) {
    struct Case {
        const char* what;
        void (*act)(Bridges_norGameLayer*);
    } cases[] = {
        {"the sea", [](Bridges_norGameLayer* p) { tap(p->bridgeAt(20)->getPosition() + tw::Vec2{30, 0}); }},
        {"an island's rim", [](Bridges_norGameLayer* p) {
             // 0.35 of the width from the centre is still within the picture but outside the part
             // that takes a tap.
             tap(p->tileAt(17)->getPosition() + tw::Vec2{0.35f * p->tileAt(17)->getContentSize().width, 0});
         }},
        {"its own island", [](Bridges_norGameLayer* p) { tap(p->tileAt(9)->getPosition()); }},
        {"no bridge between", [](Bridges_norGameLayer* p) { tap(p->tileAt(26)->getPosition()); }},
        {"a crossing runs", [](Bridges_norGameLayer* p) {
             // The second tap comes two frames after the first, while the hop to 17 still runs, so
             // 25 is ignored.
             tap(p->tileAt(17)->getPosition());
             tap(p->tileAt(25)->getPosition());
             director()->advance(1.0);
         }},
    };
    for (const Case& c : cases) {
        director()->reset();
        auto* p = openHard();
        // Puts the walker on island 9 with one bridge used, hence 72 left; the crossing case uses
        // one more and leaves 71.
        walk(p, {8, 9});
        tw::AudioEngine::clearHistory();
        // Chosen by its label, so the text here and in the table must stay the same; std::string
        // makes it compare letters and not addresses.
        const bool crossing = std::string(c.what) == "a crossing runs";
        c.act(p);
        director()->advance(1.0);
        EXPECT_EQ(p->getCurrentTile(), crossing ? 17 : 9) << c.what;
        EXPECT_EQ(uncrossed(p), crossing ? 71 : 72) << c.what;
        EXPECT_EQ(plays(kJump), crossing ? 1 : 0) << c.what;
    }
}

TEST_F(Bridges, TheHardMapsAchievementAsksForFortySeconds) {
    auto* p = openHard();
    for (int t : {0, 40, 41}) {
        p->setTimeGame(t);
        EXPECT_EQ(p->IsFinishAchievement(), t <= 40) << t;
    }
}

TEST_F(Bridges, AGameLostOnTheClockTakesNoMoreCrossings) {
    auto* p = openHard();
    walk(p, {8});
    director()->advance(361.0);
    ASSERT_TRUE(p->hasEnded());
    tw::AudioEngine::clearHistory();
    // Islands 8 and 9 are joined, so the refusal comes from the ended game and not from a missing
    // bridge.
    walk(p, {9});
    EXPECT_EQ(p->getCurrentTile(), 8);
    EXPECT_EQ(uncrossed(p), 73);
    EXPECT_EQ(plays(kJump), 0);
}
