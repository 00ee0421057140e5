// The food-chain crossing played through taps and the clock: who eats whom when the boat
// arrives (boat's landing spared, the wolf and tiger counts, the first eater of the list, the
// bait), the arrows, the drag of the world, the win with animals still seated, Reset and Next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "WideRiverDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/wideriver/FoodChains.h"
#include "iq/wideriver/WideRiver.h"

namespace {

enum : int { W = Item17::kWolf, S = Item17::kSheep, C = Item17::kCabbage, N = Item17::kSnake, H = Item17::kHyena,
             T = Item17::kTiger, B = Item17::kBuffalo };
constexpr int R = 1, I = 0, L = -1;

struct Animal {
    int kind;
    int landing;
};

// A level laid out by the test: the food-chain screen with any animals at any landings.
class Board : public Game17 {
public:
    static inline std::vector<Animal> layout;
    static inline bool bait = false;
    static Board* create() { return tw::createNode<Board>(); }
    bool init() override {
        if (!GameScr::init()) return false;
        std::vector<Placing> placings;
        for (const Animal& a : layout) placings.push_back({a.kind, a.landing});
        return initLevel({16, "gameLayer/help_17%s.png", 2, placings, bait});
    }
};

class FoodChainTest : public WideRiverTest {
protected:
    Board* board(std::vector<Animal> animals, bool withBait = false) {
        Board::layout = std::move(animals);
        Board::bait = withBait;
        return show(Board::create());
    }
    // The animals (other than the prey) that are moving right after an arrival: the eater.
    static std::vector<int> moving(Game17* g, Item17* prey) {
        std::vector<int> slots;
        for (std::size_t i = 0; i < g->animals.size(); ++i)
            if (g->animals[i] != prey && g->animals[i]->getNumberOfRunningActions() > 0)
                slots.push_back(static_cast<int>(i));
        return slots;
    }
};

// --- who eats at an arrival -------------------------------------------------------------------

constexpr int kNone = -1, kCheese = -2;

struct MealCase {
    const char* name;
    std::vector<Animal> animals;
    bool bait;
    std::string moves;
    int eater;  // slot, or kNone
    int prey;   // slot, kCheese or kNone
};

class FoodChainMeals : public FoodChainTest, public ::testing::WithParamInterface<MealCase> {};

TEST_P(FoodChainMeals, AtTheArrival) {
    const MealCase& c = GetParam();
    Board* g = board(c.animals, c.bait);
    ASSERT_NE(g, nullptr);
    play(g, c.moves);
    Item17* prey = c.prey == kCheese ? g->cheeseItem : c.prey == kNone ? nullptr : g->animals.at(c.prey);
    for (std::size_t i = 0; i < g->animals.size(); ++i)
        EXPECT_EQ(g->animals[i]->getIsDestroy(), g->animals[i] == prey) << "slot " << i;
    if (g->cheeseItem) {
        EXPECT_EQ(g->cheeseItem->getIsDestroy(), c.prey == kCheese);
    }
    EXPECT_EQ(moving(g, prey), c.eater == kNone ? std::vector<int>{} : std::vector<int>{c.eater});
    const bool lost = prey && prey != g->cheeseItem;
    EXPECT_EQ(g->gameOver, lost);
    if (prey) {
        // The camera turns to the meal.
        wait(0.3);
        EXPECT_NEAR(g->worldNode->getPositionX(), wideriver::cameraTarget(prey->getPosition()).x, 0.01);
    }
    wait(1.0);
    EXPECT_EQ(interstitials(), lost ? 1 : 0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), lost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodChainMeals,
    ::testing::Values(
        // Nothing at the boat's landing eats, on the bank or seated; the other landings do.
        MealCase{"BoatLandingSparesTheBank", {{N, I}, {S, I}, {C, R}}, false, "W", kNone, kNone},
        MealCase{"BoatLandingSparesTheSeated", {{N, R}, {S, R}}, false, "01W", kNone, kNone},
        MealCase{"LeftBehindOnTheBank", {{N, R}, {S, R}, {C, L}}, false, "W", 0, 1},
        MealCase{"FarBankToo", {{C, R}, {N, L}, {S, L}}, false, "W", 1, 2},
        // The wolves must be at least as many as the sheep (left behind on the right bank).
        MealCase{"TwoWolvesTwoSheep", {{W, R}, {W, R}, {S, R}, {S, R}}, false, "W", 0, 2},
        MealCase{"OneWolfTwoSheep", {{W, R}, {S, R}, {S, R}}, false, "W", kNone, kNone},
        MealCase{"TwoWolvesThreeSheep", {{W, R}, {S, R}, {W, R}, {S, R}, {S, R}}, false, "W", kNone, kNone},
        // A tiger needs more tigers than buffaloes, but always eats a sheep.
        MealCase{"OneTigerOneBuffalo", {{T, R}, {B, R}}, false, "W", kNone, kNone},
        MealCase{"TwoTigersOneBuffalo", {{B, R}, {T, R}, {T, R}}, false, "W", 1, 0},
        MealCase{"TwoTigersTwoBuffaloes", {{T, R}, {B, R}, {T, R}, {B, R}}, false, "W", kNone, kNone},
        MealCase{"TigerAndSheepAmongBuffaloes", {{B, R}, {B, R}, {T, R}, {S, R}}, false, "W", 2, 3},
        MealCase{"TigerLeavesTheCabbage", {{T, R}, {C, R}}, false, "W", kNone, kNone},
        // The first animal of the list that does eat acts: the snake before the wolf, and a wolf
        // held back by its count does not stop the walk.
        MealCase{"SnakeBeforeWolf", {{S, R}, {N, R}, {W, R}}, false, "W", 1, 0},
        MealCase{"HeldBackWolfThenSheep", {{W, R}, {S, R}, {S, R}, {C, R}}, false, "W", 1, 3},
        MealCase{"HyenaEatsSnake", {{H, R}, {N, R}}, false, "W", 0, 1},
        MealCase{"SnakeEatsTiger", {{N, R}, {T, R}}, false, "W", 0, 1},
        // The bait is eaten before any prey and ends the check: nothing else is eaten, even at
        // the other landing.
        MealCase{"BaitBeforePrey", {{W, L}, {S, L}, {S, R}}, true, "W", 0, kCheese},
        MealCase{"BaitSparesTheOtherLanding", {{W, L}, {N, R}, {S, R}}, true, "W", 0, kCheese},
        MealCase{"CabbageIgnoresTheBait", {{C, L}, {N, R}, {S, R}}, true, "W", 1, 2},
        // An unknown kind looks like a cabbage and eats nothing, not even the bait.
        MealCase{"UnknownKindEatsNothing", {{9, L}, {S, R}, {C, R}}, true, "W", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodChainTest, RulesRunOnlyAtArrivals) {
    // Snake and sheep on the left bank: boarding and leaving at the right bank changes nothing.
    Board* g = board({{C, R}, {N, L}, {S, L}});
    play(g, "00");
    EXPECT_FALSE(g->gameOver);
    EXPECT_FALSE(g->animals[2]->getIsDestroy());
    play(g, "W");
    EXPECT_TRUE(g->gameOver);
    EXPECT_TRUE(g->animals[2]->getIsDestroy());
}

TEST_F(FoodChainTest, TheBaitIsEatenOnce) {
    Board* g = board({{W, L}, {S, R}, {S, R}}, true);
    play(g, "W");
    ASSERT_TRUE(g->cheeseItem->getIsDestroy());
    wait(2.5);  // the glide to the cheese and back, and the shrinking
    EXPECT_FLOAT_EQ(g->cheeseItem->getScaleX(), 0);
    EXPECT_LT(distance(g->animals[0]->getPosition(), g->animals[0]->getPosLeftOnLand()), 0.01f);
    play(g, "EW");
    EXPECT_FALSE(g->gameOver);
    EXPECT_EQ(g->animals[0]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(g->cheeseItem->getStatus(), L);
}

TEST_F(FoodChainTest, EmptyBoatAwayAtTheStartLoses) {
    show(Game17::create());
    Game17* g = screen<Game17>();
    ASSERT_NE(g, nullptr);
    play(g, "W");
    // The snake, first of the list, eats the first sheep.
    EXPECT_TRUE(g->gameOver);
    EXPECT_TRUE(g->animals[2]->getIsDestroy());
    EXPECT_EQ(moving(g, g->animals[2]), std::vector<int>{0});
    wait(0.9);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    wait(0.2);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_FALSE(g->leftArrow->isVisible());
    EXPECT_FALSE(g->rightArrow->isVisible());
    for (Item17* a : g->animals) EXPECT_EQ(a->getOpacity(), 170);
    EXPECT_TRUE(g->btBack->isVisible());
}

// --- seats, arrows and taps -------------------------------------------------------------------

TEST_F(FoodChainTest, ArrowsFollowTheBoatsLanding) {
    Board* g = board({{C, R}, {C, R}, {C, R}});
    struct Expect {
        std::string moves;
        int landing;
        bool leftActs, rightActs;
    };
    // A dimmed arrow is the one that rows; the boat may go empty.
    const std::vector<Expect> steps = {
        {"", R, true, false}, {"W", I, true, true}, {"W", L, false, true}, {"E", I, true, true}, {"E", R, true, false}};
    for (const Expect& e : steps) {
        play(g, e.moves);
        EXPECT_EQ(g->boat->getStatus(), e.landing) << e.moves;
        EXPECT_EQ(!g->leftArrow->isBright(), e.leftActs) << e.moves;
        EXPECT_EQ(!g->rightArrow->isBright(), e.rightActs) << e.moves;
        EXPECT_NEAR(g->boat->getPositionX(), g->boat->getNextPoint().x, 0.01) << e.moves;
        EXPECT_NEAR(g->worldNode->getPositionX(), wideriver::cameraTarget(g->boat->getNextPoint()).x, 0.01) << e.moves;
    }
    // The undimmed arrow does nothing at a bank.
    row(g->rightArrow);
    EXPECT_EQ(g->boat->getStatus(), R);
    EXPECT_TRUE(g->goReady);
}

TEST_F(FoodChainTest, SeatsAndRefusedTaps) {
    Board* g = board({{C, R}, {C, R}, {C, R}, {C, I}});
    play(g, "3");  // on the island, away from the boat
    EXPECT_FALSE(g->animals[3]->getIsOnBoat());
    EXPECT_EQ(countSound("sounds/_jump.wav"), 0);
    play(g, "012");  // the third finds both seats taken
    EXPECT_EQ(g->boat->getItem1OnBoat(), g->animals[0]);
    EXPECT_EQ(g->boat->getItem2OnBoat(), g->animals[1]);
    EXPECT_FALSE(g->animals[2]->getIsOnBoat());
    EXPECT_EQ(countSound("sounds/_jump.wav"), 2);
    // Seat 1 freed, the next boarder takes it.
    play(g, "02");
    EXPECT_EQ(g->boat->getItem1OnBoat(), g->animals[2]);
    EXPECT_LT(distance(g->animals[0]->getPosition(), g->animals[0]->getPosRightOnLand()), 0.01f);
    // A tap during the crossing is refused; the seated ride along and take the new landing.
    tap(g->leftArrow);
    wait(1.0);
    tap(middleOf(g->animals[2]));
    EXPECT_EQ(g->animals[2]->getStatus(), R);
    wait(1.1);
    EXPECT_EQ(g->animals[2]->getStatus(), I);
    EXPECT_EQ(g->animals[1]->getStatus(), I);
    EXPECT_EQ(g->animals[0]->getStatus(), R);
    EXPECT_TRUE(g->animals[2]->getIsOnBoat());
    play(g, "2");
    EXPECT_LT(distance(g->animals[2]->getPosition(), g->animals[2]->getPosMidOnLand()), 0.01f);
    EXPECT_EQ(g->animals[2]->getLocalZOrder(), 3);
    EXPECT_EQ(g->animals[1]->getLocalZOrder(), 4);
}

TEST_F(FoodChainTest, DragMovesTheWorldInsideItsEdges) {
    Board* g = board({{C, R}});
    struct DragCase {
        float dx;
        float x;  // where the world ends
    };
    const std::vector<DragCase> drags = {
        {500, -780}, {-300, -1080}, {1080, -1080} /* to 0: ignored */, {-200, -1080} /* past -1280 */, {1079, -1}};
    for (const DragCase& d : drags) {
        director()->queueTouch(tw::TouchPhase::Began, 1, {200, 500});
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, {200 + d.dx, 500});
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, {200 + d.dx, 500});
        director()->runFrames(1);
        EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), d.x) << d.dx;
    }
    // No drag while the boat crosses.
    tap(g->leftArrow);
    wait(0.5);
    const float x = g->worldNode->getPositionX();
    director()->queueTouch(tw::TouchPhase::Began, 1, {200, 500});
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Moved, 1, {600, 500});
    director()->runFrames(1);
    EXPECT_FALSE(g->dragAllowed);
    EXPECT_NE(g->worldNode->getPositionX(), x + 400);
    director()->queueTouch(tw::TouchPhase::Ended, 1, {600, 500});
    director()->runFrames(1);
}

