// The monks-and-natives crossing played through taps and the clock: who is outnumbered where,
// who falls and who attacks, the empty boat, the win on arrival, Reset and Next; and the set-up
// of every two-seat crossing in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CrossingDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/crossings/Game11.h"
#include "iq/crossings/Game12.h"
#include "iq/crossings/Game2.h"
#include "iq/crossings/Game3.h"
#include "iq/crossings/Game4.h"

namespace {

// Pieces 0..2 are the monks, 3..5 the natives.
class Game2Test : public CrossingTest<Game2> {
protected:
    std::vector<Item*> pieces(Game2* g) override {
        std::vector<Item*> out;
        for (const auto& p : g->passengers) out.push_back(p.get());
        return out;
    }
};

// Natives over two by two, monks over with one pair coming back, natives last.
std::vector<Tap> solution() {
    return ferry({3, 4}) + ferry({3}) + ferry({3, 5}) + ferry({3}) + ferry({0, 1}) + ferry({0, 4}) + ferry({0, 2}) +
           ferry({5}) + ferry({3, 4}) + ferry({3}) + ferry({3, 5}, false);
}

enum class End { Playing, Won, Lost };

struct RuleCase {
    const char* name;
    std::vector<Tap> steps;
    End end;
    std::vector<int> status;     // every passenger's status at the end
    std::vector<int> fallen;     // monks that fall, in list order
    std::vector<int> attackers;  // natives that jump, the k-th at the k-th fallen monk
};

class Game2Rules : public Game2Test, public ::testing::WithParamInterface<RuleCase> {};

float distance(tw::Vec2 a, tw::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_P(Game2Rules, DecideTheCrossing) {
    const RuleCase& c = GetParam();
    Game2* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.steps);
    wait(1.5);  // past the loss panel's delay
    EXPECT_EQ(statuses(g), c.status);
    EXPECT_EQ(g->gameOver, c.end != End::Playing);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
    EXPECT_EQ(g->btNext->isVisible(), c.end == End::Won);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == End::Lost ? 255 : 0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), c.end == End::Lost ? 1 : 0);
    const std::vector<Item*> all = pieces(g);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Item* p = all[static_cast<std::size_t>(i)];
        EXPECT_EQ(p->getOpacity(), c.end == End::Playing ? 255 : 170);
        const bool fell = std::find(c.fallen.begin(), c.fallen.end(), i) != c.fallen.end();
        EXPECT_EQ(p->getScaleX() < 0.99f, fell);
        if (i < 3) continue;
        // A native reaches its monk only if it attacked.
        auto k = std::find(c.attackers.begin(), c.attackers.end(), i);
        for (std::size_t m = 0; m < c.fallen.size(); ++m) {
            const float d = distance(p->getPosition(), all[static_cast<std::size_t>(c.fallen[m])]->getPosition());
            const bool itsTarget = k != c.attackers.end() && static_cast<std::size_t>(k - c.attackers.begin()) == m;
            EXPECT_EQ(d < 30, itsTarget) << "native " << i << " and monk " << c.fallen[m];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game2Rules,
    ::testing::Values(
        RuleCase{"EmptyBoatStays", {row()}, End::Playing, {2, 2, 2, 2, 2, 2}, {}, {}},
        // In the boat at the right bank they still count for the right side.
        RuleCase{"TwoMonksBoardSafely", {hop(0), hop(1)}, End::Playing, {1, 1, 2, 2, 2, 2}, {}, {}},
        RuleCase{"TwoMonksRowAway", ferry({0, 1}, false), End::Lost, {-1, -1, 2, 2, 2, 2}, {2}, {3}},
        // Three natives on two monks: two attack, the third stays where it is.
        RuleCase{"OneMonkRowsAway", ferry({0}, false), End::Lost, {-1, 2, 2, 2, 2, 2}, {1, 2}, {3, 4}},
        RuleCase{"NativesAloneAreSafe", ferry({3, 4}), End::Playing, {2, 2, 2, -2, -2, 2}, {}, {}},
        // The left side loses too; its natives attack in list order, the rower first.
        RuleCase{"LeftSideOutnumbered", ferry({3, 4}) + ferry({3}) + ferry({0, 3}, false), End::Lost,
                 {-1, 2, 2, -1, -2, 2}, {0}, {3}},
        // The last crossing wins on arrival, its riders still in the boat.
        RuleCase{"Win", solution(), End::Won, {-2, -2, -2, -1, -2, -1}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game2Test, EmptyGoLeavesGoAvailable) {
    Game2* g = start();
    tap(g->btGo);
    EXPECT_TRUE(g->goReady);
    play(g, {hop(3), row()});
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), 480);
    EXPECT_FLOAT_EQ(g->boat->backSprite->getPositionX(), 480);
    EXPECT_EQ(g->boat->getStatus(), Item::kInBoatLeft);
    EXPECT_EQ(g->passengers[3]->getStatus(), Item::kInBoatLeft);
}

