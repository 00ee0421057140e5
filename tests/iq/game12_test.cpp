// The mother-and-children crossing played through taps and the clock: the empty boat that may
// cross, the children a year apart who fight where the mother is not, and the win that needs
// every child out of the boat.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CrossingDriver.h"
#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"
#include "iq/crossings/Game12.h"

namespace {

// Pieces 0..4 are the children aged 6 to 10.
class Game12Test : public CrossingTest<Game12> {
protected:
    std::vector<Item*> pieces(Game12* g) override {
        std::vector<Item*> out;
        for (const auto& c : g->children) out.push_back(c.get());
        return out;
    }
};

// 7 and 9 over, back alone, 8 over, 7 and 9 back, 6 and 10 over, back alone, 7 and 9 over.
std::vector<Tap> allButLastStep() {
    return ferry({1, 3}) + std::vector<Tap>{row()} + ferry({2}) + ferry({1, 3}) + ferry({0, 4}) +
           std::vector<Tap>{row()} + ferry({1, 3}, false) + std::vector<Tap>{hop(1)};
}
std::vector<Tap> solution() { return allButLastStep() + std::vector<Tap>{hop(3)}; }

enum class End { Playing, Won, Lost };

struct RuleCase {
    const char* name;
    std::vector<Tap> steps;
    End end;
    std::vector<int> status;
    std::vector<int> fighters;
    float boatX;
};

class Game12Rules : public Game12Test, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Game12Rules, DecideTheCrossing) {
    const RuleCase& c = GetParam();
    Game12* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.steps);
    wait(1.5);
    EXPECT_EQ(statuses(g), c.status);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), c.boatX);
    EXPECT_EQ(g->gameOver, c.end != End::Playing);
    EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
    EXPECT_EQ(g->btNext->isVisible(), c.end == End::Won);
    EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == End::Lost ? 255 : 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Item12* child = g->children[static_cast<std::size_t>(i)].get();
        const bool fights = std::find(c.fighters.begin(), c.fighters.end(), i) != c.fighters.end();
        // A fighting child keeps a look of its own: the fight picture carries its age.
        EXPECT_EQ(child->getPictureName() == tw::formatString("gameLayer/g12_childwar_%d.png", i + 6), fights)
            << child->getPictureName();
        // The dust cloud whirls on after the loss panel has stopped the children.
        EXPECT_EQ(child->getChildByTag(Item12::kFightTag)->getNumberOfRunningActions() > 0, fights);
        EXPECT_EQ(child->getOpacity(), c.end == End::Playing ? 255 : 170);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game12Rules,
    ::testing::Values(
        // The mother rows alone; the five left behind include 6 and 7, the first pair.
        RuleCase{"EmptyBoatCrosses", {row()}, End::Lost, {2, 2, 2, 2, 2}, {0, 1}, 480},
        // 7 has no neighbour in age left on the right bank; 9 and 10 do.
        RuleCase{"SixAndEightLeaveNineAndTen", ferry({0, 2}, false), End::Lost, {-1, 2, -1, 2, 2}, {3, 4}, 480},
        RuleCase{"SevenAndNineFirstIsSafe", ferry({1, 3}, false), End::Playing, {2, -1, 2, -1, 2}, {}, 480},
        // In the boat at home they count for the mother's side.
        RuleCase{"BoardingNeverFights", {hop(0), hop(1)}, End::Playing, {1, 1, 2, 2, 2}, {}, 830},
        RuleCase{"SixAndSevenLeftOnTheLeft",
                 {hop(1), hop(3), row(), hop(3), row(), hop(1), hop(0), hop(1), row(), hop(0), hop(1), row()},
                 End::Lost, {-2, -2, 2, -2, 2}, {0, 1}, 830},
        RuleCase{"OneStillInTheBoat", allButLastStep(), End::Playing, {-2, -2, -2, -1, -2}, {}, 480},
        RuleCase{"Win", solution(), End::Won, {-2, -2, -2, -2, -2}, {}, 480}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game12Test, AgesAndTheMothersBoat) {
    Game12* g = start();
    std::set<std::string> looks;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g->children[static_cast<std::size_t>(i)]->getValue(), i + 6);
        looks.insert(g->children[static_cast<std::size_t>(i)]->getPictureName());
    }
    EXPECT_EQ(looks.size(), 5u) << "each child looks like no other";
    // The mother rows in the boat, drawn below the children; its given picture above them.
    EXPECT_EQ(g->boat->getLocalZOrder(), 3);
    EXPECT_EQ(g->boat->backSprite->getLocalZOrder(), 5);
    EXPECT_EQ(g->boat->getChildren().size(), 1u);
    play(g, {hop(2), hop(4)});
    EXPECT_FLOAT_EQ(g->children[2]->getPositionX(), 830);
    EXPECT_FLOAT_EQ(g->children[4]->getPositionX(), 900);
    EXPECT_FLOAT_EQ(g->children[4]->getPositionY(), 260);
}

TEST_F(Game12Test, WarNeedsTwoDifferentChildrenOnOneSide) {
    Game12* g = start();
    Item12* six = g->children[0].get();
    EXPECT_FALSE(six->isWillWar(six));
    EXPECT_TRUE(six->isWillWar(g->children[1].get()));
    EXPECT_FALSE(six->isWillWar(g->children[2].get()));
    g->children[1]->setStatus(Item::kLeftBank);
    EXPECT_FALSE(six->isWillWar(g->children[1].get()));
}

TEST_F(Game12Test, WinRaisesTheProgressAndNextOpensTheBalance) {
    LibUserDefautl::getInstance()->setLevel(1, 11);
    Game12* g = start();
    play(g, solution());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 12);
    tap(g->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game13");
}

}  // namespace
