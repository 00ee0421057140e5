#pragma once
// Puzzle 33 of chapter 1: sliding blocks on a 4 x 4 grid against the clock. Touch a block and
// swipe: it slides one cell when the cells it enters are free, and follows further swipes of the
// same touch. The 2 x 2 block in the lower-left corner wins.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/timed/SlidingBlocks.h"
#include "iq/timed/TimedBoard.h"

class Game33 : public PuzzleScreen<Game33, TimedBoard> {
public:
    static constexpr int kSeconds = 200;
    // Directions of findPosBox (cell, direction).
    static constexpr int kLeft = 0, kRight = 1, kTop = 2, kBottom = 3;
    static tw::Vec2 cellPlace(int col, int row) { return {110.0f + 110 * col, 110.0f + 110 * row}; }

    Game33();
    const char* className() const override { return "Game33"; }

    bool initPosBox() override;
    bool initBox() override;
    void checkWin() override;

    G33_POSBOX* findPosBox(int row, int col);
    G33_POSBOX* findPosBox(G33_POSBOX* cell, int direction);
    G33_POSBOX* checkLeftFreeOfPosBox(G33_POSBOX* cell);
    G33_POSBOX* checkRightFreeOfPosBox(G33_POSBOX* cell);
    G33_POSBOX* checkTopFreeOfPosBox(G33_POSBOX* cell);
    G33_POSBOX* checkBottomFreeOfPosBox(G33_POSBOX* cell);

    std::vector<tw::RefPtr<G33_POSBOX>> cells;
    std::vector<tw::RefPtr<G33_BOX>> blocks;
    G33_BOX* selectedBlock = nullptr;
    float swipeThreshold = 0;
    G33_BOX_2_2* bigBlock = nullptr;

protected:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
    void onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event* event) override;
    void onTouchesEnded(const std::vector<tw::Touch*>& touches, tw::Event* event) override;

private:
    G33_POSBOX* freeNeighbour(G33_POSBOX* cell, int direction);
    bool addBlock(G33_BOX* block);
};
