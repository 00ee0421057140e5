/*
 * Plays push-box puzzles with simulated swipes and checks what is left on the live screen: the
 * player's cell, the box tiles, the sounds and the stored value. A test names a map through
 * open(), which leaves it in a static string for the screen's init(), then swipes and reads the
 * board back with playerOf() and boxesOf(). Director, audio history and store outlive a single
 * screen, so the table-driven tests reset what they go on to measure.
 */
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "block/box/Box_normalHard.h"
#include "block/box/Box_normalMedium.h"
#include "engine/base/Log.h"

namespace {

// A push-box screen on a map the test names.
class PushOn : public Box_normalMedium {
public:
    // Must be set before createNode(), because init() reads it while the node is being made.
    static inline std::string mapFile;
    const char* className() const override { return "PushOn"; }
    // Skips the medium puzzle's own init, so the map is the one named here. A false result makes
    // createNode() return nullptr, which the broken-map test relies on.
    bool init() override { return GMScene::init() && initWithMap(mapFile); }
    using Box_normalMedium::boxLayer;
};

constexpr const char* kJump = "sounds/_jump.wav";

struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
};

// GoogleTest finds this through the namespace of Cell and prints failures as (3, 2) rather than as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.x << ", " << c.y << ")"; }

class PushTest : public BlockTest {
protected:
    PushOn* open(const std::string& map) {
        PushOn::mapFile = map;
        return run(tw::createNode<PushOn>(), 17, "DayHopThuongMedium", LevelMedium);
    }

    // A swipe of 100 points from the middle of the board ('L', 'R', 'U', 'D').
    static void swipeTowards(char dir) {
        // Screen points grow upwards while map rows grow downwards, so 'U' adds 100 to y here and
        // yet takes the player from cell (2, 2) to (2, 1).
        const tw::Vec2 from{640, 400};
        tw::Vec2 d;
        switch (dir) {
            case 'L': d = {-100, 0}; break;
            case 'R': d = {100, 0}; break;
            case 'U': d = {0, 100}; break;
            default: d = {0, -100}; break;
        }
        swipe(from, from + d);
    }

    static Cell playerOf(PushOn* p) {
        tw::Vec2 c = p->playerCell();
        return {static_cast<int>(c.x), static_cast<int>(c.y)};
    }

    // Goes column by column, so an expected list must be sorted by x and then by y: (1, 2) comes
    // before (2, 1). A GID of 0 means an empty cell.
    static std::vector<Cell> boxesOf(PushOn* p) {
        std::vector<Cell> out;
        for (int x = 0; x < static_cast<int>(p->getMap()->getMapSize().width); ++x)
            for (int y = 0; y < static_cast<int>(p->getMap()->getMapSize().height); ++y)
                if (p->boxLayer->getTileGIDAt({static_cast<float>(x), static_cast<float>(y)})) out.push_back({x, y});
        return out;
    }
};

}  // namespace

