/*
 * Plays the sliding-box puzzle by flicking boxes from cell to cell and checks where they stop,
 * when the win comes and what is stored. Cell coordinates are turned into screen points by at(),
 * flick() swipes between two of them, and settle() runs frames until the slide direction is idle
 * again. A win needs time beyond that, so a test that expects one must also advance the clock
 * after settling. Cases that need another layout change the tiles of the open map before the
 * flick.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BlockFixture.h"
#include "block/box/Box_wallEasy.h"
#include "block/box/Box_wallMedium.h"

namespace {

// A sliding-box screen on a map the test names.
class SlideOn : public Box_wallEasy {
public:
    static inline std::string mapFile;
    const char* className() const override { return "SlideOn"; }
    bool init() override { return GMScene::init() && initWithMap(mapFile); }
    using Box_wallEasy::boxLayer;
    using Box_wallEasy::destinationLayer;
};

constexpr const char* kJump = "sounds/_jump.wav";
// Tile ids of the fixture map "box_slide.tmx".
constexpr uint32_t kRedBox = 3, kBlueBox = 4, kRedGoal = 7, kBlueGoal = 8, kPlainGoal = 12, kPlainBox = 13;

tw::Vec2 cell(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

class SlideTest : public BlockTest {
protected:
    SlideOn* open(const std::string& map = "box_slide.tmx") {
        SlideOn::mapFile = map;
        return run(tw::createNode<SlideOn>(), 16, "DayhopChamTuongEasy", LevelEasy);
    }

    // The middle of a cell on the screen.
    static tw::Vec2 at(SlideOn* s, tw::Vec2 c) {
        // The half tile is added in the map's own units, before the conversion, so the map's scale
        // applies to it too.
        const tw::Size tile = s->getMap()->getTileSize();
        return s->getMap()->convertToWorldSpace(s->boxLayer->getPositionAt(c) + tw::Vec2{tile.width / 2, tile.height / 2});
    }

    static void flick(SlideOn* s, tw::Vec2 from, tw::Vec2 to) { swipe(at(s, from), at(s, to)); }

    static void settle(SlideOn* s) {
        // The limit of 60 frames turns a box that would never stop into failed checks instead of a
        // hanging test.
        for (int i = 0; i < 60 && s->getSlideDirection() != Box_wallEasy::kIdle; ++i) director()->runFrames(1);
    }

    static bool boxAt(SlideOn* s, tw::Vec2 c, uint32_t gid) { return s->boxLayer->getTileGIDAt(c) == gid; }
};

}  // namespace

// The fixture: a room of 6 x 3 cells inside walls; a red box at (2, 1) beside a red goal at
// (1, 1), a blue box at (4, 2).
TEST_F(SlideTest, FlicksSlideBoxesUntilSomethingStopsThem) {
    struct Case {
        const char* what;
        std::function<void(SlideOn*)> arrange;
        // The direction of the flick counts, not its length: let go at (4, 1), the box still runs
        // on to (6, 1).
        tw::Vec2 from, to;  // the flick, from the picked cell to where it is let go
        tw::Vec2 lands;     // where the picked box ends
        int jumps;
        bool wins;
    } cases[] = {
        {"left onto its goal against the wall", nullptr, cell(2, 1), cell(1, 1), cell(1, 1), 1, true},
        {"right to the far wall", nullptr, cell(2, 1), cell(4, 1), cell(6, 1), 1, false},
        {"right up to another box", [](SlideOn* s) { s->boxLayer->setTileGID(kBlueBox, cell(5, 1)); }, cell(2, 1),
         cell(3, 1), cell(4, 1), 1, false},
        {"towards an adjacent wall: no move, the sound, and the win test",
         [](SlideOn* s) {
             // Puts the red box on its goal with walls to the left and above, so the flick upwards
             // cannot move it and the win has to come without a move.
             s->boxLayer->removeTileAt(cell(2, 1));
             s->boxLayer->setTileGID(kRedBox, cell(1, 1));
         },
         cell(1, 1), cell(1, 0), cell(1, 1), 1, true},
        {"a diagonal tie goes vertical", nullptr, cell(4, 2), cell(5, 1), cell(4, 1), 1, false},
        {"released on its own cell: nothing", nullptr, cell(2, 1), cell(2, 1), cell(2, 1), 0, false},
        {"a box on a goal of another colour does not count",
         [](SlideOn* s) { s->destinationLayer->setTileGID(kBlueGoal, cell(1, 1)); }, cell(2, 1), cell(1, 1),
         cell(1, 1), 1, false},
        {"a goal without properties takes any colour",
         [](SlideOn* s) { s->destinationLayer->setTileGID(kPlainGoal, cell(1, 1)); }, cell(2, 1), cell(1, 1),
         cell(1, 1), 1, true},
        {"a box without properties fits any goal",
         [](SlideOn* s) {
             // The goal turns blue as well, so the win shows that a box without properties fits a
             // goal whose colour matters.
             s->boxLayer->setTileGID(kPlainBox, cell(2, 1));
             s->destinationLayer->setTileGID(kBlueGoal, cell(1, 1));
         },
         cell(2, 1), cell(1, 1), cell(1, 1), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        store()->deleteValueForKey("DayhopChamTuongEasy");
        SlideOn* s = open();
        ASSERT_NE(s, nullptr);
        if (c.arrange) c.arrange(s);
        // Read after arrange, which may swap the tile, and before the flick, which empties the
        // cell.
        const uint32_t picked = s->boxLayer->getTileGIDAt(c.from);
        flick(s, c.from, c.to);
        settle(s);
        EXPECT_TRUE(boxAt(s, c.lands, picked));
        // A box that did not move still fills its start cell, so the check for an emptied cell is
        // left out.
        if (c.lands != c.from) {
            EXPECT_EQ(s->boxLayer->getTileGIDAt(c.from), 0u);
        }
        EXPECT_FALSE(s->getSelectFrame()->isVisible());
        EXPECT_EQ(plays(kJump), c.jumps);
        // The win is announced half a second after the box stops, so one second is enough to see
        // it come or stay away.
        director()->advance(1.0);
        EXPECT_EQ(s->hasEnded(), c.wins);
        EXPECT_EQ(store()->getIntegerForKey("DayhopChamTuongEasy", 0), c.wins ? 1 : 0);
    }
}

TEST_F(SlideTest, ABoxMovesOneCellAFrameAndTouchesWaitMeanwhile) {
    SlideOn* s = open();
    // The box goes from (4, 2) to (3, 2) on release, then to (2, 2) and (1, 2) in the next two
    // frames, where the wall stops it.
    flick(s, cell(4, 2), cell(3, 2));
    // The release frame already moved it one cell.
    EXPECT_TRUE(boxAt(s, cell(3, 2), kBlueBox));
    // A second finger tries to pick the red box in mid-slide; its release below asks for a move to
    // the right that must not happen.
    director()->queueTouch(tw::TouchPhase::Began, 2, at(s, cell(2, 1)));
    director()->runFrames(1);
    EXPECT_TRUE(boxAt(s, cell(2, 2), kBlueBox));
    EXPECT_FALSE(s->getSelectFrame()->isVisible()) << "no pick while a box slides";
    director()->queueTouch(tw::TouchPhase::Ended, 2, at(s, cell(5, 1)));
    director()->runFrames(1);
    EXPECT_TRUE(boxAt(s, cell(1, 2), kBlueBox));
    settle(s);
    EXPECT_TRUE(boxAt(s, cell(1, 2), kBlueBox));
    EXPECT_TRUE(boxAt(s, cell(2, 1), kRedBox)) << "the touch during the slide moved nothing";
}

TEST_F(SlideTest, APickShowsTheFrameOnTheBoxAndATouchOffTheBoxesDoesNothing) {
    SlideOn* s = open();
    // Pressed without a release, because the frame shows while the finger holds a box.
    director()->queueTouch(tw::TouchPhase::Began, 1, at(s, cell(2, 1)));
    director()->runFrames(1);
    ASSERT_TRUE(s->getSelectFrame()->isVisible());
    EXPECT_EQ(s->getSelectFrame()->getPosition(), s->boxLayer->getPositionAt(cell(2, 1)));
    director()->queueTouch(tw::TouchPhase::Ended, 1, at(s, cell(2, 1)));
    director()->runFrames(1);

    flick(s, cell(3, 2), cell(5, 2));  // starts on an empty cell
    flick(s, cell(0, 0), cell(0, 1));      // starts on a wall
    director()->runFrames(5);
    EXPECT_EQ(s->getSlideDirection(), Box_wallEasy::kIdle);
    EXPECT_EQ(plays(kJump), 0);
    EXPECT_TRUE(boxAt(s, cell(2, 1), kRedBox));
    EXPECT_TRUE(boxAt(s, cell(4, 2), kBlueBox));
}

TEST_F(SlideTest, TheWinComesHalfASecondAfterTheLastBoxStops) {
    SlideOn* s = open();
    flick(s, cell(2, 1), cell(1, 1));
    settle(s);
    // 0.4 s falls short of the half second and 0.4 + 0.15 = 0.55 s is past it, so the two checks
    // hold the delay between them.
    director()->advance(0.4);
    EXPECT_FALSE(s->hasEnded());
    director()->advance(0.15);
    EXPECT_TRUE(s->hasEnded());
    // The listeners are gone: the other box stays put.
    flick(s, cell(4, 2), cell(3, 2));
    director()->runFrames(5);
    EXPECT_TRUE(boxAt(s, cell(4, 2), kBlueBox));
}

// Each shipped map with its solution (cell picked, direction), played flick by flick to its win.
TEST_F(SlideTest, EveryShippedMapIsWonByItsSolution) {
    struct Move {
        int x, y;
        char dir;
    };
    // The cell of a move is where the box stands when its turn comes, so the moves hold only in
    // this order.
    struct Case {
        const char* map;
        std::vector<Move> solution;
    } cases[] = {
        {"Box_normal/boxwallEasy1.tmx", {{3, 3, 'D'}, {3, 5, 'R'}, {4, 3, 'D'}, {6, 5, 'L'}, {4, 5, 'U'}}},
        {"Box_normal/boxwallEasy2.tmx", {{3, 3, 'L'}, {2, 3, 'U'}, {7, 1, 'D'}, {6, 3, 'R'}, {7, 4, 'L'}, {5, 4, 'D'}}},
        {"Box_normal/boxwallMedium.tmx",
         {{3, 5, 'R'}, {3, 3, 'D'}, {3, 6, 'L'}, {8, 4, 'U'}, {8, 5, 'U'}, {8, 1, 'L'}, {8, 2, 'L'}, {6, 2, 'U'},
          {4, 1, 'R'}, {6, 1, 'D'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        director()->reset();
        store()->deleteValueForKey("DayhopChamTuongEasy");
        SlideOn* s = open(c.map);
        ASSERT_NE(s, nullptr);
        for (const Move& m : c.solution) {
            ASSERT_FALSE(s->hasEnded());
            const tw::Vec2 from = cell(m.x, m.y);
            // A flick from an empty cell does nothing without complaint, so a slip in the table is
            // caught here.
            ASSERT_NE(s->boxLayer->getTileGIDAt(from), 0u) << "no box at " << m.x << "," << m.y;
            // Map rows count downwards, so 'U' lowers y by one, unlike a swipe in screen points.
            const tw::Vec2 to = from + (m.dir == 'L'   ? tw::Vec2{-1, 0}
                                        : m.dir == 'R' ? tw::Vec2{1, 0}
                                        : m.dir == 'U' ? tw::Vec2{0, -1}
                                                       : tw::Vec2{0, 1});
            flick(s, from, to);
            settle(s);
        }
        director()->advance(0.6);
        EXPECT_TRUE(s->hasEnded());
        EXPECT_EQ(store()->getIntegerForKey("DayhopChamTuongEasy", 0), 1);
    }
}

TEST_F(SlideTest, TheMediumPuzzleHasItsOwnMap) {
    Box_wallMedium* p = tw::createNode<Box_wallMedium>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getMap()->getFileName(), Box_wallMedium::kMap);
    EXPECT_FLOAT_EQ(p->getMap()->getScale(), 1.5f);
    EXPECT_FALSE(p->getSelectFrame()->isVisible());
}
