// Passengers and boats: the jump table, the owner's veto, the world-space hit box, the listeners
// dropped at exit, and the boats carrying their back picture and passengers along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "IqFixture.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "iq/crossings/Boat.h"
#include "iq/Item.h"

namespace {

// An owner that judges nothing but what a test tells it, and notes the jumps that ended.
class Judge : public GameScr {
public:
    static Judge* create() { return tw::createNode<Judge>(); }
    bool init() override { return tw::Layer::init(); }  // no button bar needed
    bool checkFocusForItem(Item*) override { return allow; }
    tw::Vec2 getPostionBoat() override { return seat; }
    // JumpTable steps the frames until this list has an entry, and the refused tap expects it to
    // stay empty.
    void processWhenJumpFinish(tw::Node* n) override { finished.push_back(n); }

    bool allow = true;
    // Where a passenger lands when its jump goes to the boat; the cases for statuses 2, -2, 3, -3
    // and 4 repeat these numbers as their target.
    tw::Vec2 seat{500, 300};
    std::vector<tw::Node*> finished;
};

// A passenger reduced to a picture, a status and two banks, so the jump rules of Item can be
// tested without a puzzle around them.
class Probe : public Item {
public:
    static Probe* create(GameScr* owner, int status) {
        Probe* p = tw::createNode<Probe>();
        if (p && p->initItem("gameLayer/soi.png", owner)) {
            // The first point is the bank that statuses 1, 5 and 6 jump to, the second the bank
            // for status -1. Changing either means changing the targets in the jump table.
            p->place(7, status, {900, 400}, {200, 400});
            return p;
        }
        return nullptr;
    }
};

class ItemTest : public IqTest {
protected:
    Judge* judge = nullptr;

    // The judge has to be the running screen before a test adds a probe, because taps go through
    // the director to what is on show.
    void SetUp() override {
        IqTest::SetUp();
        judge = show(Judge::create());
    }
    Probe* probe(int status, tw::Vec2 at) {
        Probe* p = Probe::create(judge, status);
        p->setPosition(at);
        judge->addChild(p, 4);
        return p;
    }
};

// With moves false, target and height are ignored, but turn and newStatus are still checked.
struct JumpCase {
    int status;
    bool moves;
    tw::Vec2 target;
    float height;
    float turn;
    int newStatus;
};

class JumpTable : public ItemTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTable, TapStartsTheJumpOfTheStatus) {
    const JumpCase& c = GetParam();
    const tw::Vec2 from{700, 350};
    Probe* p = probe(c.status, from);
    // Sounds from setting up the screen must not count towards the single jump sound expected
    // below.
    tw::AudioEngine::clearHistory();
    tap(from);
    EXPECT_EQ(p->getStatus(), c.newStatus);  // written when the jump starts
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
    // Follow the jump frame by frame: the height over the straight line and the turn both go
    // with the progress along x.
    float peak = 0;
    // The tap has already used two frames, one for the press and one for the release, so the count
    // starts there to measure from the tap.
    int frames = 2;
    // The cap of 120 frames, about two seconds, makes a jump that never reports its end fail the
    // check below instead of hanging the test.
    while (judge->finished.empty() && frames < 120) {
        if (c.moves) {
            // Share of the way covered along x. From (700, 350) to (500, 300), x = 600 gives t =
            // 0.5: the straight line is at y = 325 there, so a jump of height 150 should be near y
            // = 475 and a turn of -360 near -180. The division needs every moving case to have a
            // target x other than 700.
            const float t = (p->getPositionX() - from.x) / (c.target.x - from.x);
            peak = std::max(peak, p->getPositionY() - (from.y + (c.target.y - from.y) * t));
            EXPECT_NEAR(p->getRotation(), c.turn * t, 1.0f) << "frame " << frames;
        }
        director()->runFrames(1);
        ++frames;
    }
    // Has to stop the test on failure, since the next check reads the first entry. Statuses 0 and
    // 7 must report an end too, although they stay in place.
    ASSERT_EQ(judge->finished.size(), 1u);
    EXPECT_EQ(judge->finished[0], p);
    EXPECT_NEAR(frames, 30, 2);  // 0.5 s after the tap
    const tw::Vec2 end = c.moves ? c.target : from;
    EXPECT_NEAR(p->getPositionX(), end.x, 0.01f);
    EXPECT_NEAR(p->getPositionY(), end.y, 0.01f);
    // The angle is compared as stored, not modulo 360: a full turn has to end at 360 or -360, and
    // a passenger set back to 0 would fail.
    EXPECT_NEAR(p->getRotation(), c.turn, 0.01f);
    if (c.moves) {
        // The tolerance is one percent, 1.5 for a height of 150, because the peak is only sampled
        // once a frame and the top may fall between two samples.
        EXPECT_NEAR(peak, c.height, 0.01f * c.height);
    }
}

