// The food-chain levels played from their start: each level's own layout, help picture and
// answer, a full solution through taps to the win and on to the next puzzle, and the losses and
// safe moves their layouts make possible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "WideRiverDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/wideriver/FoodChains.h"
#if __has_include("iq/measures/Game25.h")
#define TW_AFTER_FOOD_CHAIN "Game25"
#else
#define TW_AFTER_FOOD_CHAIN "SelectGameLevel"
#endif

namespace {

using Make = std::function<Game17*()>;

struct Level {
    const char* name;
    Make make;
    int index;
    int helpZ;
    std::vector<int> kinds;     // by slot
    std::vector<int> landings;  // by slot
    bool bait;
    const char* next;
    std::vector<WideRiverTest::Crossing> plan;  // a shortest solution
};

enum : int { W = Item17::kWolf, S = Item17::kSheep, C = Item17::kCabbage, N = Item17::kSnake, H = Item17::kHyena,
             T = Item17::kTiger, B = Item17::kBuffalo };

const std::vector<Level>& levels() {
    static const std::vector<Level> all = {
        {"Game17", [] { return Game17::create(); }, 16, 2, {N, C, S, S, S, W, W}, {1, 1, 1, 1, 1, 1, 1}, false,
         "Game18",
         {{"01", 0}, {"", 1}, {"25", 0}, {"02", -1}, {"0", 0}, {"5", 1}, {"34", 0}, {"34", -1}, {"", 0}, {"", 1},
          {"56", 0}, {"56", -1}, {"", 0}, {"01", -1}}},
        {"Game18", [] { return Game18::create(); }, 17, 2, {N, H, S, S, W}, {1, 1, 1, 0, -1}, false, "Game19",
         {{"02", 0}, {"23", -1}, {"", 0}, {"", 1}, {"1", 0}, {"01", -1}}},
        {"Game19", [] { return Game19::create(); }, 18, 2, {C, B, S, T, B, T}, {1, 1, 1, 1, 1, 1}, false, "Game20",
         {{"02", 0}, {"0", 1}, {"14", 0}, {"", 1}, {"35", 0}, {"35", -1}, {"", 0}, {"14", -1}, {"", 0}, {"", 1},
          {"0", 0}, {"02", -1}}},
        {"Game20", [] { return Game20::create(); }, 19, 2, {S, C, T, T, C, T}, {1, 1, 1, 0, 0, -1}, false, "Game21",
         {{"0", 0}, {"34", -1}, {"", 0}, {"", 1}, {"12", 0}, {"01", -1}, {"0", 0}, {"02", -1}}},
        {"Game21", [] { return Game21::create(); }, 20, 2, {N, S, S, W, T}, {1, 1, 1, 1, 1}, false, "Game22",
         {{"04", 0}, {"0", 1}, {"03", 0}, {"34", -1}, {"", 0}, {"", 1}, {"12", 0}, {"12", -1}, {"4", 0}, {"04", -1}}},
        {"Game22", [] { return Game22::create(); }, 21, 2, {C, C, S, T, N, T}, {1, 1, 1, 1, 0, -1}, false, "Game23",
         {{"2", 0}, {"4", 1}, {"03", 0}, {"03", -1}, {"", 0}, {"", 1}, {"14", 0}, {"12", -1}, {"2", 0}, {"24", -1}}},
        {"Game23", [] { return Game23::create(); }, 22, 15, {N, S, S, W, T, C}, {1, 1, 1, 1, 1, 0}, true, "Game24",
         {{"04", 0}, {"0", 1}, {"03", 0}, {"0", 1}, {"12", 0}, {"12", -1}, {"c", 0}, {"34", -1}, {"4", 0}, {"4", 1},
          {"04", 0}, {"0c", -1}, {"", 0}, {"45", -1}}},
        {"Game24", [] { return Game24::create(); }, 23, 15, {S, S, W, W, N, N}, {1, 1, 1, 1, 1, 0}, true,
         TW_AFTER_FOOD_CHAIN,
         {{"24", 0}, {"2", 1}, {"01", 0}, {"01", -1}, {"c", 0}, {"c", 1}, {"23", 0}, {"23", -1}, {"2", 0}, {"2", 1},
          {"2c", 0}, {"2c", -1}, {"", 0}, {"45", -1}}},
    };
    return all;
}

class FoodChainLevels : public WideRiverTest, public ::testing::WithParamInterface<Level> {};

constexpr int kCheese = -1;

// One crossing of a written answer ("Snake + 2 sheep → island"): the kinds carried, sorted,
// and the landing; or of a plan, with the kinds of its slots.
using Carried = std::pair<std::vector<int>, int>;

std::vector<Carried> writtenCrossings(const std::string& text) {
    static const std::map<std::string, int> kinds = {
        {"rắn", N}, {"bắp cải", C}, {"cừu", S}, {"sói", W}, {"hổ", T}, {"trâu", B}, {"linh cẩu", H},
        {"phô mai", kCheese}, {"snake", N}, {"snakes", N}, {"cabbage", C}, {"sheep", S}, {"wolf", W},
        {"wolves", W}, {"tiger", T}, {"tigers", T}, {"buffalo", B}, {"buffaloes", B}, {"hyena", H},
        {"cheese", kCheese}};
    static const std::map<std::string, int> landings = {{"đảo", 0}, {"bờ phải", 1}, {"bờ trái", -1},
                                                        {"island", 0}, {"right bank", 1}, {"left bank", -1}};
    static const std::regex crossing("[0-9]+\\. ([^→\\n]+?) → (đảo|bờ phải|bờ trái|island|right bank|left bank)");
    static const std::regex item("(?:([0-9]) )?(.+)");
    std::vector<Carried> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), crossing); it != std::sregex_iterator(); ++it) {
        std::vector<int> carried;
        std::string cargo = (*it)[1];
        cargo[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cargo[0])));
        if (cargo != "thuyền trống" && cargo != "empty boat") {
            for (std::size_t at = 0; at <= cargo.size();) {
                const std::size_t plus = std::min(cargo.find(" + ", at), cargo.size());
                std::smatch m;
                const std::string one = cargo.substr(at, plus - at);
                if (!std::regex_match(one, m, item) || !kinds.count(m[2])) {
                    ADD_FAILURE() << "unknown cargo '" << one << "'";
                    break;
                }
                for (int n = m[1].matched ? std::stoi(m[1]) : 1; n > 0; --n) carried.push_back(kinds.at(m[2]));
                at = plus + 3;
            }
        }
        std::sort(carried.begin(), carried.end());
        out.push_back({carried, landings.at((*it)[2])});
    }
    return out;
}

