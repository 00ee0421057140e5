#pragma once
// Knight's tour on a 5 x 5 board: put the knight on any square, then move it by knight's moves
// to squares it has not visited. All 25 squares win; a knight with no move left earlier loses.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "block/chess/BoardCell.h"
#include "engine/scene/Sprite.h"

class Co_knighttour : public BlockPuzzle<Co_knighttour, TouchBoard> {
public:
    static constexpr int kSize = 5;
    static constexpr int kSquares = kSize * kSize;
    static constexpr float kCell = 140;
    static constexpr float kMoveSeconds = 0.5f;

    const char* className() const override { return "Co_knighttour"; }
    bool init() override;

    tw::Vec2 indexToPosition(int row, int col) const;
    BoardCell positionToIndex(const tw::Vec2& p) const;
    bool canJump(const BoardCell& from, const BoardCell& to) const;
    // End of a move: leaves a trail on the square just left, marks the next squares, and ends
    // the puzzle when there is none.
    void showIndexCanJump();

    int boardAt(int row, int col) const { return board[row * kSize + col]; }
    int getStepCount() const { return stepCount; }
    bool isBusy() const { return busy; }
    tw::Sprite* getKnight() const { return knight; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getMarks() const { return marks; }

protected:
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    std::vector<tw::RefPtr<tw::Sprite>> marks;
    tw::Sprite* knight = nullptr;
    int stepCount = 0;
    int board[kSquares] = {};  // -1 unvisited, else the step that reached the square
    tw::Vec2 boardOrigin;
    bool busy = false;
    bool firstTap = true;
};
