/*
 * Plays the game of two runners and oncoming walls frame by frame, checking jumps, scoring, spawn
 * timing, hits, the panel, replay and the ways out. SetUp() fixes the clock at a second whose
 * first random draw fails the spawn test, so walls move only when a test adds or places them;
 * tests of spawning fix a second that passes. The helpers change the state of the open game
 * directly and, where the game has to react, run one frame. They go through `game`, so openGame()
 * must come first, and again after each director()->reset().
 */
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ArcadeFixture.h"
#include "arcade/NodGame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/ui/Button.h"

namespace {

// Positions are written as fractions of this size: the runners stand at x 0.109 * 1280 = 139.52,
// on tracks at y 0.525 * 800 = 420 and 0.075 * 800 = 60.
constexpr float W = 1280, H = 800;
// Parked walls wait at x 1340, further right than the 1290 where a run starts, so the two states
// can be told apart by position.
const tw::Vec2 kParked{W + 60, 0};

// A clock reading whose first draw passes the 1-in-3 spawn test (and one whose draw fails it).
int64_t secondThatSpawns(bool spawns) {
    for (int64_t s = 1;; ++s) {
        std::srand(static_cast<unsigned>(s));
        if ((std::rand() % 3 == 0) == spawns) return s;
    }
}

class NodTest : public ArcadeTest {
protected:
    // The base set-up runs first, so nothing it does can replace the clock reading chosen here. A
    // test may still fix another one, before or after opening the game.
    void SetUp() override {
        ArcadeTest::SetUp();
        // No wall comes on its own unless a test asks for it.
        tw::Clock::setFixedSeconds(secondThatSpawns(false));
    }
    NodGame* openGame() {
        start(NodGame::scene());
        game = screen<NodGame>();
        return game;
    }
    // Runners out of every wall's way, so walls finish their runs.
    void runnersAside() {
        game->getUpper()->setPosition(-1000, 2000);
        game->getLower()->setPosition(-1000, -2000);
    }
    std::vector<NodTargets*> allWalls() {
        std::vector<NodTargets*> out;
        for (NodPool* p : game->getPools())
            for (NodTargets* w : p->elements()) out.push_back(w);
        return out;
    }
    // A wall on its run has an action running and a parked one has none. The search goes pool by
    // pool, so with several walls under way this is the first in pool order, not the one that set
    // out first. Null means that no wall is moving.
    NodTargets* firstMovingWall() {
        for (NodTargets* w : allWalls())
            if (w->getNumberOfRunningActions() > 0) return w;
        return nullptr;
    }
    // Looks in the first Menu among the panel's children and nowhere else. Null comes back when
    // the panel has no menu.
    tw::Node* panelItem(const char* name) {
        for (tw::Node* child : game->getPanel()->getChildren())
            if (auto* menu = dynamic_cast<tw::Menu*>(child)) return menu->getChildByName(name);
        return nullptr;
    }
    // A wall dropped on the upper runner: the next frame is a hit.
    void hit() {
        // Walls of kind 2 are anchored at their centre, so giving one the runner's position lays
        // its middle there.
        NodTargets* w = game->getPools()[2]->elements().front();
        w->setPosition(game->getUpper()->getPosition());
        director()->runFrames(1);
    }
    // A wall that has just finished its run: the next frame scores it.
    void passOneWall() {
        // Setting the flag by hand saves the 2.5 s of a crossing. The wall itself stays parked,
        // far from both runners, so this frame scores without a hit.
        game->getPools()[0]->elements().front()->setIsOver();
        director()->runFrames(1);
    }