TEST_P(FoodChainLevels, TheWrittenAnswerIsThePlan) {
    const Level& l = GetParam();
    std::vector<Carried> planned;
    for (const Crossing& c : l.plan) {
        std::vector<int> carried;
        for (char slot : c.carried) carried.push_back(slot == 'c' ? kCheese : l.kinds[static_cast<std::size_t>(slot - '0')]);
        std::sort(carried.begin(), carried.end());
        planned.push_back({carried, c.to});
    }
    for (const char* language : kLanguages)
        EXPECT_EQ(writtenCrossings(answerText("Dapan" + std::to_string(l.index + 1), language)), planned) << language;
}

TEST_P(FoodChainLevels, StartAsLaidOut) {
    const Level& l = GetParam();
    Game17* g = show(l.make());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(runningClass(), l.name);
    EXPECT_EQ(g->puzzleIndex, l.index);
    EXPECT_EQ(g->helpSprite->getLocalZOrder(), l.helpZ);
    EXPECT_EQ(g->answerLabel->getString().empty(), false);
    ASSERT_EQ(g->animals.size(), l.kinds.size());
    for (std::size_t i = 0; i < l.kinds.size(); ++i) {
        Item17* a = g->animals[i];
        EXPECT_EQ(a->getTypeAnimal(), l.kinds[i]) << i;
        EXPECT_EQ(a->getStatus(), l.landings[i]) << i;
        const tw::Vec2 at = l.landings[i] == 1   ? a->getPosRightOnLand()
                            : l.landings[i] == 0 ? a->getPosMidOnLand()
                                                 : a->getPosLeftOnLand();
        EXPECT_EQ(a->getPosition(), at) << i;
        EXPECT_EQ(a->getPosRightOnLand(), g->getPosRightItem(static_cast<int>(i)));
    }
    EXPECT_EQ(g->cheeseItem != nullptr, l.bait);
    if (g->cheeseItem) {
        EXPECT_EQ(g->cheeseItem->getStatus(), -1);
        EXPECT_EQ(g->cheeseItem->getPosition(), g->getPosLeftItem(6));
    }
    EXPECT_EQ(g->boat->getStatus(), 1);
    EXPECT_FLOAT_EQ(g->worldNode->getPositionX(), -1280);
    EXPECT_FALSE(g->leftArrow->isBright());
    EXPECT_TRUE(g->rightArrow->isBright());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(FoodChainLevels, SolutionWinsAndNextOpensTheFollowingPuzzle) {
    const Level& l = GetParam();
    LibUserDefautl::getInstance()->setLevel(1, l.index);
    Game17* g = show(l.make());
    ASSERT_NE(g, nullptr);
    play(g, movesFor(l.plan));
    EXPECT_TRUE(g->gameOver);
    for (Item17* a : g->animals) {
        EXPECT_EQ(a->getStatus(), -1);
        EXPECT_FALSE(a->getIsDestroy());
    }
    EXPECT_TRUE(g->btNext->isVisible());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), l.index + 1);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    EXPECT_EQ(interstitials(), 1);
    wait(0.6);
    tap(g->btNext);
    settle();
    EXPECT_EQ(runningClass(), l.next);
}

