// The egg code played through taps and the clock: filling and clearing the current column, the
// pegs a guess earns, moving on, the tenth column, the countdown and the tap cool-down; and the
// written method, played against every code.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "IqFixture.h"
#include "iq/logic/Game30.h"

namespace {

// Each test fixes the four-egg code, then plays through the same taps a player would make and
// reads the columns back as plain lists of numbers, so a whole guess or its pegs can be compared
// in one line. The helpers build on each other: start puts the code in place, guess fills the
// current column through tapEgg and presses Go, and kinds and pegs read what came of it.
class Game30Test : public IqTest {
protected:
    Game30* start(std::vector<int> secret) {
        Game30* g = show(Game30::create());
        // The screen draws its own code when it is created, so the test's code must replace it
        // before the first guess is judged. A screen that failed to show is passed on as null for
        // the caller to assert on.
        if (g) g->secret = std::move(secret);
        return g;
    }
    void tapEgg(Item30Egg* egg) {
        tap(centre(egg));
        // Outlasts the quarter-second cool-down; without it the next tap would be swallowed and
        // the column would come out short.
        wait(0.3);
    }
    // Kind 0 leaves the place empty (the column fills top down, so empties go last).
    void guess(Game30* g, const std::vector<int>& kinds) {
        // Kinds count from 1 and the palette from 0, so kind 7 is palette[6]. A 0 makes no tap at
        // all, so {1, 3, 0, 0} and {1, 3} play the same guess.
        for (int k : kinds)
            if (k > 0) tapEgg(g->palette[static_cast<std::size_t>(k - 1)]);
        tap(g->goButton);
        wait(0.3);
    }
    static std::vector<int> kinds(const Group30Egg* column) {
        std::vector<int> v;
        for (const auto& e : column->eggs) v.push_back(e->getTypeEgg());
        return v;
    }
    static std::vector<int> pegs(const G30GroupCheck* column) {
        std::vector<int> v;
        for (const auto& p : column->checks) v.push_back(p->getTypeCheck());
        return v;
    }
};

// Pegs are listed in the order R, W, N whatever places earned them, so a peg's position says
// nothing about which egg it belongs to.
constexpr int N = G30CheckEgg::kNone, W = G30CheckEgg::kWrongPlace, R = G30CheckEgg::kRightPlace;

struct ScoreCase {
    const char* name;
    std::vector<int> secret, guess;
    std::vector<int> pegs;  // lowest first
    bool won;
};

class Game30Scoring : public Game30Test, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Game30Scoring, PegsForRightPlacesThenForKindsElsewhere) {
    const ScoreCase& c = GetParam();
    Game30* g = start(c.secret);
    ASSERT_NE(g, nullptr);
    guess(g, c.guess);
    EXPECT_EQ(kinds(g->columns[0].get()), c.guess);
    EXPECT_EQ(pegs(g->checkColumns[0].get()), c.pegs);
    EXPECT_EQ(g->gameOver, c.won);
    EXPECT_EQ(g->btNext->isVisible(), c.won);
    // The secret column shows hidden eggs until the game ends, so a wrong guess must leave all
    // four hidden and a right one must reveal the code.
    EXPECT_EQ(kinds(g->secretColumn), c.won ? c.secret : std::vector<int>(4, Item30Egg::kHidden));
    // A guess uses up its column and play moves on; after a win nothing moves.
    const std::size_t now = c.won ? 0 : 1;
    EXPECT_EQ(g->currentColumn, g->columns[now].get());
    EXPECT_EQ(g->currentCheck, g->checkColumns[now].get());
    EXPECT_EQ(g->columns[0]->enableFocus, c.won);
    EXPECT_EQ(g->columns[1]->enableFocus, !c.won);
    EXPECT_FLOAT_EQ(g->goButton->getPositionX(), g->columns[now]->getPositionX());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Game30Scoring,
    ::testing::Values(
        // Each guessed 2 counts against the single 2 of the code.
        ScoreCase{"OneKindCountedThrice", {1, 2, 3, 4}, {2, 5, 2, 2}, {W, W, W, N}, false},
        // The only 2 is taken by its right place.
        ScoreCase{"RightPlaceUsesTheKind", {1, 2, 3, 4}, {2, 2, 2, 2}, {R, N, N, N}, false},
        ScoreCase{"AllRight", {5, 5, 5, 5}, {5, 5, 5, 5}, {R, R, R, R}, true},
        ScoreCase{"Swapped", {1, 2, 3, 4}, {2, 1, 3, 4}, {R, R, W, W}, false},
        ScoreCase{"EmptyPlacesScoreNothing", {1, 2, 3, 4}, {1, 3, 0, 0}, {R, W, N, N}, false},
        ScoreCase{"NothingRight", {1, 1, 1, 1}, {9, 8, 7, 6}, {N, N, N, N}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game30Test, TapsFillTopDownAndClearOnlyTheCurrentColumn) {
    Game30* g = start({1, 2, 3, 4});
    // The fifth tap, kind 2, finds four eggs already placed. Clearing the 8 then leaves a gap at
    // index 1, and the next egg goes into that gap since it is the topmost empty place.
    for (int k : {7, 8, 9, 1, 2}) tapEgg(g->palette[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(kinds(g->columns[0].get()), (std::vector<int>{7, 8, 9, 1}));  // a full column takes nothing
    tapEgg(g->columns[0]->eggs[1].get());
    EXPECT_EQ(kinds(g->columns[0].get()), (std::vector<int>{7, 0, 9, 1}));
    tapEgg(g->palette[2]);
    EXPECT_EQ(kinds(g->columns[0].get()), (std::vector<int>{7, 3, 9, 1}));
    const long jumps = countSound("sounds/_jump.wav");
    tapEgg(g->columns[1]->eggs[0].get());  // not the current column
    tapEgg(g->secretColumn->eggs[0].get());
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
    EXPECT_EQ(kinds(g->secretColumn), std::vector<int>(4, Item30Egg::kHidden));
}

TEST_F(Game30Test, ASecondTapWithinAQuarterSecondIsIgnored) {
    Game30* g = start({1, 2, 3, 4});
    tap(centre(g->palette[0]));
    // No wait separates these two taps, so kind 2 is dropped. Had it counted, the column would
    // read {1, 2, 3, 0} after the third tap.
    tap(centre(g->palette[1]));
    wait(0.3);
    tapEgg(g->palette[2]);
    EXPECT_EQ(kinds(g->columns[0].get()), (std::vector<int>{1, 3, 0, 0}));
}

TEST_F(Game30Test, TheTenthWrongGuessLosesAndShowsTheCode) {
    Game30* g = start({1, 2, 3, 4});
    for (int i = 0; i < 9; ++i) guess(g, {9, 9, 9, 9});
    EXPECT_FALSE(g->gameOver);
    EXPECT_EQ(g->currentColumn, g->columns[9].get());
    // Two right places and two swapped eggs: even a near miss loses once the tenth column is
    // spent.
    guess(g, {1, 2, 4, 3});
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(pegs(g->checkColumns[9].get()), (std::vector<int>{R, R, W, W}));
    EXPECT_EQ(g->currentColumn, g->columns[9].get());
    EXPECT_TRUE(g->columns[9]->enableFocus);  // no further column lights up
    EXPECT_EQ(kinds(g->secretColumn), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_FALSE(g->btNext->isVisible());
}

TEST_F(Game30Test, TheCountdownLosesAndThenStandsStill) {
    Game30* g = start({6, 6, 7, 7});
    // Go accepts a column with a single egg, so eight quick guesses bring play to index 8. Kind 1
    // is not in the code, so none of them can win.
    for (int i = 0; i < 8; ++i) guess(g, {1});
    EXPECT_EQ(g->currentColumn, g->columns[8].get());
    wait(Game30::kSeconds);
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->secondsLeft, 0);
    EXPECT_EQ(g->timeLabel->getString(), "time : 0");
    EXPECT_EQ(kinds(g->secretColumn), (std::vector<int>{6, 6, 7, 7}));
    EXPECT_EQ(interstitials(), 1);
    // After the loss neither the palette nor Go may react: no new jump sound, no move to another
    // column, though two more seconds pass.
    const long jumps = countSound("sounds/_jump.wav");
    tapEgg(g->palette[0]);
    tap(g->goButton);
    wait(2);
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
    EXPECT_EQ(g->currentColumn, g->columns[8].get());
}

TEST_F(Game30Test, TheClockCountsWholeSeconds) {
    Game30* g = start({1, 2, 3, 4});
    EXPECT_EQ(g->timeLabel->getString(), "time : 269");
    // The extra 0.05 s lets the tenth whole-second tick land before the check: 269 - 10 = 259.
    wait(10.05);
    EXPECT_EQ(g->secondsLeft, 259);
    EXPECT_EQ(g->timeLabel->getString(), "time : 259");
}

TEST_F(Game30Test, ResetDrawsANewPuzzle) {
    Game30* g = start({1, 2, 3, 4});
    guess(g, {1});
    tap(g->btReset);
    settle();
    Game30* fresh = screen<Game30>();
    ASSERT_NE(fresh, nullptr);
    // The old screen is only compared by address here; everything else is read from the new one.
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->currentColumn, fresh->columns[0].get());
    ASSERT_EQ(fresh->secret.size(), 4u);
    // The new code is random, so only its length and the range of its kinds can be checked.
    for (int k : fresh->secret) {
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 9);
    }
}

// The written method: the opening columns its text names (four eggs "d d d d", top egg first),
// then any code that fits the pegs of every column so far. `worst` is the most tries a player
// can need when the code is one of `codes`, whichever fitting code each try picks.
using Code = std::vector<int>;

std::vector<Code> openingOf(const std::string& answer) {
    std::vector<Code> out;
    static const std::regex column("([1-9]) ([1-9]) ([1-9]) ([1-9])");
    for (auto it = std::sregex_iterator(answer.begin(), answer.end(), column); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return out;
}

std::vector<Code> everyCode() {
    std::vector<Code> all;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b)
            for (int c = 1; c <= 9; ++c)
                for (int d = 1; d <= 9; ++d) all.push_back({a, b, c, d});
    return all;
}

class FittingCodes {
public:
    explicit FittingCodes(const std::vector<Code>& all) : all_(all) {}

    int worst(const std::vector<int>& codes) {
        if (codes.size() <= 1) return static_cast<int>(codes.size());
        auto known = memo_.find(codes);
        if (known != memo_.end()) return known->second;
        int most = 1;
        for (int tried : codes) {
            std::map<std::pair<int, int>, std::vector<int>> byPegs;
            for (int code : codes) {
                if (code == tried) continue;
                const Game30::Pegs p = Game30::judge(all_[tried], all_[code]);
                byPegs[{p.rightPlace, p.wrongPlace}].push_back(code);
            }
            for (const auto& [pegs, left] : byPegs) most = std::max(most, 1 + worst(left));
        }
        memo_[codes] = most;
        return most;
    }

private:
    const std::vector<Code>& all_;
    std::map<std::vector<int>, int> memo_;
};

TEST_F(Game30Test, TheWrittenMethodWinsEveryCodeWithinTenTries) {
    const std::vector<Code> opening = openingOf(answerText("Dapan30", ""));
    ASSERT_EQ(opening.size(), 4u);
    EXPECT_EQ(openingOf(answerText("Dapan30", "e")), opening);  // both languages say the same

    const std::vector<Code> all = everyCode();
    ASSERT_EQ(all.size(), 6561u);
    // Every code, by the pegs the opening earns; a code the opening itself hits is won there.
    std::map<std::vector<int>, std::vector<int>> byOpening;
    int worstTries = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::vector<int> seen;
        int hitAt = 0;
        for (std::size_t k = 0; k < opening.size() && hitAt == 0; ++k) {
            const Game30::Pegs p = Game30::judge(opening[k], all[i]);
            if (p.rightPlace == 4) hitAt = static_cast<int>(k + 1);
            seen.push_back(p.rightPlace * 5 + p.wrongPlace);
        }
        if (hitAt) worstTries = std::max(worstTries, hitAt);
        else byOpening[seen].push_back(static_cast<int>(i));
    }
    FittingCodes fitting(all);
    for (const auto& [pegs, codes] : byOpening)
        worstTries = std::max(worstTries, static_cast<int>(opening.size()) + fitting.worst(codes));
    EXPECT_LE(worstTries, Game30::kColumns);
    EXPECT_LE(worstTries, 9);  // the answer promises the ninth try at the latest
}

}  // namespace
