// Puzzle 5 played by tapping frogs: which frog may move, steps and jumps (over either colour),
// the win, the loss 1.5 s after the last move, and taps refused while a frog is in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/logic/Game5.h"

namespace {

class Game5Test : public IqTest {
protected:
    Game5* start() { return show(Game5::create()); }

    // The frog on stake s (1 .. 7), or null.
    static Item5* frogOn(Game5* g, int s) {
        for (auto& f : g->frogs)
            if (f->getIndex() == s - 1) return f.get();
        return nullptr;
    }
    // Taps the frog standing on stake s and lets the jump finish.
    void tapStake(Game5* g, int s, double after = 0.6) {
        Item5* f = frogOn(g, s);
        ASSERT_NE(f, nullptr) << "no frog on stake " << s;
        // Above the feet: the frog's picture stands on the stake's top.
        tap(f->convertToWorldSpace({f->getContentSize().width / 2, f->getContentSize().height / 2}));
        wait(after);
    }
    void play(Game5* g, const std::vector<int>& stakes) {
        for (int s : stakes) tapStake(g, s);
    }
    // The board as a string: '>' a frog moving right, '<' one moving left, '_' the empty stake.
    static std::string board(Game5* g) {
        std::string b(7, '_');
        for (auto& f : g->frogs) b[static_cast<std::size_t>(f->getIndex())] = f->getStatus() == Item5::kForward ? '>' : '<';
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(g->stakes[static_cast<std::size_t>(i)]->isFocused(), b[static_cast<std::size_t>(i)] == '_') << i;
        return b;
    }
};

const std::vector<int> kSolution = {3, 5, 6, 4, 2, 1, 3, 5, 7, 6, 4, 2, 3, 5, 4};

// The stakes the answer names, from its lines that hold only stake numbers.
std::vector<int> answerStakes(const std::string& text) {
    std::vector<int> stakes;
    static const std::regex numbersOnly("^[0-9][0-9, .]*$");
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (std::regex_match(line, numbersOnly))
            for (const auto& n : IqTest::capturedNumbers(line, "([0-9]+)")) stakes.push_back(n[0]);
        start = end + 1;
    }
    return stakes;
}

struct MoveCase {
    const char* name;
    std::vector<int> before;
    int tapped;          // stake of the frog tapped
    std::string board;   // afterwards
    bool jumped;         // a jump sound was played for that tap
};

class Game5Moves : public Game5Test, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Game5Moves, OnlyForwardOntoTheEmptyStake) {
    const MoveCase& c = GetParam();
    Game5* g = start();
    ASSERT_NE(g, nullptr);
    play(g, c.before);
    const long jumps = countSound("sounds/_jump.wav");
    Item5* frog = frogOn(g, c.tapped);
    tapStake(g, c.tapped);
    EXPECT_EQ(board(g), c.board);
    EXPECT_EQ(countSound("sounds/_jump.wav") - jumps, c.jumped ? 1 : 0);
    if (c.jumped) {
        // The frog lands, upright, on its new stake.
        const tw::Vec2 stake = g->stakes[static_cast<std::size_t>(frog->getIndex())]->getPosition();
        EXPECT_FLOAT_EQ(frog->getPositionX(), stake.x);
        EXPECT_FLOAT_EQ(frog->getPositionY(), stake.y);
        EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(frog->getRotation()) % 360), 0);
    }
    EXPECT_TRUE(g->itemReady);
    EXPECT_FALSE(g->gameOver);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game5Moves,
    ::testing::Values(MoveCase{"Stake3Steps", {}, 3, ">>_><<<", true},
                      MoveCase{"Stake5Steps", {}, 5, ">>><_<<", true},
                      // Over a frog of its own colour.
                      MoveCase{"Stake2JumpsOverItsOwn", {}, 2, ">_>><<<", true},
                      MoveCase{"Stake6JumpsOverItsOwn", {}, 6, ">>><<_<", true},
                      MoveCase{"Stake1CannotMove", {}, 1, ">>>_<<<", false},
                      MoveCase{"Stake7CannotMove", {}, 7, ">>>_<<<", false},
                      // Over one of the other colour.
                      MoveCase{"JumpOverTheOtherColour", {3}, 5, ">><>_<<", true},
                      // Never backwards, even onto an empty stake right behind.
                      MoveCase{"NeverBackwards", {3}, 4, ">>_><<<", false},
                      // Never over two frogs.
                      MoveCase{"NeverOverTwo", {5, 6}, 3, ">>><<_<", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game5Test, AStakeAtTheOriginIsAMoveLikeAnyOther) {
    Game5* g = start();
    g->stakes[3]->setPosition({0, 0});  // the empty stake
    Item5* frog = frogOn(g, 3);
    tapStake(g, 3);
    EXPECT_EQ(board(g), ">>_><<<");
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
    EXPECT_FLOAT_EQ(frog->getPositionX(), 0);
    EXPECT_FLOAT_EQ(frog->getPositionY(), 0);
    EXPECT_TRUE(g->itemReady);
    // A frog with no move still changes nothing.
    tapStake(g, 7);
    EXPECT_EQ(board(g), ">>_><<<");
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
}

TEST_F(Game5Test, TheWrittenAnswerIsTheSwap) {
    for (const char* language : kLanguages) EXPECT_EQ(answerStakes(answerText("Dapan5", language)), kSolution) << language;
}

TEST_F(Game5Test, SwappingTheGroupsWinsAndIsNeverAlsoALoss) {
    LibUserDefautl::getInstance()->setLevel(1, 4);
    Game5* g = start();
    play(g, kSolution);
    EXPECT_EQ(board(g), "<<<_>>>");
    EXPECT_TRUE(g->gameOver);
    wait(2.0);  // past the loss delay: no move is left, but the win stands
    EXPECT_EQ(g->gameWinImage->getOpacity(), 255);
    EXPECT_EQ(g->gameOverImage->getOpacity(), 0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 5);
    for (auto& f : g->frogs) EXPECT_EQ(f->getOpacity(), 170);
}

TEST_F(Game5Test, ABlockedBoardLosesOneAndAHalfSecondsLater) {
    Game5* g = start();
    play(g, {3, 2});
    tapStake(g, 1, 0.55);  // the last jump has just landed: no frog can move
    EXPECT_EQ(board(g), "_>>><<<");
    EXPECT_TRUE(g->gameOver);
    wait(1.3);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    EXPECT_EQ(interstitials(), 0);
    tapStake(g, 5, 0);  // refused in between
    EXPECT_EQ(board(g), "_>>><<<");
    wait(0.3);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_EQ(g->gameOverImage->getOpacity() > 0, true);
    for (auto& f : g->frogs) EXPECT_EQ(f->getOpacity(), 170);
}

TEST_F(Game5Test, TapsWhileAFrogIsInTheAirAreIgnored) {
    Game5* g = start();
    tapStake(g, 3, 0.2);
    tapStake(g, 5, 0.5);  // stake 4 is booked by the frog in the air
    EXPECT_EQ(board(g), ">>_><<<");
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
    tapStake(g, 5);
    EXPECT_EQ(board(g), ">><>_<<");
}

TEST_F(Game5Test, ResetRebuildsAndNextLeaves) {
    Game5* g = start();
    tapStake(g, 3);
    tap(g->btReset);
    settle();
    Game5* fresh = screen<Game5>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(board(fresh), ">>>_<<<");
    play(fresh, kSolution);
    tap(fresh->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game5");
}

}  // namespace
