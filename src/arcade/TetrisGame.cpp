/*
 * Keeps the settled bricks as 0/1 values in board and judges a falling piece's moves, turns and
 * landing against them. A falling piece is not in board, so its own cells never block it. To land
 * one, the screen's tick gets false from RoiXuong, then calls GanGiaTri to write the cells,
 * KiemTra to clear rows and score, and HuyKhoiGach to drop the piece and redraw. Changes to board
 * show only after updateGach.
 */
#include "arcade/TetrisGame.h"

#include <cstdlib>
#include <new>

#include "arcade/TetrisBrick.h"
#include "arcade/TetrisGameScene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kCodes[7] = {15, 31, 51, 30, 58, 57, 60};

// Cells are 40 apart, and rows count downwards while y counts upwards: row 7, column 0 is centred
// at (460, 780) and row 26, column 9 at (820, 20).
tw::Vec2 cellCentre(int r, int c) {
    return {static_cast<float>(460 + 40 * c), static_cast<float>(1060 - 40 * r)};
}

}  // namespace

TetrisGame* TetrisGame::create(TetrisGameScene* screen) {
    return tw::createNode<TetrisGame>(screen);
}

bool TetrisGame::init(TetrisGameScene* screen) {
    if (!tw::Node::init() || !screen) return false;
    screen_ = screen;
    // One sprite for each cell, so updateGach cannot run out of them even on a full board.
    pool_.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        tw::Sprite* s = tw::Sprite::create("tetris/brick.png");
        if (!s) return false;
        s->setVisible(false);
        pool_.push_back(s);
        addChild(s);
    }
    return true;
}

TetrisGame::~TetrisGame() {
}

bool TetrisGame::Inside(int r, int c) const { return c >= 0 && c < kCols && r >= 0 && r < kRows; }

// The edge test comes first so that column 0 never reads board[r][-1]; Right and Down guard the
// far edges the same way.
bool TetrisGame::Left(int r, int c) const { return c > 0 && Inside(r, c) && board[r][c - 1] == 0; }

bool TetrisGame::Right(int r, int c) const { return c < kCols - 1 && Inside(r, c) && board[r][c + 1] == 0; }

bool TetrisGame::Down(int r, int c) const { return r < kRows - 1 && Inside(r, c) && board[r + 1][c] == 0; }

// Refused until the piece has fallen to row 4. The filled cells are tested before colOffset
// changes, so the piece moves whole or not at all.
void TetrisGame::shift(TetrisBrick* piece, int dc) {
    if (!piece || piece->rowOffset <= 3) return;
    for (int i = 0; i < piece->rows; ++i)
        for (int j = 0; j < piece->cols; ++j) {
            if (!piece->shape[i][j]) continue;
            const int r = piece->rowOffset + i, c = piece->colOffset + j;
            if (!(dc < 0 ? Left(r, c) : Right(r, c))) return;
        }
    piece->colOffset += dc;
    piece->placeCells();
}

void TetrisGame::SangTrai(TetrisBrick* piece) { shift(piece, -1); }

void TetrisGame::SangPhai(TetrisBrick* piece) { shift(piece, +1); }

bool TetrisGame::RoiXuong(TetrisBrick* piece) {
    if (!piece) return false;
    for (int i = 0; i < piece->rows; ++i)
        for (int j = 0; j < piece->cols; ++j)
            if (piece->shape[i][j] && !Down(piece->rowOffset + i, piece->colOffset + j)) return false;
    ++piece->rowOffset;
    piece->placeCells();
    return true;
}

void TetrisGame::GanGiaTri(TetrisBrick* piece) {
    if (!piece) return;
    for (int i = 0; i < piece->rows; ++i)
        for (int j = 0; j < piece->cols; ++j) {
            const int r = piece->rowOffset + i, c = piece->colOffset + j;
            if (piece->shape[i][j] && Inside(r, c)) board[r][c] = 1;
        }
}

