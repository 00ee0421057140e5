#pragma once
// Knight's tour on a 5 x 5 board: put the knight on any square, then move it by knight's moves
// to squares it has not visited. All 25 squares win; a knight with no move left earlier loses.
#include <vector>

#include "block/GMScene.h"
#include "block/chess/BoardCell.h"
#include "engine/scene/Sprite.h"

namespace tw {
struct Touch;
class Event;
}  // namespace tw

class Co_knighttour : public GMScene {
public:
    static constexpr int kSize = 5;
    static constexpr int kSquares = kSize * kSize;
    static constexpr float kCell = 140;
    static constexpr float kMoveSeconds = 0.5f;

    ~Co_knighttour() override;
    const char* className() const override { return "Co_knighttour"; }
    bool init() override;
    GMScene* createGMReset() override;
    static tw::Scene* createScene();

    bool onTouchBegan(tw::Touch* touch, tw::Event* event);
    void onTouchMoved(tw::Touch* touch, tw::Event* event);
    void onTouchEnded(tw::Touch* touch, tw::Event* event);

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
    std::vector<tw::RefPtr<tw::Sprite>> marks;
    tw::Sprite* knight = nullptr;
    int stepCount = 0;
    int board[kSquares] = {};  // -1 unvisited, else the step that reached the square
    tw::Vec2 boardOrigin;
    bool busy = false;
    bool firstTap = true;
};
