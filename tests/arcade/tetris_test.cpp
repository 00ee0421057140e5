/*
 * Plays the Tetris scene through its widgets and frames, and calls its board directly where a rule
 * needs an exact position. openGame() sets game and board; a test then fills cells or reshapes the
 * falling piece, lets a tick land it and checks grid, score, speed, sprites, sounds and store.
 * Pieces from TetrisBrick::create() go to the board's turn and move methods without becoming the
 * falling one. Rows count downwards, 7 being the first in view and 26 the bottom one. A game over
 * pauses the director, and the tests that leave by a button check that the pause is lifted.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ArcadeFixture.h"
#include "arcade/TetrisBrick.h"
#include "arcade/TetrisGame.h"
#include "arcade/TetrisGameScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using tw::ui::Helper;

namespace {

using Rows = std::vector<std::string>;

// Writes the shape as text, top row first, so a case can state it in one line and a failed
// comparison prints it readably.
Rows shapeOf(const TetrisBrick* p) {
    Rows out;
    for (const auto& row : p->shape) {
        std::string s;
        for (int v : row) s += v ? '1' : '0';
        out.push_back(s);
    }
    return out;
}

// A place on the board, both numbers counted from 0: {7, 9} is the right-hand end of the first
// visible row.
struct Cell {
    int r, c;
};

// The helpers set cells and piece fields without redrawing. The pool sprites follow at the next
// landing or at a call of updateGach().
class TetrisTest : public ArcadeTest {
protected:
    TetrisGameScene* openGame() {
        start(TetrisGameScene::createScene());
        game = screen<TetrisGameScene>();
        // Both pointers are borrowed from the scene and set together; board is null when the game
        // did not open.
        board = game ? game->getBoard() : nullptr;
        return game;
    }

    void fill(const std::vector<Cell>& cells) {
        // There is no bounds check, so r and c must lie on the board.
        for (const Cell& c : cells) board->board[c.r][c.c] = 1;
    }
    // Rows [from, to] filled in every column except `gap` (-1: none).
    void fillRows(int from, int to, int gap = -1) {
        // The gap is written as 0 and not skipped, so it is open even where a cell was filled
        // before. With -1 no column matches and the rows become full.
        for (int r = from; r <= to; ++r)
            for (int c = 0; c < TetrisGame::kCols; ++c) board->board[r][c] = c == gap ? 0 : 1;
    }
    // Adds up the cell values, which gives a count because a filled cell holds 1.
    int filledCells() const {
        int n = 0;
        for (const auto& row : board->board)
            for (int v : row) n += v;
        return n;
    }
    // Counts landed cells on screen: the falling piece has sprites of its own outside the pool.
    int visiblePoolSprites() const {
        int n = 0;
        for (tw::Sprite* s : board->pool()) n += s->isVisible();
        return n;
    }
    // Turns the falling piece into a straight one standing at (r, c).
    void makeFallingStraight(int r, int c) {
        TetrisBrick* p = game->getFallingBrick();
        // rows and cols are stored beside the shape, so all three have to change together.
        p->shape = {{1}, {1}, {1}, {1}};
        p->rows = 4;
        p->cols = 1;
        p->rowOffset = r;
        p->colOffset = c;
    }
    // Runs frames until the falling piece lands (a new one replaces it) or the game ends.
    void runUntilLanded() {
        // 600 frames are ten seconds, or 14 drops at the opening tick of 42 frames. That is too
        // short for a fall from the spawn rows to the floor, so callers put the piece close to
        // where it will land.
        TetrisBrick* before = game->getFallingBrick();
        for (int i = 0; i < 600 && game->getFallingBrick() == before && !game->isGameOver(); ++i)
            director()->runFrames(1);
    }
    void forceGameOver(int score) {
        // A landing in the hidden rows ends the game before full rows are cleared, so the filled
        // well adds no points and this score is the final one.
        game->setScore(score);
        game->getFallingBrick()->rowOffset = 3;  // back in the hidden rows, over a full well
        fillRows(TetrisGame::kFirstVisibleRow, TetrisGame::kRows - 1);
        runUntilLanded();
        // A failed ASSERT returns from this helper only and not from the test, so endWithBest()
        // hands the state back for its caller to assert.
        ASSERT_TRUE(game->isGameOver());
    }
    // A new game over a stored best (-1: none stored) that ends with the score `final`.
    bool endWithBest(int stored, int final) {
        // The store is set before the game opens, so this is the best it starts with. Deleting
        // first makes -1 mean no key at all, whatever the case before left.
        tw::KeyValueStore::getInstance()->deleteValueForKey("best_teris");
        if (stored >= 0) tw::KeyValueStore::getInstance()->setIntegerForKey("best_teris", stored);
        if (!openGame()) return false;
        forceGameOver(final);
        return game->isGameOver();
    }
    // Searches from the running scene and not from game, so it also finds the widgets of the
    // game-over panel.
    tw::ui::Widget* widget(const char* name) { return Helper::seekWidgetByName(director()->getRunningScene(), name); }
    int panels() const {
        int n = 0;
        // More than one would mean that the end of the game ran twice.
        for (tw::Node* c : game->getChildren()) n += c->getName() == "gameover";
        return n;
    }

    TetrisGameScene* game = nullptr;
    // Belongs to the scene openGame() opened, and must not be used once another scene has replaced
    // it.
    TetrisGame* board = nullptr;
};

TEST_F(TetrisTest, PiecesSpawnWithTheirShapesAndTurnClockwise) {
    struct Case {
        int code;
        int spawnRow, spawnCol;
        Rows shape;
        Rows turned;
    };
    // Each piece spawns with its lower edge in row 6, just above the visible rows: 3 + 4 - 1 for
    // the straight one, 5 + 2 - 1 for the others. In a clockwise turn the first column, read from
    // the bottom up, becomes the first row, so 110 over 011 starts with 01.
    const std::vector<Case> cases = {
        {15, 3, 5, {"1", "1", "1", "1"}, {"1111"}},
        {31, 5, 5, {"11", "11"}, {"11", "11"}},
        {51, 5, 5, {"110", "011"}, {"01", "11", "10"}},
        {30, 5, 5, {"011", "110"}, {"10", "11", "01"}},
        {58, 5, 5, {"111", "010"}, {"01", "11", "01"}},
        {57, 5, 5, {"111", "001"}, {"01", "01", "11"}},
        {60, 5, 5, {"111", "100"}, {"11", "01", "01"}},
    };
    ASSERT_NE(openGame(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tw::RefPtr<TetrisBrick> p(TetrisBrick::create(c.code));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->rowOffset, c.spawnRow);
        EXPECT_EQ(p->colOffset, c.spawnCol);
        EXPECT_EQ(shapeOf(p.get()), c.shape);
        EXPECT_EQ(p->rows, static_cast<int>(c.shape.size()));
        EXPECT_EQ(p->getChildrenCount(), 4u);

        // Moved into the open well, where every turned box fits: the straight piece then needs
        // columns 4 to 7.
        p->rowOffset = 12;
        p->colOffset = 4;
        board->XoayKhoiGach(p.get());
        EXPECT_EQ(shapeOf(p.get()), c.turned);
        EXPECT_EQ(p->cols, static_cast<int>(c.shape.size()));
        // Three more turns complete the circle, which must restore the shape and leave the offsets
        // alone.
        for (int i = 0; i < 3; ++i) board->XoayKhoiGach(p.get());
        EXPECT_EQ(shapeOf(p.get()), c.shape);
        EXPECT_EQ(p->rowOffset, 12);
        EXPECT_EQ(p->colOffset, 4);
    }
    // 16 is none of the seven codes above, and such a code gives null.
    EXPECT_EQ(TetrisBrick::create(16), nullptr);
}

TEST_F(TetrisTest, CellSpritesSitOnTheBoardGrid) {
    ASSERT_NE(openGame(), nullptr);
    tw::RefPtr<TetrisBrick> straight(TetrisBrick::create(15));
    std::vector<tw::Vec2> at;
    for (tw::Node* s : straight->getChildren()) at.push_back(s->getPosition());
    // x is 460 + 40 x column and y is 20 + 40 x (26 - row). The straight piece spawns at row 3,
    // column 5, so its top cell is at 460 + 200 = 660 and 20 + 920 = 940.
    EXPECT_EQ(at, (std::vector<tw::Vec2>{{660, 940}, {660, 900}, {660, 860}, {660, 820}}));

    // Filled board cells: row 26 at the bottom (y 20), column 0 at the well's left (x 460).
    fill({{26, 0}, {7, 9}});
    board->updateGach();
    std::vector<tw::Vec2> shown;
    for (tw::Sprite* s : board->pool())
        if (s->isVisible()) shown.push_back(s->getPosition());
    // The pool is dealt out row by row from the top, so the cell in row 7 comes first although it
    // was filled second.
    EXPECT_EQ(shown, (std::vector<tw::Vec2>{{820, 780}, {460, 20}}));

    auto* preview = game->getChildByTag(TetrisGame::kNextTag);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getPosition(), (tw::Vec2{360, -360}));
}

TEST_F(TetrisTest, TurnsAreRefusedWhenAnyCellOfTheTurnedBoxIsTaken) {
    struct Case {
        const char* what;
        int code, r, c;
        std::vector<Cell> filled;
        bool turns;
    };
    // Turned at column 7, the straight piece would need columns 7 to 10, past the last one, 9;
    // from column 6 it just fits. Code 57 at row 25 would need row 27, below the floor. Code 58
    // turns into 01, 11, 01: cell (12, 3) is empty in that shape but inside its box, so it refuses
    // the turn, while (12, 5) lies outside.
    const std::vector<Case> cases = {
        {"straight by the right wall", 15, 10, 7, {}, false},
        {"straight with room", 15, 10, 6, {}, true},
        {"on the floor, turned box below it", 57, 25, 0, {}, false},
        {"filled empty corner of the turned box", 58, 10, 3, {{12, 3}}, false},
        {"filled cell beside the turned box", 58, 10, 3, {{12, 5}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openGame(), nullptr);
        fill(c.filled);
        tw::RefPtr<TetrisBrick> p(TetrisBrick::create(c.code));
        p->rowOffset = c.r;
        p->colOffset = c.c;
        const Rows before = shapeOf(p.get());
        board->XoayKhoiGach(p.get());
        // A changed shape proves a turn here because none of these pieces looks the same after
        // one; the square would.
        EXPECT_EQ(shapeOf(p.get()) != before, c.turns);
        EXPECT_EQ(p->rows, static_cast<int>(shapeOf(p.get()).size()));
        EXPECT_EQ(p->rowOffset, c.r);
        EXPECT_EQ(p->colOffset, c.c);
    }
}

TEST_F(TetrisTest, SidewaysMovesStopAtWallsFilledCellsAndTheSpawnRows) {
    struct Case {
        const char* what;
        int code, r, c;
        std::vector<Cell> filled;
        int dir;
        int expectCol;
    };
    // The square at column 8 already covers column 9, the last one. In the notch case piece 51 has
    // no cell at (11, 4), but a step to the left would bring its cell from (11, 5) there, so a
    // look at the column beside its box alone would miss the block. The straight piece may move
    // sideways only once it has left its spawn row 3.
    const std::vector<Case> cases = {
        {"left wall", 31, 10, 0, {}, -1, 0},
        {"right wall", 31, 10, 8, {}, +1, 8},
        {"free left", 31, 10, 4, {}, -1, 3},
        {"free right", 31, 10, 4, {}, +1, 5},
        {"filled cell beside the lower row", 31, 10, 4, {{11, 3}}, -1, 4},
        {"filled cell beside a notch", 51, 10, 4, {{11, 4}}, -1, 4},
        {"straight at its spawn row", 15, 3, 5, {}, -1, 5},
        {"straight one row lower", 15, 4, 5, {}, +1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openGame(), nullptr);
        fill(c.filled);
        tw::RefPtr<TetrisBrick> p(TetrisBrick::create(c.code));
        p->rowOffset = c.r;
        p->colOffset = c.c;
        if (c.dir < 0) board->SangTrai(p.get());
        else board->SangPhai(p.get());
        EXPECT_EQ(p->colOffset, c.expectCol);
    }
}

TEST_F(TetrisTest, LandingClearsFullRowsAndScoresByCount) {
    struct Case {
        int rows;
        int score;
    };
    // The n-th row cleared by one landing adds 10 x n: three rows give 10 + 20 + 30 = 60.
    const std::vector<Case> cases = {{1, 10}, {2, 30}, {3, 60}, {4, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ASSERT_NE(openGame(), nullptr);
        // c.rows bottom rows wait for column 0; a straight piece drops into it.
        fillRows(TetrisGame::kRows - c.rows, TetrisGame::kRows - 1, 0);
        fill({{TetrisGame::kRows - c.rows - 1, 9}});  // a cell above them, which must come down
        // The piece covers rows 23 to 26 and stands on the floor, so the next tick lands it. With
        // two rows waiting, 25 and 26 clear; its cells in 23 and 24 and the lone cell at (24, 9)
        // come down two rows, which leaves three cells.
        makeFallingStraight(23, 0);
        tw::AudioEngine::clearHistory();
        runUntilLanded();

        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(countSound("play tetris/Eeat_Score_new.wav"), c.rows);
        EXPECT_EQ(countSound("play tetris/Stop_FastDown_new.wav"), 1);
        EXPECT_EQ(game->getScoreLabel()->getString(), "Score: " + std::to_string(c.score));
        // What is left: the rest of the straight piece in column 0 and the lone cell, moved down.
        const int left = 4 - c.rows;
        for (int r = TetrisGame::kRows - left; r < TetrisGame::kRows; ++r) EXPECT_EQ(board->board[r][0], 1) << r;
        EXPECT_EQ(board->board[TetrisGame::kRows - 1][9], 1);
        EXPECT_EQ(filledCells(), left + 1);
        EXPECT_EQ(visiblePoolSprites(), left + 1);
    }
}

TEST_F(TetrisTest, ALandingAboveTheVisibleRowsEndsTheGameEvenWhenItCompletesARow) {
    ASSERT_NE(openGame(), nullptr);
    // Row 7 waits for columns 5 and 6; below them the well is full, so the square stops in row 7.
    fillRows(7, 7);
    board->board[7][5] = board->board[7][6] = 0;
    for (int r = 8; r < TetrisGame::kRows; ++r) board->board[r][5] = board->board[r][6] = 1;
    TetrisBrick* p = game->getFallingBrick();
    p->shape = {{1, 1}, {1, 1}};
    p->rows = p->cols = 2;
    // The square covers rows 5 and 6, drops once and rests in 6 and 7. Its upper half is above the
    // visible rows, and that ends the game before row 7 is cleared, hence a score of 0 and not 10.
    p->rowOffset = 5;
    p->colOffset = 5;
    runUntilLanded();
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(board->board[7][0], 1);  // the full row stays
}

TEST_F(TetrisTest, ScoreSpeedsTheTickUpPastEachThresholdDownToTheFloor) {
    struct Case {
        const char* what;
        int score;
        float speed;
        int level;
        int points;
        float expectSpeed;
        int expectLevel;
    };
    // A speed-up multiplies the interval by 0.8 and moves the threshold on by 200. A score of 200
    // only reaches the threshold, 210 passes it. 1000 points at once pass several but count for
    // one. 0.11 x 0.8 = 0.088 is raised to 0.1, and at that floor the threshold stays too.
    const std::vector<Case> cases = {
        {"at the threshold: not past it", 190, 0.7f, 200, 10, 0.7f, 200},
        {"past the first threshold", 200, 0.7f, 200, 10, 0.56f, 400},
        {"one speed-up per call", 0, 0.7f, 200, 1000, 0.56f, 400},
        {"clamped to the floor", 4990, 0.11f, 5000, 20, 0.1f, 5200},
        {"at the floor: no new threshold", 9990, 0.1f, 5200, 20, 0.1f, 5200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openGame(), nullptr);
        game->setScore(c.score);
        game->setSpeed(c.speed);
        game->setLevelScore(c.level);
        board->CapNhat(c.points);
        EXPECT_EQ(game->getScore(), c.score + c.points);
        EXPECT_NEAR(game->getSpeed(), c.expectSpeed, 1e-6);
        EXPECT_EQ(game->getLevelScore(), c.expectLevel);
    }

    // Every threshold in turn, from a new game.
    ASSERT_NE(openGame(), nullptr);
    const float expected[] = {0.56f, 0.448f, 0.3584f, 0.28672f, 0.229376f, 0.1835008f,
                              0.14680064f, 0.117440512f, 0.1f, 0.1f, 0.1f};
    // One point first, so that each further 200 lands just past a threshold: 201, 401 and so on.
    board->CapNhat(1);
    for (float e : expected) {
        board->CapNhat(200);
        EXPECT_NEAR(game->getSpeed(), e, 1e-6) << "score " << game->getScore();
    }
    // Eight steps bring 0.7 down to about 0.117 and the ninth reaches the floor; the last two
    // calls leave the threshold at 2000.
    EXPECT_EQ(game->getLevelScore(), 200 + 9 * 200);
}

TEST_F(TetrisTest, TheTickRunsAtTheNewIntervalAfterASpeedUp) {
    ASSERT_NE(openGame(), nullptr);
    TetrisBrick* p = game->getFallingBrick();
    // The first loop waits for a drop, so the second counts a whole interval from there. The limit
    // of 200 frames ends both if the piece stops falling.
    auto framesBetweenDrops = [&]() {
        int row = p->rowOffset;
        int frames = 0;
        while (p->rowOffset == row && frames < 200) director()->runFrames(1), ++frames;
        row = p->rowOffset;
        frames = 0;
        while (p->rowOffset == row && frames < 200) director()->runFrames(1), ++frames;
        return frames;
    };
    EXPECT_EQ(framesBetweenDrops(), 42);
    game->setScore(200);
    board->CapNhat(10);
    const int frames = framesBetweenDrops();
    // 0.7 s made 42 frames at 60 a second; 0.56 s makes 33.6, so the tick falls after 33 or 34.
    EXPECT_GE(frames, 33);
    EXPECT_LE(frames, 34);
}

TEST_F(TetrisTest, WithoutInputPiecesStackUntilTheGameEnds) {
    ASSERT_NE(openGame(), nullptr);
    // At most ten minutes of play. Untouched pieces all come down from column 5 and are at most
    // three wide, so no row fills and the score stays 0.
    for (int i = 0; i < 60 * 600 && !game->isGameOver(); ++i) director()->runFrames(1);
    ASSERT_TRUE(game->isGameOver());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_GT(countSound("play tetris/Stop_FastDown_new.wav"), 5);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "tetris: gameover"), logLines.end());
    EXPECT_EQ(panels(), 1);
    auto* text = dynamic_cast<tw::ui::Text*>(widget("score"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Score: 0");
    EXPECT_NE(widget("replay"), nullptr);
    EXPECT_NE(widget("menu"), nullptr);
    // A score of 0 is no best worth writing.
    EXPECT_FALSE(tw::KeyValueStore::getInstance()->hasKey("best_teris"));
    // Landed pieces are drawn by pool sprites; the last one, which ended the game, by its own.
    EXPECT_EQ(visiblePoolSprites(), filledCells() - 4);
}

TEST_F(TetrisTest, BestScoreIsKeptAcrossANewGameAndAReopenedStore) {
    struct Case {
        int stored;  // -1: never written
        int final;
        int best;
    };
    const std::vector<Case> cases = {{-1, 30, 30}, {0, 40, 40}, {50, 50, 50}, {60, 40, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.final);
        ASSERT_TRUE(endWithBest(c.stored, c.final));
        EXPECT_EQ(tw::KeyValueStore::getInstance()->getIntegerForKey("best_teris", -1), c.best);

        tap(widget("replay"));
        director()->runFrames(1);
        // Replay opened another scene, so game is fetched again. board is not, and still belongs
        // to the old game.
        game = screen<TetrisGameScene>();
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->isGameOver());
        EXPECT_FALSE(director()->isPaused());
        EXPECT_EQ(game->getBestLabel()->getString(), "Best : " + std::to_string(c.best));

        // After closing, the best has to come back from the store's file and not from the running
        // game.
        tw::KeyValueStore::close();
        EXPECT_EQ(tw::KeyValueStore::getInstance()->getIntegerForKey("best_teris", -1), c.best);
        director()->reset();
    }
}

// The result sits on the game's own card under its title, with the best the game keeps (this
// game's score when it raised the best) under the score.
TEST_F(TetrisTest, TheGameOverCardShowsItsTitleTheScoreAndTheBest) {
    struct Case {
        int stored;
        int final;
        const char* best;
    };
    // 30 under 50 keeps the old best, 70 is already the best when the card is built, and with no
    // stored key the card shows 0.
    const std::vector<Case> cases = {{50, 30, "Best : 50"}, {50, 70, "Best : 70"}, {-1, 0, "Best : 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.final);
        ASSERT_TRUE(endWithBest(c.stored, c.final));
        tw::Node* over = game->getChildByName("gameover");
        ASSERT_NE(over, nullptr);
        auto* panel = dynamic_cast<tw::Sprite*>(over->getChildByName("panel"));
        auto* title = dynamic_cast<tw::Sprite*>(over->getChildByName("title"));
        auto* best = dynamic_cast<tw::Label*>(over->getChildByName("best"));
        ASSERT_TRUE(panel && title && best);
        EXPECT_EQ(panel->getPictureName(), "tetris/over_panel.png");
        EXPECT_EQ(title->getPictureName(), "tetris/over_title.png");
        EXPECT_EQ(best->getString(), c.best);
        auto* score = dynamic_cast<tw::ui::Text*>(widget("score"));
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->getString(), "Score: " + std::to_string(c.final));
        // The card is drawn first, behind the score and the buttons, and holds them.
        const auto& drawn = over->getChildren();
        // The place in the child list, which is the drawing order: a lower number lies further
        // back.
        auto order = [&](tw::Node* n) { return std::find(drawn.begin(), drawn.end(), n) - drawn.begin(); };
        EXPECT_LT(order(panel), order(score));
        EXPECT_LT(order(title), order(score));
        EXPECT_TRUE(panel->getBoundingBox().containsPoint(score->getPosition()));
        EXPECT_TRUE(panel->getBoundingBox().containsPoint(best->getPosition()));
        EXPECT_TRUE(panel->getBoundingBox().containsPoint(widget("menu")->getPosition()));
        director()->reset();
    }
}

TEST_F(TetrisTest, AfterGameOverAResumedDirectorPlaysNoFurtherTick) {
    ASSERT_NE(openGame(), nullptr);
    forceGameOver(0);
    const int cells = filledCells();
    const long landings = countSound("play tetris/Stop_FastDown_new.wav");
    const long ads = countKit("admob.show gameover");
    director()->advance(2.0);  // paused: nothing moves
    director()->resume();
    // Three seconds hold four ticks of 0.7 s, so a tick that was still scheduled would show in the
    // counts below.
    director()->advance(3.0);
    EXPECT_EQ(countSound("play tetris/Stop_FastDown_new.wav"), landings);
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(countKit("admob.show gameover"), ads);
    EXPECT_EQ(filledCells(), cells);
    // Paused again, as a game over leaves it, before the controls are tried. Touches still arrive
    // while paused, which the tap on the menu button below relies on.
    director()->pause();

    // The controls under the panel move nothing.
    TetrisBrick* p = game->getFallingBrick();
    const int col = p->colOffset;
    tw::AudioEngine::clearHistory();
    tap(widget("left"));
    tap(widget("turnA"));
    EXPECT_EQ(p->colOffset, col);
    EXPECT_EQ(countSound("play tetris/Rotate_Brick_new.wav"), 0);

    tap(widget("menu"));
    director()->runFrames(1);
    EXPECT_EQ(runningClass(), "MiniMainmenu");
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(TetrisTest, HeldMoveRepeatsUntilReleasedOrSlidOff) {
    struct Case {
        const char* button;
        bool slideOff;
        int dir;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"left", false, -1, "play tetris/Move_Brick_new.wav loop"},
        {"left", true, -1, "play tetris/Move_Brick_new.wav loop"},
        {"right", false, +1, "play tetris/Move_Brick_new.wav loop"},
        {"down", true, 0, "play tetris/MoveFast_Brick_new.wav loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.slideOff ? " slid off" : " released"));
        ASSERT_NE(openGame(), nullptr);
        TetrisBrick* p = game->getFallingBrick();
        // Row 10 is below the spawn rows, so sideways moves are allowed, and column 7 or 0 leaves
        // room for four steps.
        p->rowOffset = 10;
        p->colOffset = c.dir > 0 ? 0 : 7;
        tw::AudioEngine::clearHistory();
        const tw::Vec2 at = centre(widget(c.button));
        press(at);  // one step at once
        const int col0 = p->colOffset, row0 = p->rowOffset;
        EXPECT_EQ(col0, (c.dir > 0 ? 0 : 7) + c.dir);
        director()->advance(0.3);  // and one every 0.1 s (0.05 s going down) while held
        // Three repeats follow the first step: left goes from 7 to 6 and then 3, right from 0 to 1
        // and then 4. Going down, six repeats fit into 0.3 s and the tick may add a row, so only a
        // lower bound is asked.
        if (c.dir != 0) EXPECT_EQ(p->colOffset, col0 + 3 * c.dir);
        else EXPECT_GE(p->rowOffset, row0 + 5);
        if (c.slideOff) {
            director()->queueTouch(tw::TouchPhase::Moved, 1, {640, 790});
            director()->runFrames(1);
            release({640, 790});
        } else {
            release(at);
        }
        EXPECT_EQ(countSound(c.sound), 1);
        // A slide off the button followed by the release outside it must not stop the sound twice.
        EXPECT_EQ(countSound("stop all"), 1);
        const int col1 = p->colOffset, row1 = p->rowOffset;
        director()->advance(0.5);
        EXPECT_EQ(p->colOffset, col1);
        EXPECT_LE(p->rowOffset, row1 + 1);  // only the tick drops it now
    }
}

TEST_F(TetrisTest, LeavingWhileAMoveIsHeldStopsItsLoopedSound) {
    ASSERT_NE(openGame(), nullptr);
    press(centre(widget("right")));
    // Shows that the loop is playing, without which the empty list at the end would prove nothing.
    EXPECT_FALSE(tw::AudioEngine::getInstance()->playingEffects().empty());
    tap(widget("back"), 2);  // a second finger: the held button never hears its release
    director()->runFrames(1);
    EXPECT_EQ(runningClass(), "MiniMainmenu");
    EXPECT_TRUE(tw::AudioEngine::getInstance()->playingEffects().empty());
}

TEST_F(TetrisTest, AGameLeftAfterPlayFreesEveryObjectItMade) {
    auto playAndLeave = [&](bool toGameOver) {
        ASSERT_NE(openGame(), nullptr);
        tap(widget("turn"));  // refused: the piece is still in the spawn rows or turns freely
        director()->advance(3.0);
        if (toGameOver) forceGameOver(10);
        tap(widget("back"));
        director()->runFrames(2);
        ASSERT_EQ(runningClass(), "MiniMainmenu");
        // Drops the menu scene as well, so that no scene is left in the count.
        director()->reset();
    };
    // The first games fill the texture cache, the game-over panel's pictures included.
    playAndLeave(false);
    playAndLeave(true);
    // Taken after one game of each kind, so objects that stay in the cache are already counted.
    // Anything a later game leaves behind makes the number differ.
    const long warm = tw::Ref::liveCount();
    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "after game over" : "while playing");
        playAndLeave(over);
        EXPECT_EQ(tw::Ref::liveCount(), warm);
    }
}

TEST_F(TetrisTest, TurnButtonsTurnOnPressWithOneSound) {
    ASSERT_NE(openGame(), nullptr);
    TetrisBrick* p = game->getFallingBrick();
    p->shape = {{1}, {1}, {1}, {1}};
    p->rows = 4;
    p->cols = 1;
    p->rowOffset = 10;
    p->colOffset = 3;
    tw::AudioEngine::clearHistory();
    press(centre(widget("turn")));
    EXPECT_EQ(shapeOf(p), Rows{"1111"});
    release(centre(widget("turn")));
    tap(widget("turnA"));
    EXPECT_EQ(shapeOf(p), (Rows{"1", "1", "1", "1"}));
    // Two sounds for one press with release and one tap: neither release may turn the piece a
    // second time.
    EXPECT_EQ(countSound("play tetris/Rotate_Brick_new.wav"), 2);
    EXPECT_EQ(countSound("stop all"), 0);
}

TEST_F(TetrisTest, BackLeavesForTheMenuAlsoFromTheGameOverPanel) {
    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "after game over" : "while playing");
        ASSERT_NE(openGame(), nullptr);
        // This pauses the director, which has to be running again once the menu is up.
        if (over) forceGameOver(0);
        tap(widget("back"));
        director()->runFrames(1);
        EXPECT_EQ(runningClass(), "MiniMainmenu");
        EXPECT_FALSE(director()->isPaused());
        director()->reset();
    }
}

}  // namespace
