// Peg solitaire on both boards, played by dragging pegs: legal and refused jumps, the win on the
// last peg (the cross then goes on to the larger board), the loss when no jump is left, and a
// second finger during a drag.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>

#include "TimedBoardDriver.h"
#include "app/LibUserDefautl.h"
#include "iq/timed/Game31.h"
#include "iq/timed/Game32.h"

namespace {

using Place = std::pair<int, int>;  // (COL, ROW)

// The jumps an answer names ("D2→D4": columns A-G from the left, rows 1-7 from the bottom).
std::vector<std::pair<Place, Place>> answerJumps(const std::string& key, const char* language) {
    std::vector<std::pair<Place, Place>> jumps;
    const std::string text = IqTest::answerText(key, language);
    // The arrow is several bytes in UTF-8 but stands outside any bracket, so it matches as a plain
    // byte sequence. The four groups are column and row of the start, then column and row of the
    // landing.
    static const std::regex jump("([A-G])([1-7])→([A-G])([1-7])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), jump); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        // Letters and digits become zero-based places: "D2→D4" gives {3, 1} and {3, 3}.
        jumps.push_back({{m[1].str()[0] - 'A', std::stoi(m[2]) - 1}, {m[3].str()[0] - 'A', std::stoi(m[4]) - 1}});
    }
    return jumps;
}

// Also drives Game32, which is handed to these helpers as a Game31*.
class PegTest : public BoardTest {
protected:
    // Gives nullptr for a place the board does not have, so callers that dereference the result
    // must name a real hole. The game keeps ownership of the hole.
    G31_POSBOX* hole(Game31* g, Place p) {
        for (const auto& h : g->holes)
            if (h->getCOL() == p.first && h->getROW() == p.second) return h.get();
        return nullptr;
    }
    tw::Vec2 at(Game31* g, Place p) { return onBoard(g, Game31::holePlace(p.first, p.second)); }
    // Only attempts the move and checks nothing itself. The wait lets the slide finish, since
    // tests compare exact peg positions afterwards.
    void jump(Game31* g, Place from, Place to) {
        drag(at(g, from), at(g, to));
        wait(0.2);  // the peg's slide
    }
    // A jumped peg stays in g->pegs and is merely hidden, so the size of the list would not tell
    // how many are left.
    int pegsLeft(Game31* g) {
        int n = 0;
        for (const auto& p : g->pegs) n += p->isVisible() ? 1 : 0;
        return n;
    }
    // Leaves pegs only in `keep` (all of which must hold one at the start).
    void arrange(Game31* g, const std::set<Place>& keep) {
        // Empties holes directly instead of playing towards the endgame. A place in `keep` that is
        // already empty is not given a peg.
        for (const auto& h : g->holes)
            if (h->getIsFill() && !keep.count({h->getCOL(), h->getROW()})) h->eatting();
    }
};

// `from` must hold a peg once `before` has been played, because the test follows that peg through
// the drop.
struct JumpCase {
    const char* name;
    std::vector<std::pair<Place, Place>> before;  // legal jumps played first
    Place from, to;
    bool legal;
};

class Jumps : public PegTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, JudgeTheDroppedPeg) {
    const JumpCase& c = GetParam();
    Game31* g = show(Game31::create());
    ASSERT_NE(g, nullptr);
    for (const auto& [f, t] : c.before) jump(g, f, t);
    // Both counts are taken after the preparatory jumps, so the checks below measure the judged
    // drop alone.
    const int pegs = pegsLeft(g);
    const long sounds = countSound("sounds/_jump.wav");
    // Fetched before the drop, to show that the very same peg object ends up in the landing hole
    // or back in its own.
    G31_BOX* peg = hole(g, c.from)->getBox();
    jump(g, c.from, c.to);
    // The hole jumped over: {3, 1} to {3, 3} gives {3, 2}. It is only a true midpoint for a
    // two-hole jump, and only the legal branch uses it.
    const Place mid{(c.from.first + c.to.first) / 2, (c.from.second + c.to.second) / 2};
    if (c.legal) {
        EXPECT_EQ(pegsLeft(g), pegs - 1);
        EXPECT_TRUE(hole(g, c.to)->getIsFill());
        EXPECT_EQ(hole(g, c.to)->getBox(), peg);
        EXPECT_FALSE(hole(g, c.from)->getIsFill());
        EXPECT_FALSE(hole(g, mid)->getIsFill());
        // The emptied hole still points to its hidden peg, so getBox() can be followed here
        // although getIsFill() is false.
        EXPECT_FALSE(hole(g, mid)->getBox()->isVisible());
        EXPECT_EQ(peg->getPosition(), Game31::holePlace(c.to.first, c.to.second));
        EXPECT_EQ(countSound("sounds/_jump.wav"), sounds + 1);
    } else {
        EXPECT_EQ(pegsLeft(g), pegs);
        EXPECT_TRUE(hole(g, c.from)->getIsFill());
        EXPECT_EQ(peg->getPosition(), Game31::holePlace(c.from.first, c.from.second));  // snapped back
        EXPECT_EQ(countSound("sounds/_jump.wav"), sounds);
    }
    // Accepted or refused, a drop must end the drag completely: normal drawing order again and no
    // peg held.
    EXPECT_EQ(peg->getLocalZOrder(), 0);
    EXPECT_EQ(g->draggedPeg, nullptr);
    EXPECT_FALSE(g->gameOver);
}

