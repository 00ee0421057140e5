#pragma once
// Puzzle 34 of chapter 1: lights out on a 9 x 9 board against the clock. A tap switches a light
// and its row and column neighbours; all 81 lights on wins.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/timed/LightsOut.h"
#include "iq/timed/TimedBoard.h"

class Game34 : public PuzzleScreen<Game34, TimedBoard> {
public:
    static constexpr int kSeconds = 169;
    static constexpr int kSize = 9;
    static tw::Vec2 lightPlace(int col, int row) { return {70.0f + 60 * col, 70.0f + 60 * row}; }
    // The start pattern, indexed by COL + 9 ROW, the bottom row first; 1 is on.
    static const int kStart[kSize * kSize];

    Game34();
    const char* className() const override { return "Game34"; }

    bool initBox() override;
    void checkWin() override;

    G34_BOX* findBox(int row, int col);
    // The row and column neighbours that exist: above, below, right, left.
    std::vector<G34_BOX*> findBoxAroundBox(G34_BOX* light);
    // One tap: the light and its neighbours switch, the jump sound plays, the win is checked.
    void changeIsON(G34_BOX* light);

    std::vector<tw::RefPtr<G34_BOX>> cells;

protected:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
};
