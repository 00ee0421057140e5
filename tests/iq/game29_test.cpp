// Puzzle 29 played through taps on the pieces and the two arrows: the poisoned cheese tried
// before any other food, plain cheese as bait that ends the walk, the buffalo and the cabbage,
// the crossing budget, the win at arrival, and the river drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/wideriver/Game29.h"

namespace {

enum Piece { Cabbage, Tiger, Buffalo, Poison, CheeseA, CheeseB, Empty };
constexpr int kRight = 1, kIsland = 0, kLeft = -1;

struct Crossing {
    Piece cargo;
    int to;  // landing
};

// The shortest win: 20 crossings; the tiger takes the two plain cheeses on the way.
const std::vector<Crossing> kSolution = {
    {Poison, kIsland}, {Poison, kLeft},   {Buffalo, kIsland}, {Buffalo, kRight}, {Cabbage, kIsland},
    {Cabbage, kLeft},  {Empty, kIsland},  {CheeseA, kLeft},   {Empty, kIsland},  {Empty, kRight},
    {Tiger, kIsland},  {CheeseB, kLeft},  {Empty, kIsland},   {Empty, kRight},   {Buffalo, kIsland},
    {Tiger, kLeft},    {Poison, kIsland}, {Buffalo, kLeft},   {Empty, kIsland},  {Poison, kLeft}};

std::vector<Crossing> first(std::size_t n) { return {kSolution.begin(), kSolution.begin() + static_cast<long>(n)}; }

class Game29Test : public IqTest {
protected:
    Game29* start() { return show(Game29::create()); }

    static Item17* piece(Game29* g, Piece p) {
        switch (p) {
            case Cabbage: return g->animals[0];
            case Tiger: return g->animals[1];
            case Buffalo: return g->animals[2];
            case Poison: return g->poisonedCheese;
            case CheeseA: return g->cheeseA;
            case CheeseB: return g->cheeseB;
            default: return nullptr;
        }
    }
    void tapPiece(Game29* g, Piece p) {
        Item17* it = piece(g, p);
        tap(it->convertToWorldSpace({it->getContentSize().width / 2, it->getContentSize().height / 2}));
        wait(0.6);
    }
    void row(Game29* g, int to) {
        tap(to < g->boat->getStatus() ? g->leftArrow : g->rightArrow);
        wait(2.1);
    }
    // Board the cargo, row one landing, let it off.
    void cross(Game29* g, const Crossing& c) {
        if (c.cargo != Empty) tapPiece(g, c.cargo);
        row(g, c.to);
        if (c.cargo != Empty && !g->gameOver) tapPiece(g, c.cargo);
    }
    void play(Game29* g, const std::vector<Crossing>& cs) {
        for (const Crossing& c : cs) cross(g, c);
    }
};

struct RuleCase {
    const char* name;
    std::vector<Crossing> crossings;
    bool won;
    std::vector<Piece> eaten;  // shrunk away; a loss when an animal or the poisoned cheese is among them
    const char* counter;
};

class Game29Rules : public Game29Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Game29Rules, DecideEachArrival) {
    const RuleCase& c = GetParam();
    LibUserDefautl::getInstance()->setLevel(1, 28);
    Game29* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.crossings);
    wait(1.2);  // past the loss panel's delay
    bool lost = false;
    for (Piece p : {Cabbage, Tiger, Buffalo, Poison, CheeseA, CheeseB}) {
        const bool eaten = std::find(c.eaten.begin(), c.eaten.end(), p) != c.eaten.end();
        EXPECT_EQ(piece(g, p)->getIsDestroy(), eaten) << p;
        if (eaten && p != CheeseA && p != CheeseB) lost = true;
    }
    EXPECT_EQ(g->gameOver, c.won || lost);
    EXPECT_EQ(g->gameWinImage->getOpacity(), c.won ? 255 : 0);
    EXPECT_EQ(g->gameOverImage->getOpacity() > 0, lost);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), lost ? 1 : 0);
    EXPECT_EQ(g->counterLabel->getString(), c.counter);
    EXPECT_EQ(g->leftArrow->isVisible(), !(c.won || lost));
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), c.won ? 29 : 28);
    if (c.won || lost) {
        for (Item17* a : g->animals) EXPECT_EQ(a->getOpacity(), 170);
        EXPECT_EQ(g->cheeseA->getOpacity(), 255);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game29Rules,
    ::testing::Values(
        // The winning arrival spends no crossing: 19 spent, 13 left.
        RuleCase{"Solution", kSolution, true, {CheeseA, CheeseB}, "13"},
        RuleCase{"TigerLeftWithThePoison", {{Cabbage, kIsland}}, false, {Poison}, "31"},
        // The poisoned cheese is tried before the plain one lying beside it.
        // The tiger takes one plain cheese as bait; later the poisoned one is tried before the other.
        RuleCase{"PoisonBeforePlainCheese", {{Tiger, kIsland}, {Empty, kRight}, {Poison, kIsland}, {Empty, kLeft}},
                 false, {CheeseA, Poison}, "28"},
        RuleCase{"BuffaloEatsTheCabbage",
                 {{Poison, kIsland}, {Poison, kLeft}, {Buffalo, kIsland}, {Buffalo, kRight}, {Tiger, kIsland}}, false,
                 {Cabbage}, "27"},
        // One tiger does not outnumber one buffalo.
        RuleCase{"TigerBesideBuffaloIsQuiet", first(5), false, {}, "27"},
        // The cabbage eats nothing, not even cheese, when left with one.
        RuleCase{"CabbageBesideCheese", first(9), false, {}, "23"},
        // Buffalo and cabbage are left together, but the tiger's bait ends the walk first.
        RuleCase{"BaitSavesTheCabbage", first(19), false, {CheeseA, CheeseB}, "13"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game29Test, TheThirtySecondArrivalLosesAtOnceWithoutEating) {
    Game29* g = start();
    cross(g, {Poison, kIsland});
    for (int i = 0; i < 30; ++i) cross(g, {Empty, i % 2 == 0 ? kLeft : kIsland});
    EXPECT_EQ(g->counterLabel->getString(), "1");
    EXPECT_FALSE(g->gameOver);
    tap(g->leftArrow);  // island -> left, the 32nd arrival
    wait(2.0 + 1.0 / 30);
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->counterLabel->getString(), "0");
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_FALSE(g->leftArrow->isVisible());
    EXPECT_FALSE(g->rightArrow->isVisible());
    for (Item17* a : g->animals) EXPECT_FALSE(a->getIsDestroy());
    // Nothing moves any more.
    const long jumps = countSound("sounds/_jump.wav");
    tapPiece(g, Poison);
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
}

TEST_F(Game29Test, OnlyPiecesAtTheBoatsLandingBoardAndTheSeatTakesOne) {
    Game29* g = start();
    tapPiece(g, Buffalo);  // on the left bank, away from the boat
    EXPECT_FALSE(piece(g, Buffalo)->getIsOnBoat());
    tapPiece(g, Tiger);
    tapPiece(g, Cabbage);  // the seat is taken
    EXPECT_EQ(g->boat->getItem1OnBoat(), piece(g, Tiger));
    EXPECT_FALSE(piece(g, Cabbage)->getIsOnBoat());
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
}

struct DragCase {
    const char* name;
    float dx;
    float worldX;
};

class Game29Drags : public Game29Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Game29Drags, MoveTheRiverWithinItsBounds) {
    const DragCase& c = GetParam();
    Game29* g = start();
    const tw::Vec2 from{640, 500};
    director()->queueTouch(tw::TouchPhase::Began, 1, from);
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Moved, 1, from + tw::Vec2{c.dx, 0});
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Ended, 1, from + tw::Vec2{c.dx, 0});
    director()->runFrames(1);
    EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), c.worldX);
}