// Turns a quarter clockwise, keeping the box's top-left place. In a box of 2 rows and 3 columns,
// cell (0, 0) goes to (0, 1) and cell (0, 2) to (2, 1).
void TetrisGame::XoayKhoiGach(TetrisBrick* piece) {
    if (!piece || piece->rows == 0) return;
    const int rows = piece->rows, cols = piece->cols;
    // The whole turned box must fit on free cells, empty corners included: no wall kicks.
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            const int r = piece->rowOffset + i, c = piece->colOffset + j;
            if (!Inside(r, c) || board[r][c]) return;
        }
    std::vector<std::vector<int>> turned(cols, std::vector<int>(rows, 0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) turned[c][rows - 1 - r] = piece->shape[r][c];
    piece->shape = std::move(turned);
    piece->rows = cols;
    piece->cols = rows;
    piece->placeCells();
}

int TetrisGame::KiemTra(TetrisBrick* piece) {
    if (!piece) return 1;
    // Tested before the rows, so a landing that ends the game clears and scores nothing.
    if (piece->rowOffset < kFirstVisibleRow) return -1;
    int removed = 0;
    int r = piece->rowOffset + piece->rows - 1;
    // A landing can only complete rows the piece reaches, so at most piece->rows removals.
    while (r >= piece->rowOffset && removed < piece->rows) {
        bool full = true;
        for (int c = 0; c < kCols && full; ++c) full = board[r][c] != 0;
        if (full) {
            // r stays put after a removal, because the row above has just moved into it. Two rows
            // give 10 + 20 = 30 points, four give 100.
            ++removed;
            CapNhat(10 * removed);
            CapNhatLaiToaDo(r);
        } else {
            --r;
        }
    }
    return 1;
}

void TetrisGame::CapNhat(int points) {
    screen_->setScore(screen_->getScore() + points);
    screen_->displayscore();
    const float speed = screen_->getSpeed();
    // The score must pass the threshold: at 200 nothing changes, while 210 cuts the interval from
    // 0.7 to 0.56 seconds and raises the threshold to 400.
    if (screen_->getScore() > screen_->getLevelScore() && speed > TetrisGameScene::kMinSpeed) {
        screen_->setLevelScore(screen_->getLevelScore() + 200);
        float faster = speed - 0.2f * speed;
        if (faster < TetrisGameScene::kMinSpeed) faster = TetrisGameScene::kMinSpeed;
        screen_->setSpeed(faster);
        screen_->restartTick();
    }
}

void TetrisGame::CapNhatLaiToaDo(int row) {
    if (row <= 0 || row >= kRows) return;
    // Works upwards from the cleared row so that each row is copied before it is overwritten; row
    // 0 has nothing above it and keeps its cells.
    for (int r = row; r > 0; --r)
        for (int c = 0; c < kCols; ++c) board[r][c] = board[r - 1][c];
}

int TetrisGame::Loai() { return kCodes[std::rand() % 7]; }

void TetrisGame::updateGach() {
    for (tw::Sprite* s : pool_) s->setVisible(false);
    std::size_t next = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (!board[r][c]) continue;
            tw::Sprite* s = pool_[next++];
            s->setPosition(cellCentre(r, c));
            s->setVisible(true);
        }
}

void TetrisGame::HuyKhoiGach(TetrisBrick* piece) {
    if (!piece) return;
    piece->freeShape();
    piece->removeFromParent();
    // With the piece's own sprites gone, the pool has to show the landed cells.
    updateGach();
}

void TetrisGame::Ve_Next(int code) {
    // The first preview of a game has nothing to replace.
    if (auto* old = dynamic_cast<TetrisBrick*>(screen_->getChildByTag(kNextTag))) HuyKhoiGach(old);
    TetrisBrick* next = TetrisBrick::create(code);
    if (!next) return;
    next->setPosition(360, -360);
    screen_->addChild(next, 0, kNextTag);
}
