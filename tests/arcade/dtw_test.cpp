/*
 * Plays the tile game through taps, direct calls and stepped frames, and checks its tiles, labels,
 * menus, notes and stored best. A game goes from waiting to running to over: openGame() deals the
 * tiles, pressStart() sets them moving, and a tap on empty road or the loss of an untapped tile
 * ends it. The tune and the ad at the end hang on random draws, so the tests concerned with them
 * seed std::rand just before the game draws. Settings and stored scores are written before
 * openGame().
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArcadeFixture.h"
#include "app/Common.h"
#include "arcade/DTWScene.h"
#include "arcade/MiniSoundGame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

// Design size in points; tile positions are checked as fractions of it.
constexpr float W = 1280, H = 800;
// One jump of the row: 0.0313 x 1280 = 40.064 points. Neighbouring tiles lie 0.2504 x W apart,
// which is eight jumps.
constexpr float kStep = 0.0313f * W;

// pressStart() and dimAll() work on `game` and need openGame() first. seedForTune() is the
// opposite case: it has to run before openGame(), while the tune is still to be drawn.
class DtwTest : public ArcadeTest {
protected:
    DTWScene* openGame() {
        start(DTWScene::createScene());
        game = screen<DTWScene>();
        return game;
    }
    // Takes the menu's first child, so the menu must not be empty.
    tw::Node* item(tw::Menu* menu) { return menu->getChildren().front(); }
    // ASSERT_TRUE needs a function returning void. When it fails it leaves only this helper, and
    // the calling test goes on.
    void pressStart() {
        tap(item(game->getStartMenu()));
        ASSERT_TRUE(game->isPlaying());
    }
    // Dims every live tile, so no tile can end the game by leaving untapped.
    void dimAll() {
        for (tw::Sprite* t : game->getLiveTiles()) t->setOpacity(DTWScene::kTapped);
    }
    // Goes by the bounding box, so the result is the centre whatever the sprite's anchor point is.
    // Ask for it again before each tap, since the tiles move between frames.
    static tw::Vec2 middle(tw::Sprite* s) { const tw::Rect r = s->getBoundingBox();
        return {r.midX(), r.midY()}; }
    // The seed that makes the next game choose `tune`.
    static void seedForTune(int tune) {
        // Tries seeds from 1 upwards until the first draw has the right parity, then seeds again
        // because the trial used that draw up. `tune` must be 0 or 1, or the loop never ends, and
        // nothing else may call std::rand before the game makes its choice.
        for (unsigned s = 1;; ++s) {
            std::srand(s);
            if (std::rand() % 2 == tune) {
                std::srand(s);
                return;
            }
        }
    }

    // Not owned here. After a director reset it has to be set again by openGame() before use.
    DTWScene* game = nullptr;
};

// The first tile lies at x = 0.6244 x 1280 = 799.2 and the others follow 320.5 points apart to the
// left, so the fourth and fifth start at negative x, -162.3 and -482.8.
TEST_F(DtwTest, WaitsWithFiveTilesInLanesUntilStartIsPressed) {
    tw::KeyValueStore::getInstance()->setIntegerForKey(kBestDtwKey, 7);
    ASSERT_NE(openGame(), nullptr);
    ASSERT_EQ(game->getLiveTiles().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        tw::Sprite* t = game->getLiveTiles()[i];
        EXPECT_NEAR(t->getPositionX(), W * (0.6244f - 0.2504f * static_cast<float>(i)), 0.01f);
        // The lanes lie at y = 100, 300, 500 and 700, the odd eighths of the height. Eighths are
        // exact in a float, so == will do here.
        const float lane = t->getPositionY() / H;
        EXPECT_TRUE(lane == 0.875f || lane == 0.625f || lane == 0.375f || lane == 0.125f) << lane;
        EXPECT_TRUE(t->isVisible());
    }
    EXPECT_TRUE(game->getStartMenu()->isVisible());
    EXPECT_FALSE(game->getReplayMenu()->isVisible());
    EXPECT_FALSE(game->getBackMenu()->isVisible());
    EXPECT_FALSE(game->getScoreLabel()->isVisible());
    EXPECT_FALSE(game->getBestLabel()->isVisible());
    EXPECT_EQ(game->getBestLabel()->getString(), "Best: 7");
    EXPECT_EQ(game->getRunningLabel()->getString(), "0");

    const float x0 = game->getLiveTiles().front()->getPositionX();
    // Two seconds would be many jumps at the starting interval of 0.1, so an unchanged x shows
    // that the row waits for the start button.
    director()->advance(2);
    EXPECT_EQ(game->getLiveTiles().front()->getPositionX(), x0);
    // A tap while waiting neither scores nor ends anything.
    tap(middle(game->getLiveTiles().front()));
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_FALSE(game->getReplayMenu()->isVisible());

    pressStart();
    EXPECT_FALSE(game->getStartMenu()->isVisible());
    director()->runFrames(1);
    // The row moves in whole jumps, and exactly one has happened by now.
    EXPECT_NEAR(game->getLiveTiles().front()->getPositionX(), x0 + kStep, 0.01f);
}

TEST_F(DtwTest, TheMenusAreTurnedAQuarterAndPlacedForThePortraitLayout) {
    ASSERT_NE(openGame(), nullptr);
    struct Case {
        tw::Menu* menu;
        tw::Vec2 onScreen;
    };
    const std::vector<Case> cases = {
        {game->getStartMenu(), {1120, 400}}, {game->getReplayMenu(), {640, 400}}, {game->getBackMenu(), {880, 400}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.menu->getRotation(), -90);
        // Measured on the item in world coordinates, because the menu's rotation also acts on any
        // offset the item has inside it.
        const tw::Vec2 at = centre(item(c.menu));
        EXPECT_NEAR(at.x, c.onScreen.x, 0.5f);
        EXPECT_NEAR(at.y, c.onScreen.y, 0.5f);
    }
}

// Each new multiple of five takes the interval times 0.9: 0.1, 0.09, 0.081, 0.0729. Eleven of them
// give 0.0313811; the twelfth would give 0.0282 and is held at 0.03.
TEST_F(DtwTest, EachMultipleOfFiveShortensTheStepOnceDownTo003) {
    struct Case {
        int multiples;
        float interval;
    };
    const std::vector<Case> cases = {{0, 0.1f}, {1, 0.09f}, {2, 0.081f}, {3, 0.0729f}, {11, 0.0313811f}, {12, 0.03f},
                                     {20, 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiples);
        ASSERT_NE(openGame(), nullptr);
        pressStart();
        for (int k = 1; k <= c.multiples; ++k) {
            // Needed again for every multiple, because recycling brings in untapped tiles and
            // losing one of those would end the game.
            dimAll();
            game->setScore(5 * k);
            // Held for several frames, the same multiple counts once.
            director()->runFrames(3);
            // Moving off the multiple, from 5 to 6 for instance, is what lets the next one count.
            game->setScore(5 * k + 1);
            director()->runFrames(1);
        }
        ASSERT_TRUE(game->isPlaying());
        EXPECT_NEAR(game->getInterval(), c.interval, 1e-5f);
        director()->reset();
    }
}

TEST_F(DtwTest, AnUntappedTilePastTheEdgeEndsTheGameAndATappedOneIsRecycled) {
    struct Case {
        const char* name;
        bool tapped;
        bool over;
    };
    const std::vector<Case> cases = {{"untapped", false, true}, {"tapped", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openGame(), nullptr);
        pressStart();
        tw::Sprite* front = game->getLiveTiles().front();
        if (c.tapped) front->setOpacity(DTWScene::kTapped);
        // Half a step before the line where an untapped tile is lost.
        front->setPositionX(1.1252f * W - kStep / 2);
        director()->runFrames(7);
        EXPECT_EQ(game->isPlaying(), !c.over);
        EXPECT_EQ(game->getReplayMenu()->isVisible(), c.over);
        if (c.over) {
            EXPECT_TRUE(game->getLiveTiles().empty());
            // The end of a game empties the live list but keeps the pool: its tiles are hidden and
            // get their untapped opacity back, ready for the next deal.
            for (tw::Sprite* t : game->getPool()) {
                EXPECT_FALSE(t->isVisible());
                EXPECT_EQ(t->getOpacity(), DTWScene::kUntapped);
            }
        } else {
            // Four more steps take it past the recycling line.
            for (int i = 0; i < 60 && game->getLiveTiles().front() == front; ++i) director()->runFrames(1);
            // The loop above stops in the very frame that recycles `front`, so the fresh tile is
            // still at x = 0, before its first jump.
            EXPECT_FALSE(front->isVisible());
            ASSERT_EQ(game->getLiveTiles().size(), 5u);
            tw::Sprite* fresh = game->getLiveTiles().back();
            // The opening deal took pool entries 0 to 4, so the sixth entry comes next.
            EXPECT_EQ(fresh, game->getPool()[5]);
            EXPECT_EQ(game->getNextPool(), 6);
            EXPECT_EQ(fresh->getOpacity(), DTWScene::kUntapped);
            EXPECT_NEAR(fresh->getPositionX(), 0, 0.01f);
            EXPECT_TRUE(fresh->isVisible());
        }
        director()->reset();
    }
}

// A tapped tile stays on the road, only dimmed. Tapping it again is a mistake just like tapping
// empty road: the game ends and the score is kept.
TEST_F(DtwTest, TapsScoreOnlyOnUntappedTiles) {
    struct Case {
        const char* name;
        int tapsOnFront;   // taps on the front tile
        bool tapGap;       // then one tap on empty road
        int score;
        bool over;
    };
    const std::vector<Case> cases = {
        {"one tap", 1, false, 1, false},
        {"tapped twice", 2, false, 1, true},
        {"tap between tiles", 0, true, 0, true},
        {"tile then gap", 1, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openGame(), nullptr);
        pressStart();
        tw::AudioEngine::clearHistory();
        tw::Sprite* front = game->getLiveTiles().front();
        for (int i = 0; i < c.tapsOnFront; ++i) tap(middle(front));
        if (c.tapGap) {
            // The same lane half way between the first two tiles.
            tw::Sprite* second = game->getLiveTiles()[1];
            // The tiles are 320.5 points apart along x, so this point is about 160 from both
            // middles and misses the second tile even when it shares the lane.
            tap(tw::Vec2{(middle(front).x + middle(second).x) / 2, middle(front).y});
        }
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(game->isPlaying(), !c.over);
        if (!c.over) {
            EXPECT_EQ(front->getOpacity(), DTWScene::kTapped);
            EXPECT_EQ(game->getRunningLabel()->getString(), "1");
            // One scoring tap plays one note; the sounds up to the start button were cleared
            // above.
            EXPECT_EQ(tw::AudioEngine::history().size(), 1u);
        } else {
            EXPECT_TRUE(game->getReplayMenu()->isVisible());
            EXPECT_TRUE(game->getBackMenu()->isVisible());
            EXPECT_FALSE(game->getRunningLabel()->isVisible());
            EXPECT_EQ(game->getScoreLabel()->getString(), tw::formatString("Score: %d", c.score));
            EXPECT_TRUE(game->getScoreLabel()->isVisible());
        }
        director()->reset();
    }
}

TEST_F(DtwTest, TwoFingersLandingTogetherEndTheGameOnce) {
    ASSERT_NE(openGame(), nullptr);
    pressStart();
    kit::clearRecord();
    // Both on empty road: the first ends the game, the second must not end it again.
    for (unsigned s = 1;; ++s) {
        std::srand(s);
        // The test counts endings by the ad, and takes a draw of 59 or less as one that shows it.
        // Having found a seed that gives such a draw, it seeds again so that the game draws the
        // same number.
        if (Common::getInstance()->GMrandom(0, 100) <= 59) {
            std::srand(s);
            break;
        }
    }
    tw::Touch a{1, {5, 400}, {5, 400}, {5, 400}};
    tw::Touch b{2, {6, 400}, {6, 400}, {6, 400}};
    // Both touches go in with one call, because press() would run a frame between them. y = 400
    // lies half way between the lanes at 300 and 500.
    game->onTouchesBegan({&a, &b});
    EXPECT_FALSE(game->isPlaying());
    EXPECT_EQ(countKit("admob.show gameover"), 1);
}

TEST_F(DtwTest, TunesPlayInOrderAndRestartWithAFreshChoice) {
    struct Case {
        int tune;
        int length;
        const char* firstNotes;
    };
    const std::vector<Case> cases = {{0, 34, "HIJHHIJHJK"}, {1, 46, "JJJJJJJLHI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tune);
        // Has to come before openGame(), which draws the tune during set-up.
        seedForTune(c.tune);
        ASSERT_NE(openGame(), nullptr);
        ASSERT_EQ(game->getTune(), c.tune);
        tw::AudioEngine::clearHistory();
        // Calling playMusic() directly spares tapping dozens of tiles. Each call plays one note
        // and moves the note index on by one.
        for (int i = 0; i < c.length; ++i) game->playMusic();
        // Collects the one letter that follows "play DTW/sound" in each history line, so a tune
        // can be compared as a string.
        std::string notes;
        for (const std::string& line : tw::AudioEngine::history())
            notes += line.substr(std::string("play DTW/sound").size(), 1);
        EXPECT_EQ(notes.substr(0, 10), c.firstNotes);
        EXPECT_EQ(notes.size(), static_cast<size_t>(c.length));
        EXPECT_EQ(game->getNoteIndex(), c.length);

        // The next tap starts note 1 of a tune drawn afresh.
        std::srand(11);
        // Looks ahead at the draw, then seeds with 11 again so that playMusic() gets the same
        // value. Notes count from 1, and the fresh choice may fall on the tune that has just
        // ended.
        const int drawn = std::rand() % 2;
        std::srand(11);
        tw::AudioEngine::clearHistory();
        game->playMusic();
        EXPECT_EQ(game->getNoteIndex(), 1);
        EXPECT_EQ(game->getTune(), drawn);
        const std::vector<std::string> played = {std::string("play ") + DTWScene::noteFile(drawn, 1)};
        EXPECT_EQ(tw::AudioEngine::history(), played);
        director()->reset();
    }
}

// The setting silences the note but leaves the game alone: the tap still scores.
TEST_F(DtwTest, NotesAreSilentWhileTheArcadeSoundIsOff) {
    tw::KeyValueStore::getInstance()->setBoolForKey(kMiniSoundKey, false);
    ASSERT_NE(openGame(), nullptr);
    pressStart();
    tw::AudioEngine::clearHistory();
    tap(middle(game->getLiveTiles().front()));
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_TRUE(tw::AudioEngine::history().empty());
}

TEST_F(DtwTest, TheBestIsRaisedOnlyByAHigherScore) {
    struct Case {
        int stored;
        int taps;
        int best;
        const char* label;
    };
    const std::vector<Case> cases = {
        {0, 2, 2, "Best: 2"}, {2, 2, 2, "Best: 2"}, {5, 1, 5, "Best: 5"}, {0, 0, 0, "Best: 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::formatString("stored %d, taps %d", c.stored, c.taps));
        tw::KeyValueStore::getInstance()->setIntegerForKey(kBestDtwKey, c.stored);
        ASSERT_NE(openGame(), nullptr);
        pressStart();
        // A different tile for each tap, since a second tap on a dimmed one would end the game.
        // Only the first three tiles are dealt at positive x, so a new table row should not ask
        // for more taps than that.
        for (int i = 0; i < c.taps; ++i) tap(middle(game->getLiveTiles()[static_cast<size_t>(i)]));
        tap(tw::Vec2{5, 400});  // between two lanes: empty road ends it
        ASSERT_FALSE(game->isPlaying());
        EXPECT_EQ(tw::KeyValueStore::getInstance()->getIntegerForKey(kBestDtwKey, -1), c.best);
        EXPECT_EQ(game->getBestLabel()->getString(), c.label);
        EXPECT_TRUE(game->getBestLabel()->isVisible());
        director()->reset();
    }
}

TEST_F(DtwTest, ReplayDealsANewRowAndBackLeavesForTheArcade) {
    ASSERT_NE(openGame(), nullptr);
    const size_t children = game->getChildren().size();
    pressStart();
    tap(middle(game->getLiveTiles().front()));
    tap(tw::Vec2{5, 400});
    ASSERT_FALSE(game->isPlaying());

    // Replay goes back to the waiting state with the opening score, interval and pool index, so
    // the start button has to be pressed once more before tiles move.
    tap(item(game->getReplayMenu()));
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getLiveTiles().size(), 5u);
    EXPECT_EQ(game->getNextPool(), 5);
    EXPECT_FLOAT_EQ(game->getInterval(), 0.1f);
    EXPECT_TRUE(game->getStartMenu()->isVisible());
    EXPECT_FALSE(game->getReplayMenu()->isVisible());
    EXPECT_EQ(game->getRunningLabel()->getString(), "0");
    EXPECT_TRUE(game->getRunningLabel()->isVisible());
    // The tiles are the pooled ones: nothing was created by playing.
    EXPECT_EQ(game->getChildren().size(), children);

    pressStart();
    tap(tw::Vec2{5, 400});
    // The back button is hidden while a game waits to start, so the test ends a second game to get
    // at it.
    tap(item(game->getBackMenu()));
    director()->runFrames(1);
    EXPECT_EQ(runningClass(), "MiniMainmenu");
}

}  // namespace

namespace {

// Unnamed namespaces in one source file are the same namespace, so DtwTest can be used here. The
// log line must name both the group of tiles and the picture's file.
TEST_F(DtwTest, AMissingPictureFailsTheSetUpWithALineNamingIt) {
    auto* cache = tw::TextureCache::getInstance();
    // Without a manifest the pictures drawn from it (the buttons) are missing; the rest are files.
    cache->setManifestFile(std::string(TW_FIXTURES) + "/assets/no_such_manifest.json");
    // Pictures loaded by earlier tests would otherwise still be found and set-up would not fail.
    cache->removeAllTextures();
    cache->resetMissingReports();
    EXPECT_EQ(DTWScene::createScene(), nullptr);
    const bool named = std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("dark tiles") != std::string::npos && l.find("DTW/Letgo.png") != std::string::npos;
    });
    EXPECT_TRUE(named);
    // TearDown() leaves the texture cache as it is, so the test restores it. The EXPECTs above do
    // not stop the test, so this runs even after a failed check.
    cache->setManifestFile("");
    cache->removeAllTextures();
    cache->resetMissingReports();
}

}  // namespace
