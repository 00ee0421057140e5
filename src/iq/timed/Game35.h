#pragma once
// Puzzle 35 of chapter 1, the last: number lines on a 9 x 9 board against the clock. Draw a
// straight line along a row or column; on release, when both ends are lit and show the same
// number, every cell of the line goes dark. No cell lit wins. One of four boards, drawn at
// random when the puzzle opens.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/timed/NumberLines.h"
#include "iq/timed/TimedBoard.h"

class Game35 : public PuzzleScreen<Game35, TimedBoard> {
public:
    static constexpr int kSeconds = 300;
    static constexpr int kSize = 9;
    static constexpr int kLayouts = 4;
    // Between the answer card and the row it keeps clear of.
    static constexpr float kAnswerGap = 12;
    // Line directions.
    static constexpr int kNone = 0, kToLeft = 1, kToRight = 2, kUp = 3, kDown = 4;
    static tw::Vec2 cellPlace(int col, int row) { return {70.0f + 60 * col, 70.0f + 60 * row}; }
    // The four boards, each indexed by COL + 9 ROW, the bottom row first.
    static const int kBoards[kLayouts][kSize * kSize];
    // The board a draw r of [0, 100] picks.
    static int layoutForDraw(int r);

    Game35();
    const char* className() const override { return "Game35"; }

    bool initBox() override;
    // The answer names the board by the number in its top right corner: the card hangs below
    // the top row, which also keeps the countdown above it in sight.
    AnswerRoom answerRoom() override;
    void checkWin() override;

    G35_BOX* findBox(int row, int col);
    // The direction from a to its row or column neighbour b; kNone for anything else.
    int checkIsBoxAroundBox(G35_BOX* a, G35_BOX* b);
    void addCurrentFocusBox(G35_BOX* cell);
    void resetCurrentFocusBox();
    void setCurrentFocusBoxOff();

    std::vector<tw::RefPtr<G35_BOX>> cells;
    std::vector<tw::RefPtr<G35_BOX>> lineCells;
    G35_BOX* lineStart = nullptr;
    G35_BOX* lineEnd = nullptr;
    int lineDirection = kNone;
    int layout = 0;  // which of kBoards is shown

protected:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
    void onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
    void onTouchesEnded(const std::vector<tw::Touch*>& touches, tw::Event* event) override;

private:
    G35_BOX* cellAt(tw::Vec2 world);
};