TEST_F(FoodChainTest, WinWithTheLastAnimalsStillSeated) {
    LibUserDefautl::getInstance()->setLevel(1, 16);
    Board* g = board({{S, R}, {C, L}}, true);
    play(g, "0WW");
    EXPECT_TRUE(g->gameOver);
    EXPECT_TRUE(g->animals[0]->getIsOnBoat());
    EXPECT_TRUE(g->btNext->isVisible());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 17);
    // The bait keeps its look; the animals are dimmed.
    EXPECT_EQ(g->cheeseItem->getOpacity(), 255);
    EXPECT_EQ(g->animals[1]->getOpacity(), 170);
}

TEST_F(FoodChainTest, WinWhereverTheBaitLies) {
    Board* g = board({{C, R}}, true);
    // The cheese goes to the island, then the cabbage over.
    play(g, "WWcEcE0WW");
    EXPECT_EQ(g->cheeseItem->getStatus(), I);
    EXPECT_TRUE(g->gameOver);
    EXPECT_TRUE(g->btNext->isVisible());
}

TEST_F(FoodChainTest, ResetAndNext) {
    show(Game17::create());
    Game17* g = screen<Game17>();
    play(g, "0");
    tap(g->btReset);
    settle();
    Game17* fresh = screen<Game17>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(runningClass(), "Game17");
    EXPECT_FALSE(fresh->animals[0]->getIsOnBoat());
    fresh->nextGame();
    settle();
    EXPECT_EQ(runningClass(), "Game18");
}

// --- a broken river ---------------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    std::function<GameScr*()> make;
    const char* content;  // written over "gameBG16/gameBG16.json"
};

class BrokenRiver : public FoodChainTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRiver, FailsTheSetUpWithOneLineNamingTheLayout) {
    const BrokenCase& c = GetParam();
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("iq_river_" + std::to_string(::getpid()) + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "gameBG16");
    std::ofstream(dir / "gameBG16/gameBG16.json") << c.content;
    tw::FileUtils::getInstance()->setSearchPaths({dir.string(), "iconads", "gameBG1", "thinking", "thinking2"});
    errors.clear();
    EXPECT_EQ(c.make(), nullptr);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("gameBG16/gameBG16.json"), std::string::npos) << errors[0];
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRiver,
    ::testing::Values(BrokenCase{"Couples", [] { return static_cast<GameScr*>(Game16::create()); }, "{\"version\": 1"},
                      BrokenCase{"FoodChain", [] { return static_cast<GameScr*>(Game17::create()); }, "[]"},
                      BrokenCase{"Bait", [] { return static_cast<GameScr*>(Game23::create()); },
                                 R"({"version": 1, "root": {"type": "Layout", "size": [2560, "800"]}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
