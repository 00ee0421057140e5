/*
 * Plays three water jug puzzles through simulated touches and checks the volumes, the jugs' places
 * and looks, the win and the stored result. A test opens a scene, feeds it drags written as pairs
 * of piece indexes, lets the director's clock run and reads the pots back through getPots(). Drags
 * and expected volumes both rest on the order of that list, which also holds pieces that are no
 * jugs. A scene refuses input while a jug is being animated, so the waits between drags are part
 * of each scenario.
 */
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "block/h2o/H2O_ext1_Scene.h"
#include "block/h2o/H2O_ext2_Scene.h"
#include "block/h2o/H2O_nor_Sence.h"

namespace {

// Counted as the sign that a pour, fill, emptying or cut took place; refused drops leave the count
// unchanged.
constexpr const char* kJump = "sounds/_jump.wav";

// A drag of piece `from` until its middle lies on piece `to`'s middle; to = -1 drops it on
// the empty floor in the middle of the screen.
struct Drag {
    // Indexes into getPots(), special pieces included: in the fountain puzzle {2, 0} carries the
    // 17-jug to the fountain.
    int from, to;
};

class JugTest : public BlockTest {
protected:
    // T may also be a scene subclass written for one test, such as CrowdedJugs.
    template <class T>
    T* open(int index, const char* name) {
        return run(tw::createNode<T>(), index, name, LevelMedium);
    }
    // Taken from the bounding box, so it does not depend on where the position lies within the
    // piece. The result serves as a touch point without any conversion to screen space.
    static tw::Vec2 middle(const H2O_nor_Pot* p) {
        const tw::Rect b = p->getBoundingBox();
        return {b.midX(), b.midY()};
    }
    // `dx` lets go that far right of the target's middle.
    static void drag(H2O_nor_Sence* g, Drag d, float dx = 0) {
        H2O_nor_Pot* from = g->getPots()[d.from];
        const tw::Vec2 start = middle(from);
        // The piece is gripped at its middle, so the finger's end point is also where that middle
        // lands. Both ends are worked out before the first touch, while the pieces are still at
        // rest.
        const tw::Vec2 end = (d.to < 0 ? tw::Vec2{640, 520} : middle(g->getPots()[d.to])) + tw::Vec2{dx, 0};
        // Each touch event gets a frame of its own, so the scene handles grip, move and release
        // one after another.
        director()->queueTouch(tw::TouchPhase::Began, 1, start);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, (start + end) * 0.5f);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, end);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, end);
        director()->runFrames(1);
    }
    static void play(H2O_nor_Sence* g, const std::vector<Drag>& drags) {
        for (Drag d : drags) {
            drag(g, d);
            // Long enough for the longest trip, a fill at the fountain, to finish. With a shorter
            // wait the next drag could be refused because touches are still off.
            director()->advance(1.4);
        }
    }
    // One entry per piece in getPots() order; the fountain, the drain and the cutter show up as 0.
    static std::vector<int> volumes(H2O_nor_Sence* g) {
        std::vector<int> v;
        for (H2O_nor_Pot* p : g->getPots()) v.push_back(p->getVolume());
        return v;
    }
};

