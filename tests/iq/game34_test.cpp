// Lights out driven by taps: the cross a tap switches at a corner, an edge and inside, the win
// checked after the whole cross, and the answer's taps lighting the board.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TimedBoardDriver.h"
#include "iq/timed/Game34.h"

namespace {

class LightsTest : public BoardTest {
protected:
    tw::Vec2 at(Game34* g, int col, int row) { return onBoard(g, Game34::lightPlace(col, row)); }
    static std::vector<bool> states(Game34* g) {
        std::vector<bool> s;
        for (const auto& l : g->cells) s.push_back(l->getIsOn());
        return s;
    }
    static void setAll(Game34* g, bool on) {
        for (const auto& l : g->cells) l->setIsON(on);
    }
};

TEST_F(LightsTest, StartsFromTheFixedPattern) {
    Game34* g = show(Game34::create());
    ASSERT_EQ(g->cells.size(), 81u);
    int on = 0;
    for (const auto& l : g->cells) {
        EXPECT_EQ(l->getIsOn(), Game34::kStart[l->getCOL() + 9 * l->getROW()] == 1);
        EXPECT_EQ(l->onSprite->isVisible(), l->getIsOn());
        on += l->getIsOn() ? 1 : 0;
    }
    EXPECT_EQ(on, 44);
    // Top left is on, bottom left off (the pattern's first and last rows).
    EXPECT_TRUE(g->findBox(8, 0)->getIsOn());
    EXPECT_FALSE(g->findBox(0, 0)->getIsOn());
}

struct CrossCase {
    const char* name;
    int col, row;
    int switched;
};

class Crosses : public LightsTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(Crosses, ATapSwitchesTheLightAndItsNeighbours) {
    const CrossCase& c = GetParam();
    Game34* g = show(Game34::create());
    const std::vector<bool> before = states(g);
    tap(at(g, c.col, c.row));
    const std::vector<bool> after = states(g);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(changed, c.switched);
    EXPECT_NE(g->findBox(c.row, c.col)->getIsOn(), before[static_cast<std::size_t>(c.col * 9 + c.row)]);
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
    tap(at(g, c.col, c.row));
    EXPECT_EQ(states(g), before);  // a second tap restores the board
}

INSTANTIATE_TEST_SUITE_P(Cases, Crosses,
                         ::testing::Values(CrossCase{"Corner", 0, 0, 3}, CrossCase{"OtherCorner", 8, 8, 3},
                                           CrossCase{"Edge", 4, 0, 4}, CrossCase{"SideEdge", 8, 3, 4},
                                           CrossCase{"Inside", 4, 4, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightsTest, TouchesOutsideTheLightsAndDragsDoNothing) {
    Game34* g = show(Game34::create());
    const std::vector<bool> before = states(g);
    tap(onBoard(g, {100, 100}));  // between four lights
    tap({100, 100});              // off the board
    EXPECT_EQ(states(g), before);
    // Only the press counts: dragging over other lights and lifting there switches nothing more.
    down(at(g, 4, 4));
    move(at(g, 5, 4));
    move(at(g, 6, 4));
    up(at(g, 6, 4));
    EXPECT_FALSE(g->findBox(4, 6)->getIsOn() != before[6 * 9 + 4]);
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
}

TEST_F(LightsTest, TheWinIsJudgedAfterTheWholeCross) {
    Game34* g = show(Game34::create());
    // Only the middle light dark: tapping it lights it but puts out its four neighbours.
    setAll(g, true);
    g->findBox(4, 4)->setIsON(false);
    tap(at(g, 4, 4));
    EXPECT_FALSE(g->gameOver);
    EXPECT_TRUE(g->findBox(4, 4)->getIsOn());
    // The whole cross dark: one tap lights all.
    setAll(g, true);
    for (auto [c, r] : {std::pair{4, 4}, {3, 4}, {5, 4}, {4, 3}, {4, 5}}) g->findBox(r, c)->setIsON(false);
    tap(at(g, 4, 4));
    EXPECT_TRUE(g->gameOver);
    const std::vector<bool> won = states(g);
    tap(at(g, 0, 0));  // touches are ignored once it is over
    EXPECT_EQ(states(g), won);
}

// The lights the answer names, row by row ("Row 8: F": columns A-I from the left, rows 1-9
// from the bottom), read from its text in both languages.
TEST_F(LightsTest, TheAnswersTapsLightEveryLight) {
    inEachLanguage([&](const char* language) {
        Game34* g = show(Game34::create());
        const std::string text = answerText("Dapan34", language);
        std::vector<std::pair<int, int>> taps;
        static const std::regex row("(?:Row|Hàng) ([1-9]): ([A-I ]+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
            for (char col : (*it)[2].str())
                if (col != ' ') taps.push_back({col - 'A', std::stoi((*it)[1]) - 1});
        ASSERT_EQ(taps.size(), 26u);
        for (std::size_t i = 0; i + 1 < taps.size(); ++i) tap(at(g, taps[i].first, taps[i].second));
        EXPECT_FALSE(g->gameOver);
        tap(at(g, taps.back().first, taps.back().second));
        EXPECT_TRUE(g->gameOver);
        wait(1.0);
        EXPECT_TRUE(g->btNext->isVisible());
        EXPECT_EQ(interstitials(), 1);
    });
}

}  // namespace
