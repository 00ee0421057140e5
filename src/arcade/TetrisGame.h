#pragma once
// The well: 27 rows of 10 cells (rows 0 to 6 hidden above the screen), the rules that move and
// turn a piece against it, row clearing and scoring. Filled cells are drawn from a fixed pool of
// sprites so that play never creates any.
#include <vector>

#include "engine/scene/Node.h"

namespace tw {
class Sprite;
}

class TetrisBrick;
class TetrisGameScene;

class TetrisGame : public tw::Node {
public:
    static constexpr int kRows = 27;
    static constexpr int kCols = 10;
    // Rows above this one are off screen; a piece landing there ends the game.
    static constexpr int kFirstVisibleRow = 7;
    static constexpr int kPoolSize = kRows * kCols;
    // The tag of the next-piece preview on the screen.
    static constexpr int kNextTag = 99;

    static TetrisGame* create(TetrisGameScene* screen);
    using tw::Node::init;
    virtual bool init(TetrisGameScene* screen);
    ~TetrisGame() override;
    const char* className() const override { return "TetrisGame"; }

    bool Inside(int r, int c) const;
    bool Left(int r, int c) const;
    bool Right(int r, int c) const;
    bool Down(int r, int c) const;

    void SangTrai(TetrisBrick* piece);
    void SangPhai(TetrisBrick* piece);
    bool RoiXuong(TetrisBrick* piece);
    void GanGiaTri(TetrisBrick* piece);
    void XoayKhoiGach(TetrisBrick* piece);
    // -1: the landed piece sticks out above the visible rows (game over); 1: play on.
    int KiemTra(TetrisBrick* piece);
    void CapNhat(int points);
    void CapNhatLaiToaDo(int row);
    int Loai();
    void updateGach();
    void HuyKhoiGach(TetrisBrick* piece);
    void Ve_Next(int code);

    int board[kRows][kCols] = {};

    // The pool sprite showing each filled cell after the last updateGach (tests, drawing checks).
    const std::vector<tw::RefPtr<tw::Sprite>>& pool() const { return pool_; }

private:
    // Sideways move by dc (-1 or +1) when every filled cell allows it.
    void shift(TetrisBrick* piece, int dc);

    TetrisGameScene* screen_ = nullptr;
    std::vector<tw::RefPtr<tw::Sprite>> pool_;
};