    NodGame* game = nullptr;
};

TEST_F(NodTest, StartsWithBothRunnersOnTheirTracksAndEveryWallParked) {
    // Stored before the game opens, because the best label takes its text from the store at that
    // point.
    tw::KeyValueStore::getInstance()->setIntegerForKey(kBestNodKey, 4);
    ASSERT_NE(openGame(), nullptr);
    EXPECT_EQ(game->getUpper()->getPosition(), (tw::Vec2{0.109f * W, 0.525f * H}));
    EXPECT_EQ(game->getLower()->getPosition(), (tw::Vec2{0.109f * W, 0.075f * H}));
    EXPECT_EQ(game->getScoreLabel()->getString(), "Score: 0");
    EXPECT_EQ(game->getBestLabel()->getString(), "Best :4");
    EXPECT_FALSE(game->getPanel()->isVisible());
    EXPECT_FLOAT_EQ(game->getMoveDuration(), 2.5f);
    EXPECT_FLOAT_EQ(game->getInterval(0), 2.0f);
    EXPECT_FLOAT_EQ(game->getInterval(1), 2.1f);
    ASSERT_EQ(game->getPools().size(), 7u);
    for (int kind = 0; kind < 7; ++kind) {
        NodPool* pool = game->getPools()[static_cast<size_t>(kind)];
        ASSERT_EQ(pool->elements().size(), 7u);
        for (NodTargets* w : pool->elements()) {
            EXPECT_EQ(w->getPosition(), kParked);
            // Kinds count from 0 and picture files from 1, so kind 0 uses nod/Wall1.png and kind 6
            // uses nod/Wall7.png.
            EXPECT_EQ(w->getPictureName(), tw::formatString("nod/Wall%d.png", kind + 1));
        }
    }
}

TEST_F(NodTest, WallKindsSitOnTheirAnchors) {
    struct Case {
        int kind;
        tw::Vec2 anchor;
    };
    const std::vector<Case> cases = {{0, {0.5f, 0.25f}}, {1, {0.5f, 0.25f}}, {2, {0.5f, 0.5f}}, {3, {0.5f, 0.17f}},
                                     {4, {0.5f, 0.17f}}, {5, {0.5f, 0.5f}},  {6, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        NodTargets* w = NodTargets::create(c.kind);
        ASSERT_NE(w, nullptr);
        // The second argument picks the track: 1 is the lower one at y 60, 0 the upper one at y
        // 420. Both runs start at x 1290, just past the right edge.
        w->setPos(c.kind, 1);
        EXPECT_EQ(w->getAnchorPoint(), c.anchor);
        EXPECT_EQ(w->getPosition(), (tw::Vec2{W + 10, 0.075f * H}));
        w->setPos(c.kind, 0);
        EXPECT_EQ(w->getPosition(), (tw::Vec2{W + 10, 0.525f * H}));
    }
    // Valid kinds are 0 to 6; the values next to either end give null instead of a wall.
    EXPECT_EQ(NodTargets::create(7), nullptr);
    EXPECT_EQ(NodTargets::create(-1), nullptr);
}

TEST_F(NodTest, TheUpperOrLowerHalfMakesThatRunnerJump) {
    struct Case {
        float y;
        bool upper;
    };
    // The screen is split at y 0.53 * 800 = 424, slightly above the upper track. A touch at 424
    // counts as upper and one at 423 as lower.
    const std::vector<Case> cases = {{790, true}, {0.53f * H, true}, {0.53f * H - 1, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        ASSERT_NE(openGame(), nullptr);
        tw::AudioEngine::clearHistory();
        press({640, c.y});
        NodHuman* jumper = c.upper ? game->getUpper() : game->getLower();
        NodHuman* other = c.upper ? game->getLower() : game->getUpper();
        EXPECT_TRUE(jumper->jumping);
        EXPECT_FALSE(other->jumping);
        EXPECT_EQ(countSound("play nod/sfx_high.wav"), 1);
        director()->advance(0.25);
        EXPECT_GT(jumper->getPositionY(), 0.075f * H + 150);
        // 0.55 s after the press the jump is over: the flag is down and the runner is back on its
        // own track.
        director()->advance(0.3);
        EXPECT_FALSE(jumper->jumping);
        EXPECT_NEAR(jumper->getPositionY(), c.upper ? 0.525f * H : 0.075f * H, 0.01f);
        director()->reset();
    }
}

TEST_F(NodTest, ATapOnTheHalfOfARunnerInTheAirDoesNothing) {
    ASSERT_NE(openGame(), nullptr);
    tap({640, 700});
    // Cleared between the taps, so the sound of the first jump is not taken for one from the
    // second tap.
    tw::AudioEngine::clearHistory();
    tap({640, 700});
    EXPECT_TRUE(game->getUpper()->jumping);
    EXPECT_FALSE(game->getLower()->jumping);
    EXPECT_TRUE(tw::AudioEngine::history().empty());
}

TEST_F(NodTest, AWallScoresOnlyWhenItsRunHasFinished) {
    ASSERT_NE(openGame(), nullptr);
    runnersAside();
    game->addObject(0);
    NodTargets* w = firstMovingWall();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getPosition(), (tw::Vec2{W + 10, 0.525f * H}));
    // A crossing takes 2.5 s at the start. At 2.4 s the wall is still on its way and scores
    // nothing; 0.15 s later, at 2.55 s, it has arrived.
    director()->advance(2.4);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_FALSE(w->isOver);
    director()->advance(0.15);
    EXPECT_EQ(game->getScore(), 1);
    // Scoring also parks the wall and clears its flag. Were the flag left up, the same wall could
    // score again on a later frame.
    EXPECT_EQ(w->getPosition(), kParked);
    EXPECT_FALSE(w->isOver);
    EXPECT_EQ(countSound("play nod/5.wav"), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "Score: 1");
}

TEST_F(NodTest, AHitFreezesEverythingScoresNothingAndShowsThePanel) {
    ASSERT_NE(openGame(), nullptr);
    game->setScore(6);
    // Sets a second wall going on the lower track, so the test can show that a hit also stops
    // walls that had no part in it.
    game->addObject(1);
    NodTargets* moving = firstMovingWall();
    ASSERT_NE(moving, nullptr);
    director()->advance(1.0);
    tap({640, 700});  // the upper runner in the air
    tw::AudioEngine::clearHistory();
    hit();
    EXPECT_EQ(countSound("play nod/sfx_die.wav"), 1);
    EXPECT_EQ(game->getScore(), 6);
    for (NodTargets* w : allWalls()) {
        EXPECT_EQ(w->getPosition(), kParked);
        EXPECT_EQ(w->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(game->getUpper()->getNumberOfRunningActions(), 0u);
    // The panel gets its score in the frame of the hit but stays hidden; it shows within the next
    // 0.12 s.
    EXPECT_EQ(game->getPanel()->getScoreLabel()->getString(), "6");
    EXPECT_FALSE(game->getPanel()->isVisible());
    const tw::Vec2 frozen = game->getUpper()->getPosition();
    // Read after the hit, so that any later change would mean the timers were still counting.
    const float timer = game->getTimer(0);
    director()->advance(0.12);
    EXPECT_TRUE(game->getPanel()->isVisible());
    EXPECT_TRUE(game->isOver());
    // Nothing runs under the panel: no timers, no new walls, no jumps.
    director()->advance(5);
    EXPECT_EQ(game->getUpper()->getPosition(), frozen);
    EXPECT_EQ(game->getTimer(0), timer);
    EXPECT_EQ(firstMovingWall(), nullptr);
    tw::AudioEngine::clearHistory();
    // The lower runner was on the ground when the game froze, so a jump is refused here because
    // the game is over and not because he is in the air.
    tap({640, 40});
    EXPECT_FALSE(game->getLower()->jumping);
    EXPECT_TRUE(tw::AudioEngine::history().empty());
}

TEST_F(NodTest, EveryTenPointsShortenTheCrossingDownToAbout19) {
    struct Case {
        int tens;
        float duration;
    };
    // Each ten takes 0.1 s off the 2.5 s crossing until 1.9 is reached: six tens give 2.5 - 0.6 =
    // 1.9, and eight tens still give 1.9.
    const std::vector<Case> cases = {{0, 2.5f}, {1, 2.4f}, {3, 2.2f}, {5, 2.0f}, {6, 1.9f}, {8, 1.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tens);
        ASSERT_NE(openGame(), nullptr);
        runnersAside();
        for (int k = 1; k <= c.tens; ++k) {
            // One short of the next ten, so the wall passed next brings the score to exactly 10,
            // 20, 30 and so on.
            game->setScore(10 * k - 1);
            passOneWall();
        }
        // A point that is no multiple of ten changes nothing.
        game->setScore(10 * c.tens + 3);
        passOneWall();
        // The duration comes from repeated float steps, so it is compared with a small tolerance.
        EXPECT_NEAR(game->getMoveDuration(), c.duration, 1e-4f);
        director()->reset();
    }
}

TEST_F(NodTest, SpawnIntervalsShrinkToAboutOneAndAHalfAndWallsOfOneSecondShareAKind) {
    tw::Clock::setFixedSeconds(secondThatSpawns(true));
    ASSERT_NE(openGame(), nullptr);
    runnersAside();
    // The expected kind is the first draw after seeding with the fixed second, the same number
    // that secondThatSpawns() tested against 3. As the clock stands still, later spawns come out
    // with this kind too.
    std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
    const int kind = std::rand() % 7;
    // Long enough for both spawn timers, which start at 2.0 and 2.1 s, to come round twice.
    director()->advance(4.5);
    std::set<int> kinds;
    for (size_t k = 0; k < 7; ++k)
        for (NodTargets* w : game->getPools()[k]->elements())
            if (w->getNumberOfRunningActions() > 0) kinds.insert(static_cast<int>(k));
    EXPECT_EQ(kinds, std::set<int>{kind});

    // Four minutes let both intervals shrink to their floor of 1.5 s. With the runners out of the
    // way no wall can end the game, so the score keeps growing.
    director()->advance(240);
    EXPECT_NEAR(game->getInterval(0), 1.5f, 1e-4f);
    EXPECT_NEAR(game->getInterval(1), 1.5f, 1e-4f);
    EXPECT_GT(game->getScore(), 100);
}

TEST_F(NodTest, TheBestIsRaisedOnlyByAHigherScoreAndTheLabelKeepsItsValue) {
    struct Case {
        int stored;
        int score;
        int best;
    };
    // A higher score replaces the best; an equal or a lower one leaves it. The label is expected
    // to show the stored value in all three cases, even where the store has just been raised from
    // 0 to 3.
    const std::vector<Case> cases = {{0, 3, 3}, {3, 3, 3}, {5, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::formatString("stored %d, scored %d", c.stored, c.score));
        tw::KeyValueStore::getInstance()->setIntegerForKey(kBestNodKey, c.stored);
        ASSERT_NE(openGame(), nullptr);
        game->setScore(c.score);
        hit();
        // Gives the game time to finish ending after the frame of the hit.
        director()->advance(0.2);
        EXPECT_EQ(tw::KeyValueStore::getInstance()->getIntegerForKey(kBestNodKey, -1), c.best);
        EXPECT_EQ(game->getBestLabel()->getString(), tw::formatString("Best :%d", c.stored));
        director()->reset();
    }
}

TEST_F(NodTest, ReplayStartsAfreshOnTheSameScreen) {
    ASSERT_NE(openGame(), nullptr);
    // Changed while the game is open: spawn tests read the clock as play goes on, so walls start
    // coming from here.
    tw::Clock::setFixedSeconds(secondThatSpawns(true));
    runnersAside();
    director()->advance(10);
    ASSERT_GT(game->getScore(), 0);
    // Only the upper runner goes back to his track, to be hit.
    game->getUpper()->setPosition(0.109f * W, 0.525f * H);
    // Drops a moving wall on the runner in each frame until the game is over. In frames with no
    // wall under way time simply passes until one spawns, and 600 frames limit the wait.
    for (int i = 0; i < 600 && !game->isOver(); ++i) {
        if (NodTargets* w = firstMovingWall()) w->setPosition(game->getUpper()->getPosition());
        director()->runFrames(1);
    }
    ASSERT_TRUE(game->isOver());
    tw::AudioEngine::clearHistory();
    tap(panelItem("replay"));
    EXPECT_FALSE(game->isOver());
    EXPECT_FALSE(game->getPanel()->isVisible());
    EXPECT_EQ(countSound("play nod/sfx_button.wav"), 1);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getScoreLabel()->getString(), "Score: 0");
    // `game` is still the same object: replay resets it in place, so the pointer needs no
    // refreshing.
    EXPECT_EQ(game->getUpper()->getPosition(), (tw::Vec2{0.109f * W, 0.525f * H}));
    EXPECT_EQ(game->getLower()->getPosition(), (tw::Vec2{0.109f * W, 0.075f * H}));
    EXPECT_FLOAT_EQ(game->getMoveDuration(), 2.5f);
    EXPECT_FLOAT_EQ(game->getInterval(0), 2.0f);
    EXPECT_FLOAT_EQ(game->getInterval(1), 2.1f);
    EXPECT_EQ(game->getCounter(0), 0);
    // The game runs again: timers gather time and walls come.
    runnersAside();
    // Past the first spawns at 2.0 and 2.1 s but before their 2.5 s crossings end, so a wall must
    // be on its way.
    director()->advance(3);
    EXPECT_NE(firstMovingWall(), nullptr);
}

TEST_F(NodTest, MenuAndBackLeaveForTheArcade) {
    struct Case {
        const char* name;
        bool fromPanel;
        long buttonSounds;
    };
    // Only the panel's menu item plays the button sound. The back button leaves without it,
    // whether the game is running or over.
    const std::vector<Case> cases = {{"panel menu", true, 1}, {"back while running", false, 0},
                                     {"back over the panel", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openGame(), nullptr);
        if (c.fromPanel) {
            hit();
            director()->advance(0.2);
            ASSERT_TRUE(game->getPanel()->isVisible());
        }
        tw::AudioEngine::clearHistory();
        // The menu item lives in the panel's menu, while the back button is a direct child of the
        // game and is there in both states.
        tw::Node* target = std::string(c.name) == "panel menu" ? panelItem("menu") : game->getChildByName("back");
        ASSERT_NE(target, nullptr);
        tap(target);
        director()->runFrames(1);
        EXPECT_EQ(runningClass(), "MiniMainmenu");
        EXPECT_EQ(countSound("play nod/sfx_button.wav"), c.buttonSounds);
        director()->reset();
    }
}

TEST_F(NodTest, APoolHandsOutItsWallsInTurn) {
    NodPool* pool = NodPool::create(3);
    // An empty pool hands out null.
    EXPECT_EQ(pool->getElements(), nullptr);
    std::vector<NodTargets*> walls;
    for (int i = 0; i < 3; ++i) {
        walls.push_back(NodTargets::create(i));
        pool->addElements(walls.back());
    }
    std::vector<NodTargets*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool->getElements());
    // The fourth request wraps round to the first wall, which leaves the next index at 1. Walls
    // are compared by pointer, so these must be the very objects that were added.
    EXPECT_EQ(got, (std::vector<NodTargets*>{walls[0], walls[1], walls[2], walls[0]}));
    EXPECT_EQ(pool->nextIndex(), 1);
}

}  // namespace

namespace {

TEST_F(NodTest, AMissingPictureFailsTheSetUpWithALineNamingIt) {
    auto* cache = tw::TextureCache::getInstance();
    // Without a manifest the pictures drawn from it (the buttons) are missing; the rest are files.
    cache->setManifestFile(std::string(TW_FIXTURES) + "/assets/no_such_manifest.json");
    // Pictures already loaded would still be found, so they are dropped. The missing reports are
    // reset as well, so that a picture reported earlier is named again.
    cache->removeAllTextures();
    cache->resetMissingReports();
    EXPECT_EQ(NodGame::scene(), nullptr);
    const bool named = std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("nod/Menu.png") != std::string::npos;
    });
    EXPECT_TRUE(named);
    cache->setManifestFile("");
    // The cache is shared with the other tests, so what it gathered under the missing manifest is
    // cleared before they load pictures.
    cache->removeAllTextures();
    cache->resetMissingReports();
}

}  // namespace
