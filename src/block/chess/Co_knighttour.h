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
    // A point of the screen in the board picture's own points (unscaled, from its lower left),
    // and back.
    tw::Vec2 onPicture(const tw::Vec2& p) const { return (p - boardOrigin) / boardScale; }
    tw::Vec2 fromPicture(const tw::Vec2& q) const { return boardOrigin + q * boardScale; }
    bool canJump(const BoardCell& from, const BoardCell& to) const;
    // End of a move: leaves a trail on the square just left, marks the next squares, and ends
    // the puzzle when there is none.
    void showIndexCanJump();

    int boardAt(int row, int col) const { return board[row * kSize + col]; }
    int getStepCount() const { return stepCount; }
    bool isBusy() const { return busy; }
    tw::Sprite* getKnight() const { return knight; }
    float getBoardScale() const { return boardScale; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getMarks() const { return marks; }

protected:
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    std::vector<tw::RefPtr<tw::Sprite>> marks;
    tw::Sprite* knight = nullptr;
    int stepCount = 0;
    int board[kSquares] = {};  // -1 unvisited, else the step that reached the square
    tw::Vec2 boardOrigin;  // the board picture's lower left corner on screen
    float boardScale = 1;  // the board is shrunk to fit below the top bar: squares and pieces alike
    bool busy = false;
    bool firstTap = true;
};
