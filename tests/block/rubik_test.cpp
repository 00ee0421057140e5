/*
 * Drives two boards, 5x5 and 4x4, on which a movable square window turns the boxes it covers by a
 * quarter clockwise. The tests press the scene's arrow and turn buttons, let the animation run and
 * compare the board as a string of types, bottom row first. Both boards are handled through
 * Rubik3_3_Scene, so one set of helpers and cases serves them. A turn must have finished before
 * the next press, since buttons are ignored while it runs. The last test replays a full solution
 * for each board up to the win.
 */
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "block/rubik/Rubik2_2_Scene.h"
#include "block/rubik/Rubik3_3_Scene.h"

namespace {

constexpr const char* kJump = "sounds/_jump.wav";

// The window's bottom-left cell, with rows counted from the bottom. Both values must lie in 0 to
// 2: moveTo() presses an arrow until the window arrives, so it would loop for ever on a cell the
// window can't reach.
struct Window {
    int row, col;
};

class RotationTest : public BlockTest {
protected:
    template <class T>
    static T* open(int index, const char* name, LevelGame level) {
        return run(tw::createNode<T>(), index, name, level);
    }
    // n is the board's side. Any value but 5 opens the 4x4 board, whose scene class derives from
    // the 5x5 one.
    static Rubik3_3_Scene* openBoard(int n) {
        return n == 5 ? open<Rubik3_3_Scene>(37, "Xoay3x3", LevelHard)
                      : static_cast<Rubik3_3_Scene*>(open<Rubik2_2_Scene>(36, "Xoay2x2", LevelMedium));
    }
    // Looks at the children and their children, no deeper. The class name is checked too, so
    // another node with the same tag is passed over; null means there is no such button.
    static tw::Node* button(Rubik3_3_Scene* g, int tag) {
        for (tw::Node* n : g->getChildren()) {
            if (n->getTag() == tag && n->className() == std::string("Button")) return n;
            for (tw::Node* k : n->getChildren())
                if (k->getTag() == tag && k->className() == std::string("Button")) return k;
        }
        return nullptr;
    }
    static void press(Rubik3_3_Scene* g, int tag) { tapWidget(button(g, tag)); }
    // Moves the window to (row, col) with the arrows.
    static void moveTo(Rubik3_3_Scene* g, Window w) {
        while (g->getWindowCol() > w.col) press(g, Rubik3_3_Scene::kLeft);
        while (g->getWindowCol() < w.col) press(g, Rubik3_3_Scene::kRight);
        while (g->getWindowRow() > w.row) press(g, Rubik3_3_Scene::kDown);
        while (g->getWindowRow() < w.row) press(g, Rubik3_3_Scene::kUp);
    }
    // Waits until the turn is over and the buttons respond again. Without the wait a following
    // moveTo() would press arrows that do nothing.
    static void turn(Rubik3_3_Scene* g) {
        press(g, Rubik3_3_Scene::kTurn);
        director()->advance(0.45);
    }
    // The types row by row from the bottom.
    static std::string types(Rubik3_3_Scene* g) {
        std::string s;
        for (int r = 0; r < g->getBoardSize(); ++r) {
            if (r) s += '/';
            // One character per box, which works because the types are single digits.
            for (int c = 0; c < g->getBoardSize(); ++c) s += static_cast<char>('0' + g->findBoxBy(r, c)->getType());
        }
        return s;
    }
};

TEST_F(RotationTest, BoardsStartInTheirFixedOrder) {
    struct Case {
        int n;
        std::string types;
        // The number of boxes the window covers: 3x3 on the large board, 2x2 on the small one.
        size_t window;
    } cases[] = {
        {5, "11155/43325/24341/34242/52513", 9},
        {4, "1214/1123/3423/3244", 4},
    };
    for (const auto& c : cases) {
        director()->reset();
        Rubik3_3_Scene* g = openBoard(c.n);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(types(g), c.types);
        EXPECT_EQ(g->getRotor()->getBoxes().size(), c.window);
        // The window starts in the bottom-left corner, and the list of carried boxes begins with
        // the window's own bottom-left box.
        EXPECT_EQ(g->getRotor()->getBoxes().front(), g->findBoxBy(0, 0));
        // Gives 5x51.png and 4x41.png; both boards have a box of type 1 in this corner and share
        // one picture folder.
        const std::string picture = std::to_string(c.n) + "x" + std::to_string(c.n) + "1.png";
        EXPECT_EQ(g->findBoxBy(0, 0)->getPictureName(), "Rubik3_3/" + picture);
    }
}

TEST_F(RotationTest, ATurnMovesEachBoxOfTheWindowAQuarterClockwise) {
    struct Case {
        int n;
        Window window;
        // With s as the window's side, the box at row r, column c comes from row c, column s-1-r.
        // On the small board the corner 12/11 becomes 21/11: its bottom-left 2 was at the bottom
        // right, and the 1 from the bottom left is now above it.
        std::string after;
    } cases[] = {
        // the bottom row 111 of the corner window turns into its left column
        {5, {0, 0}, "13355/13425/14241/34242/52513"},
        {5, {2, 2}, "11155/43325/24123/34441/52325"},
        {4, {0, 0}, "2114/1123/3423/3244"},
        {4, {2, 2}, "1214/1123/3434/3224"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " window " + std::to_string(c.window.row) + "," + std::to_string(c.window.col));
        director()->reset();
        Rubik3_3_Scene* g = openBoard(c.n);
        moveTo(g, c.window);
        const std::string before = types(g);
        turn(g);
        EXPECT_EQ(types(g), c.after);
        EXPECT_EQ(g->getMoveCount(), 1);
        // Every box sits on the centre of its new cell.
        for (Rubik_BOX* b : g->getBoxes()) EXPECT_EQ(b->getPosition(), b->getPointDefault());
        // Together with the turn above this makes four, a full circle.
        for (int i = 0; i < 3; ++i) turn(g);
        EXPECT_EQ(types(g), before) << "four turns restore the window";
        // The angle adds up over the turns, 4 times 90, and does not start again at 0.
        EXPECT_EQ(g->getRotor()->getAngle(), 360);
    }
}

TEST_F(RotationTest, TheWindowStaysWithinItsThreeByThreePositions) {
    for (int n : {5, 4}) {
        SCOPED_TRACE(n);
        director()->reset();
        tw::AudioEngine::clearHistory();
        Rubik3_3_Scene* g = openBoard(n);
        press(g, Rubik3_3_Scene::kLeft);
        press(g, Rubik3_3_Scene::kDown);
        EXPECT_EQ(plays(kJump), 0) << "no sound at the limit";
        // Two more presses than there are steps. Only two in each direction move the window, which
        // makes the four sounds counted below.
        for (int i = 0; i < 4; ++i) press(g, Rubik3_3_Scene::kRight);
        for (int i = 0; i < 4; ++i) press(g, Rubik3_3_Scene::kUp);
        EXPECT_EQ(g->getWindowCol(), 2);
        EXPECT_EQ(g->getWindowRow(), 2);
        EXPECT_EQ(plays(kJump), 4);
        // The window covers the top-right corner of the board.
        const auto& carried = g->getRotor()->getBoxes();
        // The last carried box is the window's top-right one: cell (4, 4) on the large board and
        // (3, 3) on the small one.
        EXPECT_EQ(carried.back(), g->findBoxBy(n - 1, n - 1));
        EXPECT_EQ(carried.front(), g->findBoxBy(2, 2));
        // Halfway between opposite corner boxes lies the window's centre, the point the rotor
        // turns about. This also holds for the 2x2 window, which has no middle box.
        const tw::Vec2 mid = (carried.front()->getPosition() + carried.back()->getPosition()) * 0.5f;
        EXPECT_EQ(g->getRotor()->getPosition(), mid);
    }
}

TEST_F(RotationTest, ButtonsWaitWhileATurnRuns) {
    Rubik3_3_Scene* g = openBoard(5);
    press(g, Rubik3_3_Scene::kTurn);
    EXPECT_FALSE(g->hasFocus());
    // Neither this press nor the next may take effect now or be kept for later; the move count of
    // 1 and column 0 at the end show that both are dropped.
    press(g, Rubik3_3_Scene::kTurn);
    press(g, Rubik3_3_Scene::kRight);
    director()->advance(0.1);
    // Half way through the turn the carried boxes ride on the rotor.
    Rubik_BOX* corner = g->getRotor()->getBoxes().front();
    EXPECT_GT(g->getRotor()->getRotation(), 0);
    EXPECT_FLOAT_EQ(corner->getRotation(), g->getRotor()->getRotation());
    // Half a second in total since the press, by which time the turn is done and the focus is
    // back.
    director()->advance(0.4);
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(g->getMoveCount(), 1);
    EXPECT_EQ(g->getWindowCol(), 0);
}

// Solutions found offline: the window of each turn, in order.
const std::vector<Window> kSolution4 = {{0, 0}, {0, 0}, {2, 0}, {2, 0}, {0, 2}, {0, 2}, {0, 2}, {1, 2}, {1, 2},
                                        {0, 1}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {1, 0}, {2, 1}, {2, 1}, {2, 1}};
// Valid only for the fixed starting order of the 5x5 board. The buttons turn clockwise only, so
// three equal entries in a row amount to one quarter turn the other way.
const std::vector<Window> kSolution5 = {{1, 2}, {1, 2}, {0, 2}, {0, 2}, {2, 1}, {2, 1}, {2, 2}, {1, 0}, {0, 1}, {0, 1},
                                        {0, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 1}, {2, 2}, {1, 1}, {2, 2},
                                        {2, 2}, {2, 2}, {1, 2}, {1, 0}, {1, 2}, {1, 2}, {1, 2}, {1, 0}, {1, 0}, {1, 0}};

TEST_F(RotationTest, TheSortedBoardWinsHalfASecondAfterItsLastTurn) {
    struct Case {
        int n;
        const std::vector<Window>* solution;
        const char* name;
        int stars;
        bool achievement;
    } cases[] = {
        {4, &kSolution4, "Xoay2x2", 2, true},
        {5, &kSolution5, "Xoay3x3", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        Rubik3_3_Scene* g = openBoard(c.n);
        // Stops before the last turn, so that a board sorted too early is reported with the number
        // of the turn.
        for (size_t i = 0; i + 1 < c.solution->size(); ++i) {
            moveTo(g, (*c.solution)[i]);
            turn(g);
            ASSERT_FALSE(g->isWon()) << "after turn " << i;
        }
        moveTo(g, c.solution->back());
        const int clock = g->getTimeGame();
        press(g, Rubik3_3_Scene::kTurn);
        // Enough for the turn to finish and the win to be noticed, but short of the half second
        // that follows before the game ends.
        director()->advance(0.3);
        EXPECT_TRUE(g->isWon());
        EXPECT_FALSE(g->hasEnded());
        director()->advance(0.5);
        EXPECT_TRUE(g->hasEnded());
        EXPECT_EQ(store()->getIntegerForKey(c.name, 0), c.stars);
        EXPECT_EQ(g->IsFinishAchievement(), c.achievement);
        EXPECT_GE(g->getTimeGame(), clock);
        // Read after the end and compared again three seconds later; a running clock would have
        // moved on by then.
        const int stopped = g->getTimeGame();
        director()->advance(3);
        EXPECT_EQ(g->getTimeGame(), stopped) << "the win stops the clock";
        // Buttons are off for good.
        press(g, Rubik3_3_Scene::kTurn);
        press(g, Rubik3_3_Scene::kLeft);
        director()->advance(0.5);
        // The count stays at 18 for the small board and 30 for the large one, so the turn pressed
        // after the win was ignored.
        EXPECT_EQ(g->getMoveCount(), static_cast<int>(c.solution->size()));
        for (int r = 0; r < c.n; ++r)
            for (int col = 0; col < c.n; ++col) EXPECT_EQ(g->findBoxBy(r, col)->getType(), r + 1);
    }
}

}  // namespace
