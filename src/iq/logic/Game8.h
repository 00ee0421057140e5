#pragma once
// Puzzle 8 of chapter 1: five rings on the first of three piles go to the third, one at a time,
// never a ring on a smaller one, within 33 moves.
#include "engine/scene/Label.h"
#include "iq/PuzzleScreen.h"
#include "iq/logic/Item8.h"

class Game8 : public PuzzleScreen<Game8> {
public:
    static constexpr int kMoves = 33;
    static constexpr int kRings = 5;

    bool init() override;
    const char* className() const override { return "Game8"; }

    bool checkFocusForItem(Item* item) override;
    void processWhenJumpFinish(tw::Node* item) override;
    bool processBTGo() override { return true; }
    void runEffectLoss() override;
    void runEffectWin() override;

    void checkWin();
    // All five rings stand on the third pile.
    bool towerComplete() const;
    // One move spent.
    void updateTimeCount();

    tw::Label* movesLabel = nullptr;
    int movesLeft = kMoves;
    Pile* firstPile = nullptr;
    Pile* secondPile = nullptr;
    Pile* thirdPile = nullptr;
};