// The judge's seat is (500, 300); the probe's banks are (900, 400) right and (200, 400) left.
INSTANTIATE_TEST_SUITE_P(Statuses, JumpTable,
                         ::testing::Values(JumpCase{2, true, {500, 300}, 150, -360, 1},
                                           JumpCase{1, true, {900, 400}, 150, 360, 2},
                                           JumpCase{-2, true, {500, 300}, 150, 360, -1},
                                           JumpCase{-1, true, {200, 400}, 150, -360, -2},
                                           JumpCase{3, true, {500, 300}, 250, -360, 3},
                                           JumpCase{-3, true, {500, 300}, 250, 360, -3},
                                           JumpCase{4, true, {500, 300}, 250, 0, 4},
                                           JumpCase{5, true, {900, 400}, 250, 0, 5},
                                           JumpCase{6, true, {900, 400}, 250, 0, 6},
                                           JumpCase{0, false, {}, 0, 0, 0},
                                           JumpCase{7, false, {}, 0, 0, 7}),
                         [](const auto& info) {
                             const int s = info.param.status;
                             // Test names may not contain a minus sign, so status -2 becomes
                             // "Minus2".
                             return std::string(s < 0 ? "Minus" : "") + std::to_string(std::abs(s));
                         });

TEST_F(ItemTest, RefusedTapDoesNothing) {
    Probe* p = probe(2, {700, 350});
    judge->allow = false;
    tw::AudioEngine::clearHistory();
    tap({700, 350});
    // Twice the length of a jump, so one that started late would show as well.
    wait(1.0);
    EXPECT_EQ(p->getStatus(), 2);
    EXPECT_EQ(p->getPosition(), (tw::Vec2{700, 350}));
    EXPECT_EQ(countSound("sounds/_jump.wav"), 0);
    EXPECT_TRUE(judge->finished.empty());
}

TEST_F(ItemTest, NoOwnerNoJump) {
    Probe* p = probe(2, {700, 350});
    // Cleared only after the probe is on screen: it still receives the tap, but has nobody to ask
    // for permission or for the boat's seat.
    p->owner = nullptr;
    tap({700, 350});
    wait(1.0);
    EXPECT_EQ(p->getStatus(), 2);
    EXPECT_EQ(countSound("sounds/_jump.wav"), 0);
}

struct HitCase {
    const char* name;
    float rotation;
    tw::Vec2 parentAt;  // the passenger hangs in a group placed here
    tw::Vec2 offset;    // of the tap from the passenger's centre on screen
    bool jumps;
};

class HitBox : public ItemTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitBox, IsThePictureInWorldSpace) {
    const HitCase& c = GetParam();
    tw::Node* group = tw::Node::create();
    // The probe's own position stays (600, 400), so a group at (-300, 100) shows it at (300, 500).
    // The "old place" case taps 300 to the right and 100 down from there, which is (600, 400)
    // again, and must miss.
    group->setPosition(c.parentAt);
    judge->addChild(group, 4);
    Probe* p = Probe::create(judge, 0);  // status 0: an accepted tap only plays the jump sound
    p->setPosition(600, 400);
    p->setRotation(c.rotation);
    group->addChild(p);
    tw::AudioEngine::clearHistory();
    tap(centre(p) + c.offset);
    EXPECT_EQ(countSound("sounds/_jump.wav"), c.jumps ? 1 : 0);
}