INSTANTIATE_TEST_SUITE_P(All, FoodChainLevels, ::testing::ValuesIn(levels()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- what the levels' own layouts allow -------------------------------------------------------

constexpr int kNone = -1;

struct LevelMeal {
    const char* name;
    Make make;
    std::string moves;
    int eater, prey;  // slots, kNone for a safe arrival
};

class FoodChainLevelMeals : public WideRiverTest, public ::testing::WithParamInterface<LevelMeal> {};

TEST_P(FoodChainLevelMeals, AtTheLastArrival) {
    const LevelMeal& c = GetParam();
    Game17* g = show(c.make());
    ASSERT_NE(g, nullptr);
    play(g, c.moves);
    EXPECT_EQ(g->gameOver, c.prey != kNone);
    for (std::size_t i = 0; i < g->animals.size(); ++i) {
        const int slot = static_cast<int>(i);
        EXPECT_EQ(g->animals[i]->getIsDestroy(), slot == c.prey) << "slot " << i;
        // Only the eater leaps (the prey buzzes away).
        if (slot != c.prey) {
            EXPECT_EQ(g->animals[i]->getNumberOfRunningActions() > 0, slot == c.eater) << "slot " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodChainLevelMeals,
    ::testing::Values(
        // The snake, first of the list, eats the sheep before the hyena eats the snake; the wolf
        // alone on the left bank eats nothing.
        LevelMeal{"Game18EmptyToTheIsland", [] { return Game18::create(); }, "W", 0, 2},
        // The cabbage eats nothing; the first buffalo eats it.
        LevelMeal{"Game19EmptyToTheIsland", [] { return Game19::create(); }, "W", 1, 0},
        // Two tigers with two buffaloes left behind: no buffalo is eaten.
        LevelMeal{"Game19TwoTigersTwoBuffaloes", [] { return Game19::create(); }, "02W", kNone, kNone},
        // A tiger left with the sheep eats it.
        LevelMeal{"Game19TigerAndSheep", [] { return Game19::create(); }, "01W", 3, 2},
        // The tiger and the cabbage on the island, and the lone tiger of the left bank, eat nothing.
        LevelMeal{"Game20TigersBesideCabbages", [] { return Game20::create(); }, "02WW", kNone, kNone},
        // The snake on the island and the tiger on the left bank are safe alone; brought to the
        // tiger, away from the boat, the snake eats it.
        LevelMeal{"Game22SnakeAloneIsSafe", [] { return Game22::create(); }, "2W", kNone, kNone},
        LevelMeal{"Game22SnakeMeetsTheTiger", [] { return Game22::create(); }, "2W24W4E", 4, 5},
        // Left behind with a wolf but outnumbered, the sheep are safe; with the snake they are not.
        LevelMeal{"Game21SnakeAndTigerGo", [] { return Game21::create(); }, "04W", kNone, kNone},
        LevelMeal{"Game21WolfAndTigerGo", [] { return Game21::create(); }, "34W", 0, 1},
        // The bait on the left bank is eaten at the first arrival that leaves an eater with it.
        LevelMeal{"Game24WolfMeetsTheBait", [] { return Game24::create(); }, "24W4W2E", 2, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WideRiverTest, BaitIsEatenOnlyOnceInTheLastLevel) {
    Game24* g = show(Game24::create());
    ASSERT_NE(g, nullptr);
    play(g, "24W4W2E");  // the wolf on the left bank eats the bait
    ASSERT_TRUE(g->cheeseItem->getIsDestroy());
    EXPECT_FALSE(g->gameOver);
    wait(2.5);
    // Back to the left bank and away again: the wolf stays put.
    play(g, "WE");
    EXPECT_FALSE(g->gameOver);
    EXPECT_EQ(g->animals[2]->getNumberOfRunningActions(), 0u);
}

}  // namespace
