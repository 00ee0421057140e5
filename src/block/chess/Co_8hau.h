#pragma once
// Eight queens: touch a square of the 8 x 8 board (drag to adjust) and release; the next queen
// jumps there. A queen that another queen attacks loses, showing the attacker in red and the
// line between them; eight safe queens win.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "block/chess/BoardCell.h"
#include "engine/scene/Sprite.h"

class Co_8hau : public BlockPuzzle<Co_8hau, TouchBoard> {
public:
    static constexpr int kSize = 8;
    static constexpr int kQueens = 8;
    // The squares' lower left corner in the board picture (on a centred board: (282, 38)).
    static constexpr float kRimLeft = 12;
    static constexpr float kRimBottom = 8;
    static constexpr float kJumpSeconds = 1.0f;
    static constexpr float kJumpHeight = 50;

    const char* className() const override { return "Co_8hau"; }
    bool init() override;

    tw::Vec2 indexToPoint(int row, int col) const;
    BoardCell pointToIndex(const tw::Vec2& p) const;
    bool canTouch(const tw::Vec2& p) const;
    // The first queen that attacks (row, col), or (-1, -1).
    BoardCell checkDie(int row, int col) const;
    void drawDie();
    void gameOver();

    int boardAt(int row, int col) const { return board[row][col]; }
    int getPlacedCount() const { return placedCount; }
    bool isBusy() const { return busy; }
    bool isLost() const { return lost; }
    bool isWon() const { return won; }
    BoardCell getAttacker() const { return attacker; }
    tw::Sprite* getMarker() const { return marker; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getQueens() const { return queens; }

protected:
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void onTouchMoved(tw::Touch* touch, tw::Event* event) override;
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    bool cellFree(const tw::Vec2& p) const;

    std::vector<tw::RefPtr<tw::Sprite>> queens;  // used in this order
    tw::Sprite* marker = nullptr;
    tw::Sprite* boardSprite = nullptr;
    BoardCell attacker;
    BoardCell lastCell;
    int placedCount = 0;
    int cellHeight = 90;
    int cellWidth = 90;
    bool touching = false;
    bool lost = false;
    bool won = false;
    bool busy = false;
    int board[kSize][kSize] = {};
    tw::Vec2 boardOffset;
    // Where the squares begin on screen: the board stands below the top bar.
    float left = 0, bottom = 0;
};