INSTANTIATE_TEST_SUITE_P(Cases, Game29Drags,
                         ::testing::Values(DragCase{"TowardTheLeftBank", 300, -980},
                                           DragCase{"PastTheRightEdgeIsIgnored", -100, -1280},
                                           DragCase{"ToTheLeftEdgeIsIgnored", 1280, -1280},
                                           DragCase{"JustShortOfTheLeftEdge", 1279, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game29Test, ArrowsFollowTheBoatAndTheCameraFollowsIt) {
    Game29* g = start();
    // At the right bank only the left arrow acts (it shows its dimmed picture).
    EXPECT_FALSE(g->leftArrow->isBright());
    EXPECT_TRUE(g->rightArrow->isBright());
    tap(g->rightArrow);  // refused
    wait(2.1);
    EXPECT_EQ(g->boat->getStatus(), kRight);
    cross(g, {Poison, kIsland});
    EXPECT_FALSE(g->leftArrow->isBright());
    EXPECT_FALSE(g->rightArrow->isBright());
    EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), -620);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 1260);
    cross(g, {Empty, kLeft});
    EXPECT_TRUE(g->leftArrow->isBright());
    EXPECT_FALSE(g->rightArrow->isBright());
    EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), 0);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 580);
}

TEST_F(Game29Test, ResetRebuildsAndNextLeaves) {
    Game29* g = start();
    cross(g, {Poison, kIsland});
    tap(g->btReset);
    settle();
    Game29* fresh = screen<Game29>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->counterLabel->getString(), "32");
    play(fresh, kSolution);
    tap(fresh->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game29");
}

}  // namespace