TEST_F(PushTest, SwipesWalkAndPushByTheRules) {
    // The first two swipes stay just below 20 points: 640 to 659 is 19, and 13 across with 14 down
    // is about 19.1. With both won and lost false the game must still be running.
    struct Case {
        const char* what;
        const char* map;
        std::vector<std::pair<tw::Vec2, tw::Vec2>> swipes;  // from, to
        Cell player;
        std::vector<Cell> boxes;
        int jumps;
        bool won, lost;
    } cases[] = {
        {"a swipe under 20 points does nothing", "box_push_win.tmx", {{{640, 400}, {659, 400}}}, {2, 2}, {{3, 2}}, 0,
         false, false},
        {"a short diagonal does nothing either", "box_push_win.tmx", {{{640, 400}, {653, 386}}}, {2, 2}, {{3, 2}}, 0,
         false, false},
        {"a plain step moves at once, with the jump sound", "box_push_win.tmx", {{{640, 400}, {640, 300}}}, {2, 3},
         {{3, 2}}, 1, false, false},
        {"a diagonal tie goes vertical (up)", "box_push_win.tmx", {{{640, 400}, {670, 430}}}, {2, 1}, {{3, 2}}, 1,
         false, false},
        {"a diagonal tie goes vertical (down)", "box_push_win.tmx", {{{640, 400}, {610, 370}}}, {2, 3}, {{3, 2}}, 1,
         false, false},
        {"walking into a wall changes nothing", "box_push_blocked.tmx",
         {{{640, 400}, {640, 500}}, {{640, 400}, {540, 400}}}, {1, 1}, {{1, 2}, {2, 1}, {3, 1}}, 0, false, false},
        {"pushing a box against a wall or another box changes nothing", "box_push_blocked.tmx",
         {{{640, 400}, {640, 300}}, {{640, 400}, {740, 400}}}, {1, 1}, {{1, 2}, {2, 1}, {3, 1}}, 0, false, false},
        {"pushing the last box onto its destination wins at once", "box_push_win.tmx", {{{640, 400}, {740, 400}}},
         {3, 2}, {{4, 2}}, 1, true, false},
        {"a push that leaves no box movable loses at once, boxes on destinations or not", "box_push_stuck.tmx",
         {{{640, 400}, {640, 500}}}, {4, 2}, {{1, 1}, {4, 1}}, 1, false, true},
        {"a box on the border is not pushed off the map", "box_push_edge.tmx", {{{640, 400}, {540, 400}}}, {1, 0},
         {{0, 0}}, 0, false, false},
        {"the player does not walk off the map", "box_push_edge.tmx",
         {{{640, 400}, {640, 500}}, {{640, 400}, {640, 300}}}, {1, 0}, {{0, 0}}, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        // plays() counts over the whole history, so sounds of the case before would be added to
        // this one.
        tw::AudioEngine::clearHistory();
        store()->deleteValueForKey("DayHopThuongMedium");
        PushOn* p = open(c.map);
        ASSERT_NE(p, nullptr);
        for (const auto& [from, to] : c.swipes) swipe(from, to);
        EXPECT_EQ(playerOf(p), c.player);
        EXPECT_EQ(boxesOf(p), c.boxes);
        EXPECT_EQ(plays(kJump), c.jumps);
        EXPECT_EQ(p->hasEnded(), c.won || c.lost);
        EXPECT_EQ(store()->getIntegerForKey("DayHopThuongMedium", 0), c.won ? 2 : 0);
        EXPECT_EQ(plays("sounds/_gameover.wav"), c.lost ? 1 : 0);
    }
}

TEST_F(PushTest, AfterAWinSwipesAreIgnored) {
    PushOn* p = open("box_push_win.tmx");
    swipeTowards('R');
    ASSERT_TRUE(p->hasEnded());
    // Cell (2, 2) behind the player is free, so this step would be legal in a running game and
    // bring him there.
    swipeTowards('L');
    EXPECT_EQ(playerOf(p), (Cell{3, 2}));
}

TEST_F(PushTest, ABrokenMapFailsTheSetUp) {
    // The second map can be loaded but was built for the sliding-box screen, so the set-up gets
    // further and stops at the missing layer.
    struct Case {
        const char* map;
        const char* logged;
    } cases[] = {
        {"no_such_map.tmx", "no_such_map.tmx"},
        {"box_slide.tmx", "has no layer \"Player\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        std::vector<std::string> lines;
        tw::Logger::setSink([&](tw::LogLevel, const std::string&, const std::string& line) { lines.push_back(line); });
        PushOn::mapFile = c.map;
        // EXPECT and not ASSERT, so that a failure still reaches the reset of the sink, which
        // holds a reference to the local lines.
        EXPECT_EQ(tw::createNode<PushOn>(), nullptr);
        tw::Logger::setSink(nullptr);
        bool named = false;
        for (const auto& l : lines) named |= l.find(c.logged) != std::string::npos;
        EXPECT_TRUE(named) << "no log line names " << c.logged;
    }
}

// Each shipped map with its solution; each is played swipe by swipe to its win.
TEST_F(PushTest, EveryShippedMapIsWonByItsSolution) {
    struct Case {
        const char* map;
        const char* solution;
    } cases[] = {
        {"Box_normal/boxnormalMedium1.tmx", "LLLDDDUURRDDDLLRRUUURRDLULLLDDDRRUURULLULD"},
        {"Box_normal/boxnormalMedium2.tmx", "ULLDRURDDDRDDLULURRRRDRULLLLLULURURDDLDRRRR"},
        {"Box_normal/boxnormalHard1.tmx", "RRDDRUUURRDDDDRRULDLUULLDLURDRURRDDLURULLDLUULRDRRUULLLRRURR"},
        {"Box_normal/boxnormalHard2.tmx", "RRURULLDLLULLLUURRRRDDLLUDLLUURRDDRDRRURDDULLDRDR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        director()->reset();
        store()->deleteValueForKey("DayHopThuongMedium");
        PushOn* p = open(c.map);
        ASSERT_NE(p, nullptr);
        const std::string moves = c.solution;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            // The win may come with the last move and no sooner, so a solution with spare moves at
            // its end fails here.
            ASSERT_FALSE(p->hasEnded()) << "ended before move " << i;
            swipeTowards(moves[i]);
        }
        EXPECT_TRUE(p->hasEnded());
        EXPECT_EQ(store()->getIntegerForKey("DayHopThuongMedium", 0), 2) << "won";
        EXPECT_EQ(plays("sounds/_gameover.wav"), 0);
    }
}

TEST_F(PushTest, TheHardPuzzleFlagsTheLastBoxAchievement) {
    // Just the first row raises the flag: the other three puzzles have a value above 0 and the
    // hard one is still at 0. The later rows each change one value of it.
    struct Case {
        int hard, medium, wallEasy, wallMedium;
        bool flag;
    } cases[] = {
        {0, 2, 1, 2, true},
        {3, 2, 1, 2, false},
        {0, 0, 1, 2, false},
        {0, 2, 0, 2, false},
        {0, 2, 1, 0, false},
    };
    for (const auto& c : cases) {
        director()->reset();
        store()->setIntegerForKey("DayHopThuongHard", c.hard);
        store()->setIntegerForKey("DayHopThuongMedium", c.medium);
        store()->setIntegerForKey("DayhopChamTuongEasy", c.wallEasy);
        store()->setIntegerForKey("DayHopChamTuongMedium", c.wallMedium);
        Box_normalHard* p = tw::createNode<Box_normalHard>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IsFinishAchievement(), c.flag) << c.hard << c.medium << c.wallEasy << c.wallMedium;
    }
}

TEST_F(PushTest, EachPuzzlePicksOneOfItsTwoMapsByTheParityOfRand) {
    struct Case {
        unsigned seed;
    } cases[] = {{1}, {2}, {3}, {4}, {5}, {6}};
    for (const auto& c : cases) {
        std::srand(c.seed);
        const bool even = std::rand() % 2 == 0;
        // Seeding again replays the number drawn above, so the puzzle's first rand() must give the
        // parity just seen. This holds as long as nothing between here and the puzzle's draw calls
        // rand().
        std::srand(c.seed);
        director()->reset();
        Box_normalHard* p = tw::createNode<Box_normalHard>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getMap()->getFileName(), even ? Box_normalHard::kMap2 : Box_normalHard::kMap1);
    }
}
