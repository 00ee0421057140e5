/*
 * Plays the car race and its result screen through the director: a test opens a scene, places
 * cars, taps buttons, runs frames and then reads the layer, the sound history, the store and the
 * log. openRace() has to come first, since the other helpers work on the race it finds.
 * clearRoad() parks the pool, so that passOneCar() and crash() meet a car the test placed itself.
 * Tests that open a race for each case reset the director after it, while the store carries its
 * values over.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ArcadeFixture.h"
#include "arcade/CarLayerOver.h"
#include "arcade/CarLayerPlay.h"
#include "engine/base/Trace.h"
#include "engine/scene/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using tw::ui::Helper;

namespace {

// The helpers move sprites directly and then run a frame, so scoring and crashing are still done
// by the layer's own update.
class CarTest : public ArcadeTest {
protected:
    // The result is null when the running scene's first child is no CarLayerPlay, so one ASSERT_NE
    // covers the set-up.
    CarLayerPlay* openRace() {
        start(CarLayerPlay::createScene());
        race = screen<CarLayerPlay>();
        return race;
    }
    // The name must belong to a widget of the open race: centre(), and so tap(), uses the node
    // without a check.
    tw::Node* button(const char* name) { return Helper::seekWidgetByName(race, name); }

    // Every enemy out of play, so a test places exactly the cars it needs.
    void clearRoad() {
        // A hidden car does not score, and 5000 lies far above the 1320 where new pairs appear,
        // well away from the player at y 80.
        for (tw::Sprite* e : race->getEnemies()) {
            e->setVisible(false);
            e->setPosition(CarLayerPlay::laneX(0), 5000);
        }
    }
    // One visible enemy of lane `lane` just above the scoring line: the next frame takes it past.
    void passOneCar(int lane = 0) {
        // At 270 points a second a frame of 1/60 s covers 4.5 points, more than the 0.5 left above
        // the line. The same pool car serves every call, because a car that has passed is hidden
        // and can be placed anew. The default lane 0 is not the one the player starts in.
        tw::Sprite* e = race->getEnemies().front();
        e->setPosition(CarLayerPlay::laneX(lane), CarLayerPlay::kPassedY + 0.5f);
        e->setVisible(true);
        director()->runFrames(1);
    }
    // Puts one enemy exactly on the player's car, so the next frame finds the overlap. Clearing
    // the road first leaves a single possible cause.
    void crash() {
        clearRoad();
        tw::Sprite* e = race->getEnemies().front();
        e->setPosition(race->getCar()->getPosition());
        e->setVisible(true);
        director()->runFrames(1);
    }

    // Borrowed from the running scene, not owned: after a reset it must be set again through
    // openRace() before use.
    CarLayerPlay* race = nullptr;
};

TEST_F(CarTest, StartsInTheMiddleLaneWithTheFirstPairAndTheMusic) {
    // The best goes into the store before the race opens, because the label takes it up during the
    // set-up.
    tw::KeyValueStore::getInstance()->setIntegerForKey(kBestCarKey, 12);
    ASSERT_NE(openRace(), nullptr);
    EXPECT_EQ(race->getLane(), 1);
    EXPECT_EQ(race->getCar()->getPosition(), (tw::Vec2{660, 80}));
    EXPECT_EQ(race->getScoreLabel()->getString(), "Score : 0");
    EXPECT_EQ(race->getBestLabel()->getString(), "Best: 12");
    EXPECT_EQ(countSound("music play Car/back.wav loop"), 1);
    // The opening pair took two pool places, so the next spawn starts at 2.
    EXPECT_EQ(race->getPoolIndex(), 2);
    int shown = 0;
    for (tw::Sprite* e : race->getEnemies()) shown += e->isVisible();
    EXPECT_EQ(shown, 2);
}

TEST_F(CarTest, EachPairLeavesOneLaneFreeAndTheSameSecondRepeatsIt) {
    struct Case {
        int64_t second;
    };
    // The clock stays put between the two rounds of a case, so the same lanes twice mean that the
    // choice depends on the second and not on how many pairs came before.
    const std::vector<Case> cases = {{1}, {2}, {3}, {1000}, {1700000000}};
    ASSERT_NE(openRace(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        tw::Clock::setFixedSeconds(c.second);
        std::vector<float> first;
        for (int round = 0; round < 2; ++round) {
            // Read before the call, since randomCar() moves the index on by two.
            const int at = race->getPoolIndex();
            race->randomCar();
            tw::Sprite* a = race->getEnemies()[static_cast<size_t>(at)];
            tw::Sprite* b = race->getEnemies()[static_cast<size_t>((at + 1) % CarLayerPlay::kPoolSize)];
            EXPECT_TRUE(a->isVisible() && b->isVisible());
            EXPECT_EQ(a->getPositionY(), 1320);
            EXPECT_EQ(b->getPositionY(), 1320);
            // Turns x back into a lane: 540, 660 and 780 give 0, 1 and 2. The second car stands
            // one lane further with wrap-around, so a first car in lane 2 has its partner in lane
            // 0 and lane 1 stays free.
            const int la = static_cast<int>((a->getPositionX() - 540) / 120);
            const int lb = static_cast<int>((b->getPositionX() - 540) / 120);
            EXPECT_EQ(lb, (la + 1) % 3);
            if (round == 0) first = {a->getPositionX(), b->getPositionX()};
            else EXPECT_EQ(first, (std::vector<float>{a->getPositionX(), b->getPositionX()}));
        }
    }
    // Two cars a spawn: the pool index went round 2 x 2 x 5 = 20 places past its start of 2.
    EXPECT_EQ(race->getPoolIndex(), 2);
}

TEST_F(CarTest, ANewPairComesAfter520PointsOfRoad) {
    ASSERT_NE(openRace(), nullptr);
    const int before = race->getPoolIndex();
    // At 270 points a second this covers 500 points, short of 520; the next step makes it 540. The
    // distance starts over at the spawn, and the bound of 30 leaves room for the 20 or so points
    // past the mark and for whole frames.
    director()->advance(500.0 / 270.0);
    EXPECT_EQ(race->getPoolIndex(), before);
    director()->advance(40.0 / 270.0);
    EXPECT_EQ(race->getPoolIndex(), (before + 2) % CarLayerPlay::kPoolSize);
    EXPECT_LT(race->getDistance(), 30.0f);
}

TEST_F(CarTest, LaneButtonsMoveOneLaneAndClampAtTheEdges) {
    struct Case {
        std::vector<const char*> presses;
        int lane;
    };
    // The race starts in lane 1. Left then right must end there again: a tap that counted both its
    // press and its release would end in lane 2. The triple presses run into the edges.
    const std::vector<Case> cases = {
        {{"left"}, 0},
        {{"left", "left", "left"}, 0},
        {{"right", "right", "right"}, 2},
        {{"left", "right"}, 1},
        {{"right", "left", "left"}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(openRace(), nullptr);
        clearRoad();
        std::string trace;
        for (const char* p : c.presses) trace += std::string(p) + " ";
        SCOPED_TRACE(trace);
        for (const char* p : c.presses) tap(button(p));
        EXPECT_EQ(race->getLane(), c.lane);
        EXPECT_EQ(race->getCar()->getPosition(), (tw::Vec2{540.0f + 120.0f * c.lane, 80}));
        director()->reset();
    }
}

TEST_F(CarTest, ThePressMovesTheCarBeforeTheRelease) {
    ASSERT_NE(openRace(), nullptr);
    clearRoad();
    press(centre(button("right")));
    EXPECT_EQ(race->getLane(), 2);
    release(centre(button("right")));
    EXPECT_EQ(race->getLane(), 2);
}

TEST_F(CarTest, AcceleratorAddsWhileHeldAndKeepsItWhenReleasedOutside) {
    struct Case {
        const char* name;
        bool slideOff;
        float after;
    };
    // Holding adds 200 to the 270. A release on the button takes them off again, one outside
    // leaves 470.
    const std::vector<Case> cases = {
        {"released on the button", false, 270},
        {"released outside", true, 470},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openRace(), nullptr);
        clearRoad();
        const tw::Vec2 at = centre(button("accelerator"));
        press(at);
        EXPECT_FLOAT_EQ(race->getSpeed(), 470);
        tw::Vec2 end = at;
        if (c.slideOff) {
            end = {640, 700};
            // The button has to see the finger leave before it lifts, so the move gets a frame of
            // its own.
            director()->queueTouch(tw::TouchPhase::Moved, 1, end);
            director()->runFrames(1);
        }
        release(end);
        EXPECT_FLOAT_EQ(race->getSpeed(), c.after);
        director()->reset();
    }
}

TEST_F(CarTest, EveryTwentyCarsSpeedTheRoadUpByATenthUpTo800) {
    struct Case {
        const char* name;
        float speed;
        int cars;
        bool boostHeld;
        float expected;  // after the cars, and after the boost's release when one was held
    };
    // Each twentieth car multiplies the speed by 1.1: 270 becomes 297 after 20 cars and 326.7
    // after 40. 780 would become 858 and stops at 800.
    const std::vector<Case> cases = {
        {"19 cars", 270, 19, false, 270},
        {"20 cars", 270, 20, false, 297},
        {"40 cars", 270, 40, false, 326.7f},
        {"capped", 780, 20, false, 800},
        {"at the cap", 800, 20, false, 800},
        // 470 x 1.1 = 517 while held; the release takes 200 off the multiplied value.
        {"boost held", 270, 20, true, 317},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openRace(), nullptr);
        clearRoad();
        race->setSpeed(c.speed);
        const tw::Vec2 accel = centre(button("accelerator"));
        if (c.boostHeld) press(accel);
        for (int i = 0; i < c.cars; ++i) {
            clearRoad();
            passOneCar();
        }
        if (c.boostHeld) release(accel);
        EXPECT_EQ(race->getScore(), c.cars);
        EXPECT_NEAR(race->getSpeed(), c.expected, 0.01f);
        EXPECT_EQ(race->getScoreLabel()->getString(), tw::formatString("Score : %i", c.cars));
        director()->reset();
    }
}

TEST_F(CarTest, ABoostHeldAtTheStepIsCappedAndItsReleaseSubtracts) {
    ASSERT_NE(openRace(), nullptr);
    race->setSpeed(780);
    press(centre(button("accelerator")));
    for (int i = 0; i < 20; ++i) {
        clearRoad();
        passOneCar();
    }
    // 980 x 1.1 is capped at 800 by the step itself; holding on leaves it there.
    EXPECT_NEAR(race->getSpeed(), 800, 0.01f);
    release(centre(button("accelerator")));
    // The release takes a flat 200 off the present speed, so 800 becomes 600 and not the 780 from
    // before the boost.
    EXPECT_NEAR(race->getSpeed(), 600, 0.01f);
}

TEST_F(CarTest, OnlyAVisibleCarScoresAndOnlyOnce) {
    struct Case {
        const char* name;
        bool visible;
        int score;
    };
    const std::vector<Case> cases = {{"shown", true, 1}, {"hidden", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openRace(), nullptr);
        clearRoad();
        tw::Sprite* e = race->getEnemies().front();
        e->setPosition(CarLayerPlay::laneX(0), CarLayerPlay::kPassedY + 0.5f);
        e->setVisible(c.visible);
        // The first frame scores; the others would show a car counted again below the line. 30
        // frames cover about 135 points of road, too few for a new pair.
        director()->runFrames(30);
        EXPECT_EQ(race->getScore(), c.score);
        EXPECT_FALSE(e->isVisible());
        director()->reset();
    }
}

TEST_F(CarTest, OnlyACarInTheSameLaneCrashes) {
    struct Case {
        int enemyLane;
        int playerLane;
        bool crash;
    };
    const std::vector<Case> cases = {
        {1, 1, true}, {0, 0, true}, {2, 2, true}, {0, 1, false}, {2, 1, false}, {1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::formatString("enemy %d player %d", c.enemyLane, c.playerLane));
        ASSERT_NE(openRace(), nullptr);
        clearRoad();
        // From lane 1, lane 2 takes one tap on the right and lane 0 one on the left; for lane 1
        // neither loop runs.
        for (int i = 0; i < c.playerLane - 1; ++i) tap(button("right"));
        for (int i = c.playerLane; i < 1; ++i) tap(button("left"));
        ASSERT_EQ(race->getLane(), c.playerLane);
        // Cleared after the taps, so the counts below cover the crash frame alone.
        tw::AudioEngine::clearHistory();
        tw::Sprite* e = race->getEnemies().front();
        // Wide cars in the next lane reach over the lane line: only the lane itself counts.
        e->setScaleX(3);
        // At y 100 the enemy overlaps the player's car at y 80 in height, which leaves the lane to
        // decide.
        e->setPosition(CarLayerPlay::laneX(c.enemyLane), 100);
        e->setVisible(true);
        director()->runFrames(1);
        EXPECT_EQ(race->isDying(), c.crash);
        EXPECT_EQ(countSound("play Car/effectover.wav"), c.crash ? 1 : 0);
        EXPECT_EQ(countSound("music stop"), c.crash ? 1 : 0);
        director()->reset();
    }
}

TEST_F(CarTest, TheCrashFlashesMovesInTheResultAndBlocksASecondCrash) {
    ASSERT_NE(openRace(), nullptr);
    passOneCar();
    passOneCar();
    tw::AudioEngine::clearHistory();
    crash();
    EXPECT_TRUE(race->isDying());
    EXPECT_EQ(race->getCrashFrames().size(), 2u);
    EXPECT_EQ(race->getCar()->getNumberOfRunningActions(), 1u);
    // Still racing under the transition: the same car overlapping again is no second crash.
    director()->runFrames(1);
    EXPECT_EQ(countSound("play Car/effectover.wav"), 1);
    EXPECT_NE(dynamic_cast<tw::TransitionMoveInT*>(director()->getRunningScene()), nullptr);
    // Long enough for the move-in to finish; until then the running scene is the transition
    // itself.
    director()->advance(1.1);
    EXPECT_EQ(runningClass(), "CarLayerOver");
    // This score is a variable from outside the fixture. It still holds the two passed cars after
    // the change of scene, and the label must show the same number.
    EXPECT_EQ(score, 2);
    auto* over = screen<CarLayerOver>();
    ASSERT_NE(over, nullptr);
    auto* label = dynamic_cast<tw::Label*>(over->getChildByName("score"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "SCORE: 2");
}

TEST_F(CarTest, TheBestIsRaisedAndFlushedOnlyByAHigherScore) {
    struct Case {
        int stored;
        int cars;
        int best;
        bool flushed;
    };
    // Only a higher score is written: 3 over 0 is, 5 on a stored 5 and 0 on a stored 0 are not.
    const std::vector<Case> cases = {{0, 3, 3, true}, {5, 5, 5, false}, {7, 3, 7, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::formatString("stored %d, scored %d", c.stored, c.cars));
        tw::KeyValueStore::getInstance()->setIntegerForKey(kBestCarKey, c.stored);
        ASSERT_NE(openRace(), nullptr);
        for (int i = 0; i < c.cars; ++i) {
            clearRoad();
            passOneCar();
        }
        std::vector<std::string> storeEvents;
        // Set just before the crash, so store events of the set-up are not collected. The sink
        // refers to the local storeEvents and must be taken off before the loop body ends.
        tw::Trace::setSink([&](const std::string& kind, const std::string& details) {
            if (kind == "store") storeEvents.push_back(details);
        });
        crash();
        tw::Trace::setSink(nullptr);
        EXPECT_EQ(tw::KeyValueStore::getInstance()->getIntegerForKey(kBestCarKey, -1), c.best);
        const bool flushed = std::find(storeEvents.begin(), storeEvents.end(), "flush") != storeEvents.end();
        EXPECT_EQ(flushed, c.flushed);
        director()->reset();
    }
}

// The result sits on the race's own card under its title, with the stored best under the score.
TEST_F(CarTest, TheResultCardShowsItsTitleTheScoreAndTheBest) {
    struct Case {
        int stored;  // -1: never written
        const char* best;
    };
    for (const Case& c : std::vector<Case>{{-1, "Best: 0"}, {12, "Best: 12"}, {12345, "Best: 12345"}}) {
        SCOPED_TRACE(c.best);
        // The store carries values over between cases, so a case with -1 needs the key removed
        // wherever it stands in the list.
        tw::KeyValueStore::getInstance()->deleteValueForKey(kBestCarKey);
        if (c.stored >= 0) tw::KeyValueStore::getInstance()->setIntegerForKey(kBestCarKey, c.stored);
        start(CarLayerOver::createScene(9));
        auto* over = screen<CarLayerOver>();
        ASSERT_NE(over, nullptr);
        auto* panel = dynamic_cast<tw::Sprite*>(over->getChildByName("panel"));
        auto* title = dynamic_cast<tw::Sprite*>(over->getChildByName("title"));
        auto* best = dynamic_cast<tw::Label*>(over->getChildByName("best"));
        auto* score = dynamic_cast<tw::Label*>(over->getChildByName("score"));
        ASSERT_TRUE(panel && title && best && score);
        EXPECT_EQ(panel->getPictureName(), "Car/over_panel.png");
        EXPECT_EQ(title->getPictureName(), "Car/over_title.png");
        EXPECT_EQ(score->getString(), "SCORE: 9");
        EXPECT_EQ(best->getString(), c.best);
        const tw::Rect card = panel->getBoundingBox();
        // The card and the labels are children of the same layer, so its box and their positions
        // share one coordinate space.
        EXPECT_TRUE(card.containsPoint(score->getPosition()));
        EXPECT_TRUE(card.containsPoint(best->getPosition()));
        EXPECT_GT(title->getPosition().y, score->getPosition().y);
        director()->reset();
    }
}

TEST_F(CarTest, TheResultScreenReplaysOrGoesBackToTheArcade) {
    struct Case {
        const char* item;
        const char* opens;
    };
    const std::vector<Case> cases = {{"replay", "CarLayerPlay"}, {"menu", "MiniMainmenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        start(CarLayerOver::createScene(9));
        auto* over = screen<CarLayerOver>();
        ASSERT_NE(over, nullptr);
        tw::Node* item = nullptr;
        // The items are children of a Menu and not of the layer, so the search goes one level
        // down.
        for (tw::Node* child : over->getChildren())
            if (auto* menu = dynamic_cast<tw::Menu*>(child)) item = menu->getChildByName(c.item);
        ASSERT_NE(item, nullptr);
        tap(item);
        director()->runFrames(1);
        EXPECT_EQ(runningClass(), c.opens);
        director()->reset();
    }
}

TEST_F(CarTest, RoadStripesSlideDownAndWrapToTheTop) {
    ASSERT_NE(openRace(), nullptr);
    // Off the schedule, so that from here on only the direct call with 0.2 s moves the stripes.
    race->unschedule("runRoad");
    race->runRoad(0.2f);
    std::vector<float> ys;
    // x 420 picks one column of stripes. Sorting makes the check independent of which stripe
    // wrapped: four stand 200 apart up to 660, the wrapped one at 900.
    for (tw::Sprite* s : race->getStripes())
        if (s->getPositionX() == 420) ys.push_back(s->getPositionY());
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<float>{60, 260, 460, 660, 900}));
}

TEST_F(CarTest, AMissingPictureFailsTheSetUpWithOneLineNamingIt) {
    auto* cache = tw::TextureCache::getInstance();
    // Without a manifest the pictures drawn from it (the buttons) are missing; the rest are files.
    cache->setManifestFile(std::string(TW_FIXTURES) + "/assets/no_such_manifest.json");
    // Pictures loaded by earlier tests would otherwise come from the cache and hide the missing
    // manifest.
    cache->removeAllTextures();
    cache->resetMissingReports();
    EXPECT_EQ(CarLayerPlay::createScene(), nullptr);
    const bool named = std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("Car/bt-left.png") != std::string::npos;
    });
    // EXPECT and not ASSERT: a failed ASSERT would leave the test before the lines below restore
    // the shared cache, and later tests would run without their pictures.
    EXPECT_TRUE(named);
    cache->setManifestFile("");
    cache->removeAllTextures();
    cache->resetMissingReports();
}

}  // namespace
