/*
 * Plays a route puzzle in which four men walk between eight places, each with a fixed number of
 * steps, and a walked road is closed to everyone until it is given back. Tests tap a man's
 * selector, then places, and read paths, steps left, free roads and the end of the game. A path
 * begins with the man's starting place; walking on adds a place and uses a step and a road, and
 * stepping back returns both. Walking and picking another man interact, because a switch completes
 * a step still under way.
 */
#include "BlockFixture.h"
#include "block/timduong/Timduong_XungDot.h"

namespace {

class RouteConflict : public BlockTest {
protected:
    Timduong_XungDot* open() { return run(tw::createNode<Timduong_XungDot>(), 33, "TimDuongXungDot", LevelMedium); }

    static void tapAt(tw::Vec2 p) {
        director()->queueTouch(tw::TouchPhase::Began, 1, p);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, p);
        director()->runFrames(1);
    }
    // Picks a man (1 to 4) and walks him over the places, letting each walk finish.
    static void walk(Timduong_XungDot* p, int man, std::initializer_list<int> places) {
        // Men count from 1 here but from 0 in the scene's own methods. Tapping the selector of the
        // man already picked leaves his path alone, so walk() can be called repeatedly to extend a
        // route.
        tapAt(p->selector(man - 1)->getPosition());
        for (int i : places) {
            tapAt(p->place(i)->getPosition());
            // A step takes 0.2 s, so 0.3 s lets it finish before the next tap.
            director()->advance(0.3);
        }
    }
    static bool hasNoMoveMark(Timduong_XungDot* p, int man) {
        // The mark is a child of the man's own node, so finding it also tells which man is blamed
        // for the loss. Children that are not sprites are skipped by the cast.
        for (tw::Node* c : p->man(man - 1)->getChildren()) {
            auto* s = dynamic_cast<tw::Sprite*>(c);
            if (s && s->getPictureName() == "9_Timduong/no_move.png") return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(RouteConflict, StartsWithManOneSelectedAndEveryRoadFree) {
    Timduong_XungDot* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->currentManIndex(), 0);
    // The steps add up to 4 + 4 + 3 + 3 = 14, the number of roads, so four men who use all their
    // steps walk every road exactly once.
    const int steps[] = {4, 4, 3, 3};
    const int starts[] = {0, 0, 4, 7};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(p->getStepsLeft(m), steps[m]);
        EXPECT_EQ(p->getPath(m), std::vector<int>{starts[m]});
        EXPECT_EQ(p->man(m)->getPosition(), p->place(starts[m])->getPosition());
    }
    int free = 0;
    // Taking b above a counts each of the 28 pairs once. A pair without a road reads as not free,
    // so only real roads add to the sum.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) free += p->isRoadFree(a, b);
    EXPECT_EQ(free, 14);
    EXPECT_FALSE(p->isRoadFree(0, 3));
}

TEST_F(RouteConflict, StepsForwardBackAndRefused) {
    Timduong_XungDot* p = open();
    walk(p, 1, {1, 2});
    EXPECT_EQ(p->getPath(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p->getStepsLeft(0), 2);
    EXPECT_FALSE(p->isRoadFree(1, 2));
    ASSERT_EQ(p->drawnSegments().size(), 4u);  // two segments in man 1's colour
    walk(p, 1, {7});  // no road from 2 to 7: nothing
    EXPECT_EQ(p->getPath(0), (std::vector<int>{0, 1, 2}));
    walk(p, 1, {1});  // the place he came from: one step back
    EXPECT_EQ(p->getPath(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(p->getStepsLeft(0), 3);
    EXPECT_TRUE(p->isRoadFree(1, 2));
    EXPECT_EQ(p->man(0)->getPosition(), p->place(1)->getPosition());
    // The first 0 is a step back from place 1. The second taps the place he stands on, with
    // nothing left to undo, and must not raise his steps above 4.
    walk(p, 1, {0, 0});  // back to the start; the start itself cannot be left backwards
    EXPECT_EQ(p->getPath(0), std::vector<int>{0});
    EXPECT_EQ(p->getStepsLeft(0), 4);
}

TEST_F(RouteConflict, ArrivingOnAPlainPlacePushesTheManThereBack) {
    Timduong_XungDot* p = open();
    walk(p, 1, {1});
    // Man 2 comes round by place 2, so road 0-1 belongs to man 1 alone. The push undoes man 1's
    // last step in full: place, step and road.
    walk(p, 2, {2, 1});  // man 2 reaches place 1 where man 1 stands
    EXPECT_EQ(p->getPath(1), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(p->getPath(0), std::vector<int>{0});
    EXPECT_EQ(p->getStepsLeft(0), 4);
    EXPECT_TRUE(p->isRoadFree(0, 1));
    EXPECT_FLOAT_EQ(p->man(0)->getScaleX(), 0.8f);  // pushed back small
    // On a house nobody is pushed: men 1 and 3 may share house 4.
    walk(p, 1, {1, 3, 4});
    // He can take road 0-1 again only because the push gave it back.
    EXPECT_EQ(p->getPath(0), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(p->getPath(2), std::vector<int>{4});
}

TEST_F(RouteConflict, UsingTheStepsElsewhereLosesAtOnce) {
    // Both men have three steps, so the third place listed is where they run out: place 2 for man
    // 3, place 1 for man 4.
    struct Case { const char* what; int man; std::vector<int> places; } cases[] = {
        {"man 3 ends on a plain place", 3, {3, 5, 2}},
        {"man 4 ends back on his own house", 4, {6, 2, 1}},  // 7-6-2-1: place 1 is plain
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        Timduong_XungDot* p = open();
        tapAt(p->selector(c.man - 1)->getPosition());
        for (int i : c.places) {
            tapAt(p->place(i)->getPosition());
            director()->advance(0.3);
        }
        EXPECT_TRUE(p->hasEnded()) << c.what;
        EXPECT_TRUE(hasNoMoveMark(p, c.man)) << c.what;
        EXPECT_FLOAT_EQ(p->man(c.man - 1)->getScaleX(), 2.0f) << c.what;
    }
}

TEST_F(RouteConflict, AManWithStepsButNoFreeRoadLosesAtOnce) {
    Timduong_XungDot* p = open();
    // Man 1 still has a step and free roads at place 5, and man 4 can still leave 7 by road 6-7,
    // so nobody is stuck yet.
    walk(p, 1, {1, 7, 5});  // takes roads 1-7 and 7-5
    EXPECT_FALSE(p->hasEnded());
    // Man 2 stands at 7 with one step left and man 4 with three, but roads 7-1, 7-5 and 7-6 are
    // all taken.
    walk(p, 2, {2, 6, 7});  // takes 6-7: every road at 7 is walked, men 2 and 4 still have steps
    EXPECT_TRUE(p->hasEnded());
    EXPECT_TRUE(hasNoMoveMark(p, 2));  // the first such man in order
}

TEST_F(RouteConflict, AllFourHomeOnEveryRoadWins) {
    Timduong_XungDot* p = open();
    // The four routes cover all 14 roads without a repeat. Men 1 and 4 end at house 4, men 2 and 3
    // at house 7.
    walk(p, 1, {1, 2, 5, 4});
    EXPECT_FALSE(p->hasEnded());
    walk(p, 2, {2, 3, 1, 7});
    walk(p, 3, {2, 6, 7});
    EXPECT_TRUE(p->hasArrived(2));
    // Stepping back undoes the arrival; stepping forward again restores it.
    walk(p, 3, {6});
    EXPECT_FALSE(p->hasArrived(2));
    walk(p, 3, {7});
    EXPECT_TRUE(p->hasArrived(2));
    walk(p, 4, {5, 3, 4});
    EXPECT_TRUE(p->hasEnded());
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(p->hasArrived(m)) << m;
    director()->advance(1.0);
    EXPECT_EQ(store()->getIntegerForKey("TimDuongXungDot"), 2);
}

TEST_F(RouteConflict, SwitchingMenMidWalkCompletesTheBookedStep) {
    Timduong_XungDot* p = open();
    tapAt(p->place(1)->getPosition());  // man 1 starts walking to place 1 (0.2 s)
    tapAt(p->selector(1)->getPosition());
    EXPECT_EQ(p->currentManIndex(), 1);
    // The tap on man 2's selector comes well inside the 0.2 s, so man 1 is put at his goal at once
    // instead of stopping on the road.
    EXPECT_EQ(p->man(0)->getPosition(), p->place(1)->getPosition());
    EXPECT_EQ(p->getPath(0), (std::vector<int>{0, 1}));
    // A segment is stored as two points, the place reached before the place left.
    EXPECT_EQ(p->drawnSegments(), (std::vector<tw::Vec2>{p->place(1)->getPosition(), p->place(0)->getPosition()}));
    // Runs past the time the cut walk would have ended, to show that it neither moves man 1 again
    // nor ends the game.
    director()->advance(0.5);
    EXPECT_EQ(p->man(0)->getPosition(), p->place(1)->getPosition());
    EXPECT_FALSE(p->hasEnded());
}

TEST_F(RouteConflict, TheWinningRouteWinsWhenEveryLastStepIsCutShortBySwitching) {
    Timduong_XungDot* p = open();
    const std::vector<std::pair<int, std::vector<int>>> routes = {
        {1, {1, 2, 5, 4}}, {2, {2, 3, 1, 7}}, {3, {2, 6, 7}}, {4, {5, 3, 4}}};
    for (const auto& [man, places] : routes) {
        tapAt(p->selector(man - 1)->getPosition());  // cuts the previous man's last walk short
        for (std::size_t i = 0; i < places.size(); ++i) {
            tapAt(p->place(places[i])->getPosition());
            // The last place of a route gets no wait, so its step is still under way when the next
            // selector is tapped.
            if (i + 1 < places.size()) director()->advance(0.3);
        }
        // This holds after man 4 too: his last step is booked, but the win is judged only once
        // that step is complete, which the selector tap below brings about.
        EXPECT_FALSE(p->hasEnded()) << "after man " << man;
    }
    tapAt(p->selector(0)->getPosition());  // man 4's last walk too
    EXPECT_TRUE(p->hasEnded());
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(p->hasArrived(m)) << m;
    director()->advance(1.0);
    EXPECT_EQ(store()->getIntegerForKey("TimDuongXungDot"), 2);
}