// Played from the full board, this empties {3, 1} and {3, 2} and fills the centre, which sets up
// the refusals that need an empty hole.
const std::pair<Place, Place> kFirst{{3, 1}, {3, 3}};

// Each refusal isolates one rule. Diagonal, for instance, has a filled hole between at {2, 2} and
// an empty landing at {3, 1}, so only its direction is wrong. OverAnEmptyHole lands on the emptied
// {3, 2} but has nothing to take at {3, 1}.
INSTANTIATE_TEST_SUITE_P(
    Cases, Jumps,
    ::testing::Values(JumpCase{"IntoTheCentre", {}, {3, 1}, {3, 3}, true},
                      JumpCase{"FromTheLeftIntoTheCentre", {}, {1, 3}, {3, 3}, true},
                      JumpCase{"OntoItsOwnHole", {}, {3, 1}, {3, 1}, false},
                      JumpCase{"OntoAFilledHole", {}, {3, 0}, {3, 2}, false},
                      JumpCase{"Diagonal", {kFirst}, {1, 3}, {3, 1}, false},
                      JumpCase{"OverAnEmptyHole", {kFirst}, {3, 0}, {3, 2}, false},
                      JumpCase{"ThreeHolesAway", {kFirst}, {3, 4}, {3, 1}, false},
                      JumpCase{"OntoAnEmptyHoleNextToIt", {kFirst}, {2, 1}, {3, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PegTest, APegDroppedOffTheBoardGoesBack) {
    Game31* g = show(Game31::create());
    G31_BOX* peg = hole(g, {3, 1})->getBox();
    drag(at(g, {3, 1}), {60, 60});
    wait(0.2);
    EXPECT_EQ(peg->getPosition(), Game31::holePlace(3, 1));
    EXPECT_EQ(pegsLeft(g), 32);
}

TEST_F(PegTest, ARemovedPegIsNeverPickedUpAgain) {
    Game31* g = show(Game31::create());
    jump(g, {3, 1}, {3, 3});
    // The peg just jumped over is hidden but still exists at this place, so the press must skip
    // it.
    down(at(g, {3, 2}));
    EXPECT_EQ(g->draggedPeg, nullptr);
    up(at(g, {3, 2}));
}

TEST_F(PegTest, ASecondFingerCannotTakeTheDraggedPeg) {
    Game31* g = show(Game31::create());
    G31_BOX* first = hole(g, {3, 1})->getBox();
    down(at(g, {3, 1}));
    move(at(g, {3, 2}));
    // Finger 2 presses on another filled hole, so a game that ignored finger ids would swap the
    // dragged peg here.
    down(at(g, {5, 3}), 2);
    EXPECT_EQ(g->draggedPeg, first);
    up(at(g, {5, 3}), 2);  // the other finger lifts: the drag goes on
    EXPECT_EQ(g->draggedPeg, first);
    move(at(g, {3, 3}));
    up(at(g, {3, 3}));
    wait(0.2);
    EXPECT_TRUE(hole(g, {3, 3})->getIsFill());
    EXPECT_EQ(pegsLeft(g), 31);
}

TEST_F(PegTest, APegCaughtDuringItsSlideBackFollowsTheFinger) {
    Game31* g = show(Game31::create());
    G31_BOX* peg = hole(g, {3, 1})->getBox();
    drag(at(g, {3, 1}), at(g, {3, 2}));  // onto a filled hole: refused, the peg slides back
    director()->runFrames(5);  // nearer its own hole than the filled one
    // Peg positions are relative to the board picture, while touches are given in world
    // coordinates.
    const tw::Vec2 caught = g->boardSprite->convertToWorldSpace(peg->getPosition());
    ASSERT_NE(peg->getPosition(), Game31::holePlace(3, 1));  // still sliding
    // Grabs the peg where it is now, not at its hole. If the old slide kept running, it would pull
    // the peg away from {3, 3} after the drop.
    drag(caught, at(g, {3, 3}));
    wait(0.2);
    EXPECT_TRUE(hole(g, {3, 3})->getIsFill());
    EXPECT_EQ(hole(g, {3, 3})->getBox(), peg);
    EXPECT_EQ(peg->getPosition(), Game31::holePlace(3, 3));
    EXPECT_EQ(pegsLeft(g), 31);
}

TEST_F(PegTest, APegHeldWhenTimeRunsOutGoesBackToItsHole) {
    for (bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "Game32" : "Game31");
        director()->reset();
        Game31* g = show(larger ? static_cast<Game31*>(Game32::create()) : Game31::create());
        // Shortens the countdown so that the 1.1 second wait below runs it out while the finger is
        // still down.
        g->secondsLeft = 1;
        G31_BOX* peg = hole(g, {3, 2})->getBox();
        down(at(g, {3, 2}));
        move(at(g, {4, 3}));
        wait(1.1);
        EXPECT_TRUE(g->gameOver);
        // The finger lifts only after the game has ended; this late release must neither play a
        // move nor leave the peg astray.
        up(at(g, {4, 3}));
        wait(0.2);
        EXPECT_EQ(peg->getPosition(), Game31::holePlace(3, 2));
        EXPECT_EQ(peg->getLocalZOrder(), 0);
        EXPECT_EQ(g->draggedPeg, nullptr);
        EXPECT_TRUE(hole(g, {3, 2})->getIsFill());
    }
}

TEST_F(PegTest, TheLastJumpThatStrandsTwoPegsLoses) {
    Game31* g = show(Game31::create());
    // {2, 2} jumps over {3, 2} into {4, 2}, which leaves pegs at {4, 2} and {6, 4}. They are not
    // neighbours, so no jump remains.
    arrange(g, {{2, 2}, {3, 2}, {6, 4}});
    jump(g, {2, 2}, {4, 2});
    EXPECT_TRUE(g->gameOver);
    wait(1.0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 1);
    EXPECT_EQ(runningClass(), "Game31");
    // Pegs no longer react.
    down(at(g, {6, 4}));
    EXPECT_EQ(g->draggedPeg, nullptr);
}

TEST_F(PegTest, ClearingTheCrossGoesStraightOnToTheLargerBoard) {
    inEachLanguage([&](const char* language) {
        LibUserDefautl::getInstance()->setLevel(1, 30);
        Game31* g = show(Game31::create());
        std::vector<std::pair<Place, Place>> solution = answerJumps("Dapan31", language);
        // Each jump removes one peg, so going from 32 pegs to one takes 31 jumps.
        ASSERT_EQ(solution.size(), 31u);
        // The last jump is copied out and held back, so the board can be checked with two pegs
        // left and the game still open.
        const auto [lastFrom, lastTo] = solution.back();
        solution.pop_back();
        for (const auto& [f, t] : solution) jump(g, f, t);
        EXPECT_EQ(pegsLeft(g), 2);
        EXPECT_FALSE(g->gameOver);
        // Uses drag() without the wait in jump(), so the win is read at the drop, before settle()
        // brings in the next screen and `g` may no longer be used.
        drag(at(g, lastFrom), at(g, lastTo));
        EXPECT_TRUE(g->gameOver);
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 31);
        EXPECT_EQ(interstitials(), 1);
        settle();
        EXPECT_EQ(runningClass(), "Game32");
    });
}

TEST_F(PegTest, TheLargerBoardWaitsOnItsWinPanel) {
    Game32* g = show(Game32::create());
    // Seven by seven is 49, less three places cut from each of the four corners. One hole starts
    // empty, hence 36 pegs.
    EXPECT_EQ(g->holes.size(), 37u);
    EXPECT_EQ(pegsLeft(g), 36);
    EXPECT_FALSE(hole(g, {2, 0})->getIsFill());
    for (Place cut : {Place{0, 0}, Place{1, 0}, Place{0, 1}, Place{6, 6}, Place{5, 6}, Place{6, 5}})
        EXPECT_EQ(hole(g, cut), nullptr);
    EXPECT_EQ(hole(g, {3, 0})->getBox()->getPictureName(), "gameLayer/g30_egg6.png");
    arrange(g, {{3, 3}, {4, 3}});
    // Takes the peg at {4, 3} and leaves a single one at {5, 3}, which wins.
    jump(g, {3, 3}, {5, 3});
    EXPECT_TRUE(g->gameOver);
    settle();
    // Unlike the cross, this board stays on screen after the win until Next is tapped.
    EXPECT_EQ(screen<Game32>(), g);
    EXPECT_TRUE(g->btNext->isVisible());
    tap(g->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game33");
}

TEST_F(PegTest, TheLargerBoardIsSolvedByTheAnswer) {
    inEachLanguage([&](const char* language) {
        Game32* g = show(Game32::create());
        const std::vector<std::pair<Place, Place>> solution = answerJumps("Dapan32", language);
        // From 36 pegs to one takes 35 jumps.
        ASSERT_EQ(solution.size(), 35u);
        for (const auto& [f, t] : solution) jump(g, f, t);
        EXPECT_EQ(pegsLeft(g), 1);
        EXPECT_TRUE(g->gameOver);
        EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    });
}

TEST_F(PegTest, PegsAreEggsWithoutTheEggsNumber) {
    for (int colour : {1, 2}) {
        SCOPED_TRACE(colour);
        // colorBox is static and decides the picture when a peg is created, so it has to be set
        // before create().
        Game31::colorBox = colour;
        G31_BOX* peg = G31_BOX::create();
        ASSERT_NE(peg, nullptr);
        EXPECT_EQ(peg->getPictureName(), colour == 1 ? "gameLayer/g30_egg5.png" : "gameLayer/g30_egg6.png");
        // The caption must exist yet stay hidden; checking only that it is not shown would not
        // prove the picture has one.
        ASSERT_NE(peg->getCaption(), nullptr) << "the egg picture carries its number";
        EXPECT_FALSE(peg->isCaptionShown());
    }
}

TEST_F(PegTest, PegsWithoutAPictureArePlacedButCannotBeTouched) {
    // No picture belongs to this value. Creation still succeeds, but the peg has zero width and so
    // offers no area to touch.
    Game31::colorBox = 7;
    G31_BOX* peg = G31_BOX::create();
    ASSERT_NE(peg, nullptr);
    EXPECT_EQ(peg->getPictureName(), "");
    EXPECT_EQ(peg->getContentSize().width, 0);
}

}  // namespace
