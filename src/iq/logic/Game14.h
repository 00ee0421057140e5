#pragma once
// Puzzle 14 of chapter 1: a horse visits fourteen floating tiles by knight's moves and must end on
// the tile it started from. Every tile it leaves falls away, except the start tile.
#include <vector>

#include "iq/PuzzleScreen.h"
#include "iq/logic/Item14.h"

class Game14 : public PuzzleScreen<Game14> {
public:
    static constexpr float kJumpSeconds = 0.5f;

    ~Game14() override;
    bool init() override;
    const char* className() const override { return "Game14"; }

    // The move itself: the horse jumps onto the tapped tile, the tile it left falls.
    bool checkFocusForItem(Item* item) override;
    void processWhenJumpFinish(tw::Node* item) override;
    bool processBTGo() override { return true; }
    float lossDelay() const override { return 0.5f; }
    void runEffectLoss() override;
    void runEffectWin() override;

    bool initItem();
    void checkWin();
    // Standing tiles a knight's move from the horse.
    std::vector<Item14*> findItemCanJumpTo();
    int getNumberNoDie();

    tw::Sprite* horse = nullptr;
    Item14* currentTile = nullptr;
    bool firstMove = true;
    std::vector<tw::RefPtr<Item14>> tiles;
    tw::Sprite* board = nullptr;
};