// The probe's picture is 100 x 100 about its centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitBox,
    ::testing::Values(HitCase{"Inside", 0, {0, 0}, {45, 45}, true}, HitCase{"Outside", 0, {0, 0}, {55, 0}, false},
                      // Turned by 45 degrees the box around the picture reaches out to 70.7.
                      HitCase{"TurnedCornerReach", 45, {0, 0}, {65, 0}, true},
                      HitCase{"TurnedOutside", 45, {0, 0}, {75, 0}, false},
                      // The parents' places count: the picture is where it shows.
                      HitCase{"MovedParentInside", 0, {-300, 100}, {0, 0}, true},
                      HitCase{"MovedParentOldPlace", 0, {-300, 100}, {300, -100}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, LeavingTheSceneDropsItsListeners) {
    Probe* p = probe(0, {700, 350});
    // Keeps the probe alive while it has no parent; the release at the end balances it.
    p->retain();
    tw::EventDispatcher* d = director()->getEventDispatcher();
    const std::size_t before = d->listenerCount();
    // Without cleanup, so it is leaving the scene itself that has to drop the listener.
    p->removeFromParentAndCleanup(false);
    director()->runFrames(1);
    EXPECT_EQ(d->listenerCount(), before - 1);
    judge->addChild(p, 4);  // back on screen, but deaf
    tw::AudioEngine::clearHistory();
    tap({700, 350});
    EXPECT_EQ(countSound("sounds/_jump.wav"), 0);
    p->release();
}

// --- boats -----------------------------------------------------------------------------------------

struct CarryCase {
    const char* name;
    bool twoSeats;
    // Seats fill in order: a takes the first, b the second.
    int seated;  // passengers in the boat
};

class BoatCarry : public ItemTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(BoatCarry, MovesBackPictureAndSeatedPassengersTogether) {
    const CarryCase& c = GetParam();
    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen1_1.png");
    back->setPosition(830, 250);
    judge->addChild(back, 3);
    Probe* a = probe(1, {800, 230});
    // Has status 1 like a, yet is seated only in the last case. In the others it must stay put,
    // which shows that the seat and not the status decides who is carried.
    Probe* b = probe(1, {860, 230});
    Probe* ashore = probe(2, {1100, 270});
    tw::Sprite* boat = nullptr;
    if (c.twoSeats) {
        Boat2* b2 = Boat2::create(back);
        ASSERT_NE(b2, nullptr);
        if (c.seated >= 1) b2->setItem1OnBoat(a);
        if (c.seated >= 2) b2->setItem2OnBoat(b);
        boat = b2;
    } else {
        Boat* b1 = Boat::create(back);
        ASSERT_NE(b1, nullptr);
        if (c.seated >= 1) b1->setItemOnBoat(a);
        boat = b1;
    }
    boat->setPosition(830, 250);
    judge->addChild(boat, 5);

    std::vector<tw::Node*> carried = {boat, back};
    if (c.seated >= 1) carried.push_back(a);
    if (c.seated >= 2) carried.push_back(b);
    std::vector<tw::Vec2> start;
    for (tw::Node* n : carried) start.push_back(n->getPosition());
    const tw::Vec2 bStart = b->getPosition();

    // A relative move keeps each picture's distance to the boat: a goes from (800, 230) to (450,
    // 270) while the boat goes from (830, 250) to (480, 290).
    tw::Action* move = tw::MoveBy::create(1.0f, {-350, 40});
    EXPECT_EQ(boat->runAction(move), move);
    wait(0.5);
    for (std::size_t i = 0; i < carried.size(); ++i) {
        // At 350 units a second one frame is nearly 6 units, so a tolerance of 0.5 also catches a
        // picture that trails the boat by a single frame.
        EXPECT_NEAR(carried[i]->getPositionX() - start[i].x, -175, 0.5f) << i;
        EXPECT_NEAR(carried[i]->getPositionY() - start[i].y, 20, 0.5f) << i;
    }
    // Runs past the full second, so the end positions are checked with the move finished.
    wait(0.6);
    for (std::size_t i = 0; i < carried.size(); ++i) {
        EXPECT_NEAR(carried[i]->getPositionX() - start[i].x, -350, 0.01f) << i;
        EXPECT_NEAR(carried[i]->getPositionY() - start[i].y, 40, 0.01f) << i;
    }
    EXPECT_EQ(ashore->getPosition(), (tw::Vec2{1100, 270}));
    if (c.seated < 2) {
        EXPECT_EQ(b->getPosition(), bStart);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoatCarry,
                         ::testing::Values(CarryCase{"OneSeatEmpty", false, 0}, CarryCase{"OneSeatTaken", false, 1},
                                           CarryCase{"TwoSeatsOneTaken", true, 1},
                                           CarryCase{"TwoSeatsBothTaken", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, StopGMAllActionStopsEveryCarriedPicture) {
    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen1_1.png");
    judge->addChild(back, 3);
    Boat2* boat = Boat2::create(back);
    judge->addChild(boat, 5);
    Probe* a = probe(1, {800, 230});
    Probe* b = probe(1, {860, 230});
    boat->setItem1OnBoat(a);
    boat->setItem2OnBoat(b);
    boat->runAction(tw::MoveBy::create(2.0f, {-350, 0}));
    // Only a quarter of the two-second move, so the actions are still running when they are
    // stopped and the zero counts cannot come from a move that ended by itself.
    wait(0.5);
    boat->stopGMAllAction();
    for (tw::Node* n : std::vector<tw::Node*>{boat, back, a, b}) EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace
