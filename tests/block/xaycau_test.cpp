/*
 * Plays two bridge-building puzzles, one with straight bridges and one with diagonal roads, by
 * queueing real touches in the director and then reading visibility, opacity, span counts and play
 * counts. A fixture's open() resets the director and starts a new board; build() then selects one
 * island and taps its partner, so it has to start with no island selected. The two solution tables
 * are replayed span by span to show that the win comes with the last one and not before. Crossing
 * checks and piece factories are also called directly, without going through taps.
 */
#include <set>

#include "BlockFixture.h"
#include "block/xaycau/Xaycau_cheoGameLayer.h"
#include "block/xaycau/Xaycau_thangGameLayer.h"
#include "block/xaycau/XaycauPieces.h"

namespace {

// Where setup taps may already have played this, tests take the count just before the tap under
// test and compare the difference.
constexpr const char* kJump = "sounds/_jump.wav";

// Press and release go into separate frames, so both have been delivered when this returns and
// callers can check the board at once.
void tapAt(tw::Vec2 p) {
    tw::Director* d = tw::Director::getInstance();
    d->queueTouch(tw::TouchPhase::Began, 1, p);
    d->runFrames(1);
    d->queueTouch(tw::TouchPhase::Ended, 1, p);
    d->runFrames(1);
}

// The straight puzzle's only solution: bridge index and spans.
const std::vector<std::pair<int, int>> kThangSolution = {
    {0, 2},  {1, 2},  {2, 2},  {4, 2},  {5, 1},  {6, 2},  {9, 2},  {10, 2}, {11, 2}, {13, 1}, {14, 2}, {15, 1}, {16, 2},
    {17, 1}, {18, 2}, {19, 2}, {20, 2}, {21, 1}, {22, 1}, {24, 1}, {25, 2}, {26, 2}, {27, 1}, {28, 2}, {29, 1}};
// A solution of the diagonal puzzle: road index and spans.
const std::vector<std::pair<int, int>> kCheoSolution = {
    {5, 1},  {6, 2},  {10, 1}, {11, 1}, {12, 1}, {20, 2}, {28, 1}, {45, 1},
    {46, 1}, {47, 2}, {51, 2}, {59, 1}, {60, 1}, {63, 2}, {67, 2}};

class Thang : public BlockTest {
protected:
    // A fresh board; a case loop opens one per case.
    Xaycau_thangGameLayer* open() {
        // Starting from a reset director keeps spans and selections of one case out of the next. A
        // layer pointer belongs to the pass that opened it, so fetch a new one after each call.
        director()->reset();
        // The name doubles as the store key: the win test reads the level passed here back from
        // under it.
        return run(tw::createNode<Xaycau_thangGameLayer>(), 24, "XayCauNoiThang", LevelEasy);
    }
    static void tapIsland(Xaycau_thangGameLayer* l, int i) { tapAt(l->island(i)->getPosition()); }
    // One span on bridge k: select one end, tap the other.
    static void build(Xaycau_thangGameLayer* l, int k) {
        // The first tap must find an island that still lacks spans, because a complete one is not
        // selected and the second tap would then select instead of build. Calling this twice for
        // the same bridge gives the double span.
        tapIsland(l, l->singleBridge(k)->getIsland1());
        tapIsland(l, l->singleBridge(k)->getIsland2());
    }
    // Collects bridges on offer by their opacity of 100; built ones stand at 255 and are left out.
    // A first span is offered through the single piece and a second through the double one, so
    // both are looked at, and the result doesn't tell which of the two it was.
    static std::set<int> offered(Xaycau_thangGameLayer* l) {
        std::set<int> out;
        for (int k = 0; k < xaycau::kThangBridges; ++k) {
            if ((l->singleBridge(k)->isVisible() && l->singleBridge(k)->getOpacity() == 100) ||
                (l->doubleBridge(k)->isVisible() && l->doubleBridge(k)->getOpacity() == 100))
                out.insert(k);
        }
        return out;
    }
};

class Cheo : public BlockTest {
protected:
    Xaycau_cheoGameLayer* open() {
        // As with the straight board, resetting here lets a case loop open a new board per case.
        director()->reset();
        return run(tw::createNode<Xaycau_cheoGameLayer>(), 26, "XayCauNoiCheo", LevelHard);
    }
    // Below the centre: the sound switch of the button bar covers the top of the top-right island.
    static void tapIsland(Xaycau_cheoGameLayer* l, int i) { tapAt(l->island(i)->getPosition() - tw::Vec2{0, 30}); }
    static void build(Xaycau_cheoGameLayer* l, int k) {
        tapIsland(l, l->road(k)->getIsland1());
        tapIsland(l, l->road(k)->getIsland2());
    }
    // A running action is taken as the sign of a pulse, so another action put on islands would
    // make this true as well.
    static bool pulsing(Xaycau_cheoGameLayer* l, int i) { return l->island(i)->getNumberOfRunningActions() > 0; }
};

}  // namespace

TEST_F(Thang, BuildsEveryPieceHiddenWithTheNumbersOfTheBoard) {
    Xaycau_thangGameLayer* l = open();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getSelectedIsland(), -1);
    // Indexed by island. The numbers add up to 82, and as a span counts at both of its ends, a
    // solved board holds 41 spans, which is what kThangSolution adds up to.
    const int numbers[] = {3, 4, 2, 3, 1, 6, 4, 5, 4, 1, 4, 4, 3, 2, 3, 4, 2, 3, 3, 2, 1, 2, 4, 5, 5, 2};
    for (int i = 0; i < xaycau::kThangIslands; ++i) {
        EXPECT_EQ(l->island(i)->getBridgesToConnect(), numbers[i]) << i;
        EXPECT_TRUE(l->island(i)->isVisible());
        EXPECT_FALSE(l->selectedCopy(i)->isVisible());
        EXPECT_FLOAT_EQ(l->island(i)->getScale(), 0.7f);
    }
    for (int k = 0; k < xaycau::kThangBridges; ++k) {
        EXPECT_FALSE(l->singleBridge(k)->isVisible());
        EXPECT_FALSE(l->doubleBridge(k)->isVisible());
        // The heights tell the two pieces apart: 22 for one span, 50 for two.
        EXPECT_EQ(l->singleBridge(k)->getContentSize().height, 22);
        EXPECT_EQ(l->doubleBridge(k)->getContentSize().height, 50);
    }
    // A straight bridge keeps its length in the width, so rotation 90 makes this one vertical,
    // reaching 217.5 up and down from its centre. The touching test below relies on that.
    EXPECT_EQ(l->singleBridge(8)->getIsland1(), 16);
    EXPECT_EQ(l->singleBridge(8)->getIsland2(), 17);
    EXPECT_FLOAT_EQ(l->singleBridge(8)->getRotation(), 90);
    EXPECT_FLOAT_EQ(l->singleBridge(8)->getContentSize().width, 435);
}

// What island 16 is offered depends on the horizontal bridges built across its way down.
TEST_F(Thang, OffersOnlyBridgesThatCrossNothingBuilt) {
    struct Case {
        const char* name;
        std::vector<int> built;
        std::set<int> offers;
    };
    const std::vector<Case> cases = {
        {"nothing built", {}, {3, 4, 8}},
        {"bridge 28 lies below the end of bridge 8", {28}, {3, 4, 8}},
        {"bridge 15 crosses bridge 8", {15}, {3, 4}},
        {"a built bridge of 16 is offered its second span", {3}, {3, 4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Xaycau_thangGameLayer* l = open();
        // Building comes before selecting: build() ends with nothing selected, so the tap on 16 is
        // a selection and not the second half of a span.
        for (int k : c.built) build(l, k);
        tapIsland(l, 16);
        EXPECT_EQ(l->getSelectedIsland(), 16);
        EXPECT_FALSE(l->island(16)->isVisible());
        EXPECT_TRUE(l->selectedCopy(16)->isVisible());
        EXPECT_EQ(offered(l), c.offers);
        for (int k : c.offers) {
            // Given one end, the bridge answers with the other, which is the island that has to
            // pulse as a possible partner.
            const int partner = l->singleBridge(k)->checkConnectedIslandWith(16);
            EXPECT_GT(l->island(partner)->getNumberOfRunningActions(), 0u) << partner;
        }
    }
}

// The bounds are inclusive: a vertical bridge whose end reaches a built horizontal one crosses it.
TEST_F(Thang, TouchingEndCountsAsCrossing) {
    struct Case {
        float gap;
        bool crosses;
    };
    // With the offset of half the length, the lower end sits at gap and the upper end at gap +
    // 435, measured from bridge 28. At -435 the upper end just touches, at -435.5 it stays half a
    // unit below. A gap of 0.5 is free although the pieces are 22 high, so thickness plays no
    // part.
    for (const Case& c : std::vector<Case>{{0.0f, true}, {-20.0f, true}, {0.5f, false}, {-435.0f, true}, {-435.5f, false}}) {
        SCOPED_TRACE(c.gap);
        Xaycau_thangGameLayer* l = open();
        build(l, 28);  // horizontal, 415 long
        XaycauBridge* candidate = l->singleBridge(8);
        const tw::Vec2 at = l->singleBridge(28)->getPosition();
        // Bridge 8 moved over bridge 28, its lower end `gap` above it.
        candidate->setPosition({at.x, at.y + 435 / 2.0f + c.gap});
        // The check works from the positions the pieces have now, which is why moving the hidden
        // candidate is enough and it needn't be built or offered.
        EXPECT_EQ(l->checkCollidingBridgesWithBridge(8), c.crosses);
        EXPECT_FALSE(l->checkCollidingBridgesWithBridge(27));  // same direction: never compared
    }
}

TEST_F(Thang, TappingABridgeTakesOneSpanAway) {
    struct Case {
        int spans;
        bool singleLeft;
        int countLeft;
    };
    for (const Case& c : std::vector<Case>{{1, false, 0}, {2, true, 1}}) {
        SCOPED_TRACE(c.spans);
        Xaycau_thangGameLayer* l = open();
        // Two passes lay the second span over the first, after which the double piece is the one
        // shown.
        for (int s = 0; s < c.spans; ++s) build(l, 0);
        ASSERT_EQ(l->island(0)->getActiveBridges(), c.spans);
        EXPECT_EQ(l->doubleBridge(0)->isVisible(), c.spans == 2);
        const int before = plays(kJump);
        // The single piece's position serves for both cases: with two spans it is hidden, yet the
        // tap there still reaches the double one.
        tapAt(l->singleBridge(0)->getPosition());
        EXPECT_FALSE(l->doubleBridge(0)->isVisible());
        EXPECT_EQ(l->singleBridge(0)->isVisible(), c.singleLeft);
        // Both ends must lose the span together, or the islands would disagree about the same
        // bridge.
        EXPECT_EQ(l->island(0)->getActiveBridges(), c.countLeft);
        EXPECT_EQ(l->island(5)->getActiveBridges(), c.countLeft);
        EXPECT_EQ(plays(kJump), before + 1);
        EXPECT_EQ(l->getSelectedIsland(), -1);
    }
}

TEST_F(Thang, OfferNotTakenIsWithdrawnAndCannotBeBuiltLater) {
    Xaycau_thangGameLayer* l = open();
    tapIsland(l, 0);
    ASSERT_EQ(offered(l), (std::set<int>{0, 5}));
    tapIsland(l, 5);
    EXPECT_TRUE(l->singleBridge(0)->isVisible());
    EXPECT_EQ(l->singleBridge(0)->getOpacity(), 255);
    // Hiding a refused offer isn't enough. Its opacity must also return to 255, or the bridge
    // would look like an offer when it is built later.
    EXPECT_FALSE(l->singleBridge(5)->isVisible());
    EXPECT_EQ(l->singleBridge(5)->getOpacity(), 255);
    EXPECT_EQ(l->getSelectedIsland(), -1);
    EXPECT_TRUE(l->island(0)->isVisible());
    // Stopping a pulse halfway could leave an island at another size, so the scale is checked
    // along with the actions.
    for (int i = 0; i < xaycau::kThangIslands; ++i) {
        EXPECT_EQ(l->island(i)->getNumberOfRunningActions(), 0u) << i;
        EXPECT_FLOAT_EQ(l->island(i)->getScale(), 0.7f);
    }
    tapIsland(l, 1);  // selects island 1: no bridge 0-1 is built from here
    EXPECT_EQ(l->getSelectedIsland(), 1);
    EXPECT_EQ(l->island(0)->getActiveBridges(), 1);
    EXPECT_EQ(l->island(1)->getActiveBridges(), 0);
}

TEST_F(Thang, DeselectingRestoresADoublingOffer) {
    Xaycau_thangGameLayer* l = open();
    build(l, 0);
    tapIsland(l, 0);
    // While the second span is on offer, the faint double stands in for the built single, which is
    // hidden meanwhile. Withdrawing the offer therefore has to bring the single back.
    ASSERT_TRUE(l->doubleBridge(0)->isVisible());
    EXPECT_FALSE(l->singleBridge(0)->isVisible());
    const int before = plays(kJump);
    // A selected island is hidden and its copy shown in its place, so the copy is what gets tapped
    // to deselect.
    tapAt(l->selectedCopy(0)->getPosition());
    EXPECT_EQ(plays(kJump), before + 1);
    EXPECT_EQ(l->getSelectedIsland(), -1);
    EXPECT_FALSE(l->doubleBridge(0)->isVisible());
    EXPECT_TRUE(l->singleBridge(0)->isVisible());
    EXPECT_EQ(l->singleBridge(0)->getOpacity(), 255);
    EXPECT_EQ(offered(l), std::set<int>{});
    // An offer never entered the count, so withdrawing it leaves the one built span.
    EXPECT_EQ(l->island(0)->getActiveBridges(), 1);
}

TEST_F(Thang, CompleteIslandsTapsOnNothingAndTwoFingersChangeNothing) {
    Xaycau_thangGameLayer* l = open();
    build(l, 21);  // 3-4: island 4 (N 1) is complete
    const int before = plays(kJump);
    tapIsland(l, 4);
    EXPECT_EQ(l->getSelectedIsland(), -1);
    tapAt({640, 60});  // open water
    EXPECT_EQ(l->getSelectedIsland(), -1);
    EXPECT_EQ(plays(kJump), before);
    // Island 3 needs 3 spans and has 1, so it can be selected, but the bridge to 4 is passed over
    // and stays a plain single.
    tapIsland(l, 3);  // 3 still needs spans, but complete 4 gets no second one
    EXPECT_EQ(offered(l), std::set<int>{18});
    EXPECT_TRUE(l->singleBridge(21)->isVisible());
    EXPECT_FALSE(l->doubleBridge(21)->isVisible());
    EXPECT_EQ(plays(kJump), before + 1);  // once for the one partner not passed over
    // Clears the selection, so that the -1 after the two-finger press can't be confused with a
    // leftover from above.
    tapAt(l->selectedCopy(3)->getPosition());

    // Both presses arrive in the same frame. Either alone would select its island; together they
    // select none.
    director()->queueTouch(tw::TouchPhase::Began, 1, l->island(0)->getPosition());
    director()->queueTouch(tw::TouchPhase::Began, 2, l->island(5)->getPosition());
    director()->runFrames(1);
    EXPECT_EQ(l->getSelectedIsland(), -1);
    EXPECT_TRUE(l->island(0)->isVisible());
}

TEST_F(Thang, WinsOnTheBuildThatMakesEveryIslandExact) {
    Xaycau_thangGameLayer* l = open();
    for (std::size_t n = 0; n < kThangSolution.size(); ++n) {
        const auto [k, spans] = kThangSolution[n];
        for (int s = 0; s < spans; ++s) {
            // Checked before each of the 41 spans, the last included, so a win declared one span
            // early would fail here.
            EXPECT_FALSE(l->hasEnded()) << "bridge " << k;
            build(l, k);
        }
    }
    EXPECT_TRUE(l->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("XayCauNoiThang", 0), LevelEasy);
}

// A road has a label that shows its number of spans. Labels start hidden and already in state 1,
// so the state alone doesn't say that a span exists.
TEST_F(Cheo, BuildsSixteenIslandsAndSeventyEightHiddenRoads) {
    Xaycau_cheoGameLayer* l = open();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->island(9)->getBridgesToConnect(), 7);
    EXPECT_EQ(l->island(3)->getBridgesToConnect(), 1);
    for (int k = 0; k < xaycau::kCheoRoads; ++k) {
        EXPECT_FALSE(l->road(k)->isVisible());
        EXPECT_FALSE(l->roadLabel(k)->isVisible());
        EXPECT_EQ(l->roadLabel(k)->getState(), 1);
    }
    struct Case {
        int road;
        float length, rotation;
    };
    // 0-4 one column apart, 0-1 one row, 0-5 rising, 4-1 falling to the right, 0-7 steep.
    for (const Case& c : std::vector<Case>{{0, 130, 90}, {6, 140, 0}, {3, 225, 35}, {15, 225, -35}, {5, 595, 17}}) {
        SCOPED_TRACE(c.road);
        // Roads keep their length in the height, unlike the straight bridges, which keep it in the
        // width. Unrotated they run vertically, so 0-1 has rotation 0 and 0-4 has 90, and the sign
        // separates rising from falling diagonals.
        EXPECT_FLOAT_EQ(l->road(c.road)->getContentSize().height, c.length);
        EXPECT_FLOAT_EQ(l->road(c.road)->getRotation(), c.rotation);
    }
}

TEST_F(Cheo, CrossingIsStrictAndSharingAnIslandIsNot) {
    struct Case {
        const char* name;
        std::vector<int> built;
        int candidate;
        bool crosses;
    };
    const std::vector<Case> cases = {
        {"diagonals of one square", {3}, 15, true},     // 0-5 against 4-1
        {"roads from one island", {3}, 6, false},        // 0-5 and 0-1
        {"collinear roads in a row", {0}, 16, false},    // 0-4 and 8-12
        {"long road over a short one", {12}, 2, true},   // 4-5 under 0-9
        {"side by side", {6}, 12, false},                // 0-1 and 4-5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Xaycau_cheoGameLayer* l = open();
        for (int k : c.built) build(l, k);
        // The candidate is only tested against what is built and stays unbuilt itself. Meeting at
        // a shared island is no crossing here, whereas in the straight puzzle a touching end
        // counts.
        EXPECT_EQ(l->checkCollidingBridgesWithBridge(c.candidate), c.crosses);
    }
}

TEST_F(Cheo, SelectedIslandOffersPartnersThatCanTakeASpan) {
    Xaycau_cheoGameLayer* l = open();
    build(l, 47);
    build(l, 47);  // 9-10 has two spans
    build(l, 20);  // 8-9 has one
    build(l, 12);  // 4-5: island 5 (N 1) is complete, and the road crosses 0-9
    tapIsland(l, 9);
    ASSERT_EQ(l->getSelectedIsland(), 9);
    EXPECT_FALSE(l->island(9)->isVisible());
    EXPECT_TRUE(l->selectedCopy(9)->isVisible());
    std::set<int> faint;
    for (int k = 0; k < xaycau::kCheoRoads; ++k)
        if (l->road(k)->isVisible() && l->road(k)->getOpacity() == 100) faint.insert(k);
    // Eight roads are faint, while nine islands pulse below. The ninth is island 8, whose road 20
    // is already built and stays at 255, so its second span is announced by the pulse alone.
    // Island 10 is full with two spans, 5 is complete, and the way to 0 is blocked by road 12.
    EXPECT_EQ(faint, (std::set<int>{9, 28, 44, 45, 46, 48, 49, 50}));
    EXPECT_EQ(l->road(20)->getOpacity(), 255);
    struct Case {
        int island;
        bool pulses;
    };
    for (const Case& c : std::vector<Case>{{8, true}, {4, true}, {12, true}, {13, true}, {14, true}, {15, true},
                                           {7, true}, {6, true}, {2, true}, {10, false}, {0, false}, {5, false}})
        EXPECT_EQ(pulsing(l, c.island), c.pulses) << c.island;

    tapIsland(l, 8);  // the doubling is built, every faint road goes
    EXPECT_EQ(l->roadLabel(20)->getState(), 2);
    for (int k : faint) EXPECT_FALSE(l->road(k)->isVisible()) << k;
    // Island 9 had two spans to 10 and one to 8, and the doubling makes four.
    EXPECT_EQ(l->island(9)->getActiveBridges(), 4);
    for (int i = 0; i < xaycau::kCheoIslands; ++i) EXPECT_FALSE(pulsing(l, i)) << i;
}

TEST_F(Cheo, LabelsCountSpansAndTappingThemTakesOneAway) {
    Xaycau_cheoGameLayer* l = open();
    build(l, 6);
    build(l, 6);
    XaycauBridge* label = l->roadLabel(6);
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->getState(), 2);
    EXPECT_EQ(label->getPictureName(), "2.png");
    EXPECT_EQ(l->island(0)->getActiveBridges(), 2);
    struct Step {
        bool labelShown, roadShown;
        int state, count;
    };
    // The first tap goes from two spans to one and keeps the road. The second removes the road and
    // hides the label, whose state stays at 1 rather than dropping to 0.
    for (const Step& s : std::vector<Step>{{true, true, 1, 1}, {false, false, 1, 0}}) {
        const int before = plays(kJump);
        tapAt(label->getPosition());
        EXPECT_EQ(plays(kJump), before + 1);
        EXPECT_EQ(label->isVisible(), s.labelShown);
        EXPECT_EQ(l->road(6)->isVisible(), s.roadShown);
        EXPECT_EQ(label->getState(), s.state);
        EXPECT_EQ(l->island(0)->getActiveBridges(), s.count);
        EXPECT_EQ(l->island(1)->getActiveBridges(), s.count);
    }
    EXPECT_EQ(label->getPictureName(), "1.png");
}

// This differs from the straight puzzle, where tapping a complete island is silent.
TEST_F(Cheo, JumpSoundOnEveryIslandHitEvenWithoutAnOffer) {
    Xaycau_cheoGameLayer* l = open();
    build(l, 31);  // 1-5: island 5 (N 1) is complete
    int before = plays(kJump);
    tapIsland(l, 5);
    EXPECT_EQ(plays(kJump), before + 1);
    EXPECT_EQ(l->getSelectedIsland(), -1);
    tapIsland(l, 0);
    before = plays(kJump);
    tapIsland(l, 14);  // no road 0-14: nothing built, 0 stays selected
    EXPECT_EQ(plays(kJump), before + 1);
    EXPECT_EQ(l->getSelectedIsland(), 0);
}

TEST_F(Cheo, WinsOnTheLastSpanAndAnswersTheAchievement) {
    Xaycau_cheoGameLayer* l = open();
    // True on an untouched board and false after the win, so the answer follows the roads built
    // and not the victory.
    EXPECT_TRUE(l->IsFinishAchievement());
    for (const auto& [k, spans] : kCheoSolution)
        for (int s = 0; s < spans; ++s) {
            // The table holds 21 spans on 15 roads; as above, the board must still be open before
            // each of them.
            EXPECT_FALSE(l->hasEnded()) << "road " << k;
            build(l, k);
        }
    EXPECT_TRUE(l->hasEnded());
    EXPECT_FALSE(l->IsFinishAchievement());  // road 28 is built
    EXPECT_EQ(store()->getIntegerForKey("XayCauNoiCheo", 0), LevelHard);
}

TEST_F(Thang, FactoriesRefuseUnknownPieces) {
    // No layer is opened in this test, so it takes the atlas itself before making pieces and gives
    // it back at the end.
    ASSERT_TRUE(xaycau::acquireAtlas());
    struct Case {
        int type, index, arg;
    };
    // Refused are indexes outside the board, a height of 30 that fits neither one span nor two, a
    // road argument of 5 and the type 4. The answer is null, so callers can test for it.
    for (const Case& c : std::vector<Case>{{1, 31, 22}, {1, -1, 22}, {1, 0, 30}, {2, 78, 1}, {2, 0, 5}, {4, 0, 0}})
        EXPECT_EQ(XaycauBridge::initBridge(c.type, c.index, c.arg), nullptr) << c.type << " " << c.index;
    EXPECT_EQ(XaycauIsland::initIsland(1, 26, false), nullptr);
    EXPECT_EQ(XaycauIsland::initIsland(2, 16, true), nullptr);
    EXPECT_EQ(XaycauIsland::initIsland(0, 0, false), nullptr);
    XaycauIsland* copy = XaycauIsland::initIsland(2, 9, true);
    ASSERT_NE(copy, nullptr);
    // Island 9 of the diagonal board needs 7 spans; the picture name carries that number, and the
    // selected copy has an s after it.
    EXPECT_EQ(copy->getPictureName(), "dao7s.png");
    XaycauBridge* road = XaycauBridge::initBridge(2, 0, 1);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->checkConnectedIslandWith(0), 4);
    EXPECT_EQ(road->checkConnectedIslandWith(4), 0);
    // For an island that isn't one of its ends the road answers -1, which can't be mistaken for
    // island 0.
    EXPECT_EQ(road->checkConnectedIslandWith(5), -1);
    xaycau::releaseAtlas();
}