TEST_F(JugTest, PouringFillsTheTargetOrEmptiesTheJugAndOtherDropsReturn) {
    // A pour moves the smaller of what the source holds and what the target has room for. With
    // capacities 24, 13, 11 and 5, the second case goes 24,0,0,0 to 11,13,0,0, then 11,8,0,5, then
    // 16,8,0,0.
    struct Case {
        const char* what;
        std::vector<Drag> drags;
        std::vector<int> volumes;
        int pours;
    } cases[] = {
        {"24 into 13 fills it", {{0, 1}}, {11, 13, 0, 0}, 1},
        {"13 into 24 empties it", {{0, 1}, {1, 3}, {3, 0}}, {16, 8, 0, 0}, 3},
        {"into a full jug", {{0, 1}, {0, 1}}, {11, 13, 0, 0}, 1},
        {"from an empty jug", {{2, 0}}, {24, 0, 0, 0}, 0},
        {"onto the empty floor", {{0, -1}}, {24, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        // Pours are counted per case, so sounds from the case before must not remain.
        tw::AudioEngine::clearHistory();
        auto* g = open<H2O_nor_Sence>(13, "DongNuoc");
        ASSERT_NE(g, nullptr);
        play(g, c.drags);
        EXPECT_EQ(volumes(g), c.volumes);
        EXPECT_EQ(plays(kJump), c.pours);
        for (H2O_nor_Pot* p : g->getPots()) {
            EXPECT_EQ(p->getPosition(), p->getDefaultPos()) << "every jug back in its place";
            EXPECT_EQ(p->getRotation(), 0);
            EXPECT_EQ(p->getTfVolume()->getString(), std::to_string(p->getVolume()) + " / " + std::to_string(p->getDefaultVolume()));
            // The water's height follows the filled share: 11 in the 24-jug gives 11/24 of
            // getWaterScale(). The casts keep the division from being cut to 0.
            EXPECT_FLOAT_EQ(p->getWater()->getScaleY(),
                            static_cast<float>(p->getVolume()) / static_cast<float>(p->getDefaultVolume()) * p->getWaterScale());
        }
        EXPECT_EQ(g->getDragged(), nullptr);
        EXPECT_TRUE(g->isTouchEnabled());
        EXPECT_FALSE(g->hasEnded());
    }
}

TEST_F(JugTest, EachPuzzleIsWonByItsSolutionAQuarterSecondAfterTheLastPour) {
    // The first solution runs 13,0,11,0, then 8,0,11,5, then 8,5,11,0, then 8,13,3,0, then 8,8,3,5
    // and ends at 8,8,8,0.
    struct Case {
        const char* name;
        int index;
        // In the cutter puzzle the first drag halves the full 10-jug to 5 / 5. The volumes of the
        // three jugs then go 15,0,30, then 15,5,25, then 16,4,25 and end at 0,4,41.
        std::vector<Drag> solution;
        std::vector<int> volumes;
    } cases[] = {
        {"DongNuoc", 13, {{0, 2}, {0, 3}, {3, 1}, {2, 1}, {1, 3}, {3, 2}}, {8, 8, 8, 0}},
        // Pieces: fountain, drain, 17, 13, 19.
        {"VoiNuoc", 14, {{2, 0}, {2, 4}, {3, 0}, {3, 4}, {4, 1}, {3, 4}, {3, 0}, {3, 4}}, {0, 0, 0, 5, 19}},
        // Pieces: cutter, 16, 10, 44.
        {"CatBinh", 12, {{0, 2}, {2, 1}, {3, 2}, {2, 1}, {1, 3}}, {0, 0, 4, 41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        // Without this, a result stored earlier under the same name could satisfy the check on the
        // stored value.
        store()->deleteValueForKey(c.name);
        // A std::string makes the comparisons below compare text; == on two char pointers would
        // compare addresses.
        const std::string name = c.name;
        // The casts give the branches one type, as pointers to two different derived scenes have
        // no common type of their own.
        H2O_nor_Sence* g = name == "DongNuoc"  ? open<H2O_nor_Sence>(c.index, c.name)
                           : name == "VoiNuoc" ? static_cast<H2O_nor_Sence*>(open<H2O_ext1_Scene>(c.index, c.name))
                                               : static_cast<H2O_nor_Sence*>(open<H2O_ext2_Scene>(c.index, c.name));
        ASSERT_NE(g, nullptr);
        // The last drag is left out, so a win that comes too early fails here with the index of
        // the drag that caused it.
        for (size_t i = 0; i + 1 < c.solution.size(); ++i) {
            drag(g, c.solution[i]);
            director()->advance(1.4);
            ASSERT_FALSE(g->hasEnded()) << "won after drag " << i;
        }
        drag(g, c.solution.back());
        director()->advance(1.0 + 0.05);  // the pour ends
        EXPECT_FALSE(g->isTouchEnabled()) << "drags stop at the win";
        EXPECT_FALSE(g->hasEnded());
        // Brings the time since the drop to 1.35 s, past the one second of the pour plus the
        // quarter second before the end.
        director()->advance(0.3);
        EXPECT_TRUE(g->hasEnded());
        EXPECT_EQ(volumes(g), c.volumes);
        EXPECT_EQ(store()->getIntegerForKey(c.name, 0), 2);
        // Drags after the win do nothing.
        drag(g, {static_cast<int>(c.volumes.size()) - 1, -1});
        EXPECT_EQ(g->getDragged(), nullptr);
    }
}

TEST_F(JugTest, TheFountainFillsTheDrainEmptiesAndFullOrEmptyJugsComeBack) {
    // In the last case the 17-jug fills the 13-jug and keeps 4, the 13-jug is drained and takes
    // those 4, and the full 19-jug then has 9 to give, which leaves 10. The achievement comes
    // without ending the game.
    struct Case {
        const char* what;
        std::vector<Drag> drags;
        std::vector<int> volumes;
        // Fills and emptyings count here as well as pours between jugs; a drop that changes
        // nothing adds none.
        int animations;
        bool achievement;
    } cases[] = {
        {"fill from the fountain", {{2, 0}}, {0, 0, 17, 0, 0}, 1, false},
        {"a full jug on the fountain", {{2, 0}, {2, 0}}, {0, 0, 17, 0, 0}, 1, false},
        {"empty into the drain", {{2, 0}, {2, 1}}, {0, 0, 0, 0, 0}, 2, false},
        {"an empty jug on the drain", {{3, 1}}, {0, 0, 0, 0, 0}, 0, false},
        {"ten litres only earn the achievement", {{2, 0}, {2, 3}, {3, 1}, {2, 3}, {4, 0}, {4, 3}}, {0, 0, 0, 13, 10}, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        auto* g = open<H2O_ext1_Scene>(14, "VoiNuoc");
        play(g, c.drags);
        EXPECT_EQ(volumes(g), c.volumes);
        EXPECT_EQ(plays(kJump), c.animations);
        EXPECT_EQ(g->IsFinishAchievement(), c.achievement);
        EXPECT_FALSE(g->hasEnded());
    }
}

TEST_F(JugTest, AFilledJugWaitsBesideTheFountainThenReturns) {
    auto* g = open<H2O_ext1_Scene>(14, "VoiNuoc");
    H2O_nor_Pot* fountain = g->getPots()[0];
    H2O_nor_Pot* jug = g->getPots()[2];
    drag(g, {2, 0});
    EXPECT_FALSE(g->isTouchEnabled());
    drag(g, {3, 4});  // refused while the jug is away
    // By now the jug stands still with its left edge against the fountain's right edge, hence the
    // two half widths.
    director()->advance(0.55);
    EXPECT_EQ(jug->getPosition(), (tw::Vec2{fountain->getPositionX() + fountain->getContentSize().width * 0.5f +
                                                jug->getContentSize().width * 0.5f,
                                            fountain->getPositionY()}));
    director()->advance(0.8);
    EXPECT_EQ(jug->getPosition(), jug->getDefaultPos());
    EXPECT_EQ(jug->getTfVolume()->getString(), "17 / 17");
    EXPECT_EQ(g->getPots()[3]->getVolume(), 0);
    EXPECT_TRUE(g->isTouchEnabled());
}

TEST_F(JugTest, ThePouringJugTiltsTowardsItsTarget) {
    // The side counts where the jug is let go, not where it came from.
    struct Case {
        Drag drag;
        float dx;
        // Released left of the target's middle the jug turns by 130, right of it by -130, for both
        // source jugs.
        float angle;
    } cases[] = {{{0, 1}, -30, 130}, {{0, 1}, 30, -130}, {{3, 0}, 30, -130}, {{3, 0}, -30, 130}};
    for (const auto& c : cases) {
        director()->reset();
        auto* g = open<H2O_nor_Sence>(13, "DongNuoc");
        // The 5-jug starts empty and an empty jug does not pour, so it is filled first.
        if (c.drag.from == 3) play(g, {{0, 3}});
        drag(g, c.drag, c.dx);
        director()->advance(0.6);
        EXPECT_FLOAT_EQ(g->getPots()[c.drag.from]->getRotation(), c.angle);
        director()->advance(0.8);
        EXPECT_EQ(g->getPots()[c.drag.from]->getRotation(), 0);
    }
}

// The nor screen with the 11-jug moved next to the 13-jug, so that one drop can cover both.
class CrowdedJugs : public H2O_nor_Sence {
public:
    const char* className() const override { return "CrowdedJugs"; }
    // The base call has to come first because it creates the pots that are moved here.
    bool createPot() override {
        if (!H2O_nor_Sence::createPot()) return false;
        pots[2]->setPosition(600, 200);
        // The default position moves along, since that is where a jug belongs at rest.
        pots[2]->setDefaultPos({600, 200});
        return true;
    }
};

TEST_F(JugTest, ADropOverTwoJugsPoursIntoTheFirstCreated) {
    auto* g = open<CrowdedJugs>(13, "DongNuoc");
    H2O_nor_Pot* big = g->getPots()[0];
    const tw::Vec2 start = middle(big);
    // This point is no piece's middle, so the touch is queued by hand and not through drag().
    const tw::Vec2 end{556, start.y};
    director()->queueTouch(tw::TouchPhase::Began, 1, start);
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Moved, 1, end);
    director()->runFrames(1);
    // Both overlaps are checked before the release. Otherwise the drop might cover one jug only
    // and prove nothing about the choice; a pour into the 11-jug would give 13,0,11,0.
    ASSERT_TRUE(big->getBoundingBox().intersectsRect(g->getPots()[1]->getBoundingBox()));
    ASSERT_TRUE(big->getBoundingBox().intersectsRect(g->getPots()[2]->getBoundingBox()));
    director()->queueTouch(tw::TouchPhase::Ended, 1, end);
    director()->runFrames(1);
    director()->advance(1.4);
    EXPECT_EQ(volumes(g), (std::vector<int>{11, 13, 0, 0}));
}

TEST_F(JugTest, TheCutterHalvesAJugOnceAndSpillsWhatNoLongerFits) {
    struct Case {
        const char* what;
        int jug;
        // The capacity is halved and the volume limited to it: 16 becomes 8, so of the 10 inside 2
        // are spilled.
        int capacity, volume;
    } cases[] = {
        {"the 16-jug holding 10", 1, 8, 8},
        {"the 44-jug holding 30", 3, 22, 22},
        {"the full 10-jug", 2, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        auto* g = open<H2O_ext2_Scene>(12, "CatBinh");
        H2O_nor_Pot* cutter = g->getPots()[0];
        drag(g, {0, c.jug});
        // Read straight after the drop, without advancing the clock, because a cut takes effect at
        // once.
        H2O_nor_Pot* jug = g->getPots()[c.jug];
        EXPECT_EQ(jug->getDefaultVolume(), c.capacity);
        EXPECT_EQ(jug->getVolume(), c.volume);
        EXPECT_EQ(jug->getTfVolume()->getString(), std::to_string(c.volume) + " / " + std::to_string(c.capacity));
        EXPECT_FLOAT_EQ(jug->getScaleY(), 0.5f);
        EXPECT_EQ(plays(kJump), 1);
        EXPECT_FALSE(cutter->isVisible());
        EXPECT_EQ(cutter->getPosition(), (tw::Vec2{-300, -300}));
        EXPECT_TRUE(g->isTouchEnabled()) << "no animation to wait for";
        // Gone for good: a touch where it stood picks up nothing.
        director()->queueTouch(tw::TouchPhase::Began, 1, cutter->getDefaultPos() + tw::Vec2{0, 30});
        director()->runFrames(1);
        EXPECT_EQ(g->getDragged(), nullptr);
        director()->queueTouch(tw::TouchPhase::Ended, 1, cutter->getDefaultPos() + tw::Vec2{0, 30});
        director()->runFrames(1);
    }
}

TEST_F(JugTest, AnOddCapacityLosesItsHalfUnitWhenCut) {
    struct Case {
        // The half is rounded down, 13 to 6 and 5 to 2. The volume changes only if it exceeds the
        // new capacity: 13 drops to 6, while 4 stays 4.
        int capacity, volume;
        int capacityAfter, volumeAfter;
    } cases[] = {{13, 13, 6, 6}, {13, 4, 6, 4}, {5, 0, 2, 0}};
    for (const auto& c : cases) {
        H2O_nor_Pot* pot = H2O_nor_Pot::create(H2O_POT_3);
        ASSERT_NE(pot, nullptr);
        pot->setDefaultVolume(c.capacity);
        pot->setVolumeNoEfect(c.volume);
        pot->cutPot();
        EXPECT_EQ(pot->getDefaultVolume(), c.capacityAfter);
        EXPECT_EQ(pot->getVolume(), c.volumeAfter);
    }
}

TEST_F(JugTest, TheCutterDroppedOnNothingGoesBack) {
    auto* g = open<H2O_ext2_Scene>(12, "CatBinh");
    play(g, {{0, -1}});
    EXPECT_TRUE(g->getPots()[0]->isVisible());
    EXPECT_EQ(g->getPots()[0]->getPosition(), g->getPots()[0]->getDefaultPos());
    // These are the starting volumes, so a missed drop cuts and spills nothing.
    EXPECT_EQ(volumes(g), (std::vector<int>{0, 10, 10, 30}));
}

}  // namespace