TEST_F(Game2Test, TapsRefusedWhereTheRulesSayNo) {
    Game2* g = start();
    // A third passenger finds no seat; a seated one may still step out.
    play(g, {hop(0), hop(3), hop(4)});
    EXPECT_EQ(statuses(g), (std::vector<int>{1, 2, 2, 1, 2, 2}));
    play(g, {hop(0)});
    EXPECT_EQ(g->boat->getItem1OnBoat(), nullptr);
    EXPECT_EQ(g->boat->getItem2OnBoat(), g->passengers[3].get());
    // Nobody boards while the boat is under way, nor from the far bank once it has left.
    tap(g->btGo);
    wait(0.5);
    tap(g->passengers[4].get());
    wait(1.6);
    EXPECT_EQ(g->passengers[4]->getStatus(), Item::kRightBank);
    play(g, {hop(4)});
    EXPECT_EQ(g->passengers[4]->getStatus(), Item::kRightBank);
    EXPECT_EQ(countSound("sounds/_jump.wav"), 3);
}

TEST_F(Game2Test, WinRaisesTheProgressAndResetAndNextChangeScreens) {
    LibUserDefautl::getInstance()->setLevel(1, 1);
    Game2* g = start();
    play(g, solution());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 2);
    wait(0.5);
    EXPECT_EQ(g->gameWinImage->getOpacity(), 255);
    tap(g->btReset);
    settle();
    Game2* fresh = screen<Game2>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_FALSE(fresh->gameOver);
    play(fresh, solution());
    tap(fresh->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game3");
}

// Every two-seat crossing sets up in both languages: its help picture, its answer and its
// pieces, without a logged error.
struct SetUpCase {
    const char* name;
    std::function<GameScr*()> create;
    int puzzleIndex;
    const char* help;
};

class CrossingSetUp : public IqTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(CrossingSetUp, InBothLanguages) {
    const SetUpCase& c = GetParam();
    for (const char* lang : {"", "e"}) {
        SCOPED_TRACE(lang);
        tw::KeyValueStore::getInstance()->setStringForKey("language", lang);
        GameScr* g = show(c.create());
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->puzzleIndex, c.puzzleIndex);
        EXPECT_EQ(g->helpSprite->getPictureName(), tw::formatString(c.help, lang));
        EXPECT_FALSE(g->answerLabel->getString().empty());
        EXPECT_TRUE(errors.empty()) << errors.front();
        director()->reset();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, CrossingSetUp,
    ::testing::Values(
        SetUpCase{"Game2", [] { return static_cast<GameScr*>(Game2::create()); }, 1, "gameLayer/help_2%s.png"},
        SetUpCase{"Game3", [] { return static_cast<GameScr*>(Game3::create()); }, 2, "gameLayer/help_3%s.png"},
        SetUpCase{"Game4", [] { return static_cast<GameScr*>(Game4::create()); }, 3, "gameLayer/help_4%s.png"},
        SetUpCase{"Game11", [] { return static_cast<GameScr*>(Game11::create()); }, 10, "gameLayer/help_11%s.png"},
        SetUpCase{"Game12", [] { return static_cast<GameScr*>(Game12::create()); }, 11, "gameLayer/help_12%s.png"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
