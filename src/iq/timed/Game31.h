#pragma once
// Puzzle 31 of chapter 1: peg solitaire on the 33-hole cross, centre empty, against the clock.
// Drag a peg over a neighbour in its row or column into the empty hole behind it; the jumped
// peg goes. One peg left wins; no jump left, or the end of the countdown, loses.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/timed/PegSolitaire.h"
#include "iq/timed/TimedBoard.h"

class Game31 : public PuzzleScreen<Game31, TimedBoard> {
public:
    static constexpr int kSeconds = 169;
    // Hole (COL c, ROW r) on the board picture.
    static tw::Vec2 holePlace(int col, int row) { return {87.5f + 79 * col, 84.5f + 95 * row}; }
    // Which peg picture new pegs get: 1 and 2 name the two boards' pegs.
    static int colorBox;

    Game31();
    bool init() override;
    const char* className() const override { return "Game31"; }

    bool initPosBox() override;
    bool initBox() override;
    void runEffectWin() override;
    void runEffectLoss() override;
    void checkWin() override;

    G31_POSBOX* findPosBoxForBox(G31_BOX* peg);
    G31_POSBOX* FindEattingBox(G31_POSBOX* from, G31_POSBOX* to);
    G31_POSBOX* checkMove(G31_POSBOX* from, G31_POSBOX* to);
    std::vector<G31_POSBOX*> findAllPosCanMoveAround(G31_POSBOX* hole);

    std::vector<tw::RefPtr<G31_POSBOX>> holes;
    std::vector<tw::RefPtr<G31_BOX>> pegs;
    G31_BOX* draggedPeg = nullptr;
    int dragTouchId = -1;  // the finger that holds draggedPeg

protected:
    // A board of the same rules with another frame.
    explicit Game31(const Frame& frame) : PuzzleScreen(frame) {}
    void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
    void onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
    void onTouchesEnded(const std::vector<tw::Touch*>& touches, tw::Event* event) override;

    // The holes of one board, `empty` left without a peg.
    bool buildHoles(bool (*hasHole)(int col, int row), int emptyCol, int emptyRow);
    tw::Touch* dragTouch(const std::vector<tw::Touch*>& touches) const;
};
