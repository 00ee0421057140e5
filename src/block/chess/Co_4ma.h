#pragma once
// Four knights in the corners of a 3 x 3 board, two brown on the left and two black on the
// right: tap a knight, then one of the marks its knight's moves reach, until the colours have
// changed sides. Only the timer loses.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "block/chess/BoardCell.h"
#include "engine/scene/Sprite.h"

class Co_4ma : public BlockPuzzle<Co_4ma, TouchBoard> {
public:
    static constexpr int kSize = 3;
    static constexpr float kCell = 200;
    static constexpr float kMoveSeconds = 0.5f;
    // Fewer moves than this earn the (unshown) achievement.
    static constexpr int kAchievementMoves = 17;

    const char* className() const override { return "Co_4ma"; }
    bool init() override;
    bool IsFinishAchievement() override { return achievementFlag; }

    tw::Vec2 indexToPosition(int row, int col) const;
    BoardCell positionToIndex(const tw::Vec2& p) const;
    bool canJump(const BoardCell& from, const BoardCell& to) const;
    int checkTouch(const tw::Vec2& p) const;
    void checkWin();

    int boardAt(int row, int col) const { return board[row * kSize + col]; }
    int getMoveCount() const { return moveCount; }
    int getSelectedKnight() const { return selectedKnight; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getKnights() const { return knights; }
    tw::Sprite* getMark(int i) const { return i == 0 ? mark1 : mark2; }

protected:
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    static const char* plainPicture(int knight);

    tw::Sprite* mark1 = nullptr;
    tw::Sprite* mark2 = nullptr;
    std::vector<tw::RefPtr<tw::Sprite>> knights;  // brown 0 and 1, black 2 and 3
    int selectedKnight = 0;
    int moveCount = 0;
    int board[kSize * kSize] = {};  // 0 empty, 1 brown, 2 black
    tw::Vec2 boardOrigin;
    bool achievementFlag = false;
    // Where each knight stands on the board: a knight still running to its square already
    // owns it, so a move picked meanwhile starts from the right square.
    BoardCell knightCell[4];
};
