#pragma once
// Puzzle 28 of chapter 1: eight boxes of twenty candies, one box of light ones (15 instead of
// 20). Move candies onto the scale, weigh once, and pick the light box.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Text.h"
#include "iq/PuzzleScreen.h"
#include "iq/measures/Item28.h"

class Game28 : public PuzzleScreen<Game28> {
public:
    static constexpr int kBoxes = 8;
    static constexpr float kWeighSeconds = 1.0f;

    bool init() override;
    const char* className() const override { return "Game28"; }

    bool checkFocusForItem(Item* item) override;
    void processWhenJumpFinish(tw::Node*) override { itemReady = true; }
    bool processBTGo() override;
    void disPlayGameOver() override;

    // The argument is not used.
    bool initItem(int unused = 0);
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();
    void addWeightTogame(int w) { totalWeight += w; }
    // Kind 1: a candy from the scale back into the box; 2: out of the box onto the scale.
    void runEffectCandy(int kind, Item28* box);
    void endEffectCandy();
    void closeAllBoxWithout(Item28* box);
    void todoChoiseItem(Item28* box);
    void checkWin(Item28* box);
    // Every box's "pick me" marker taken away and the light box marked.
    void revealBoxes();

    std::vector<tw::RefPtr<Item28>> boxes;
    int totalWeight = 0;
    tw::Sprite* chooseDialog = nullptr;
    tw::Sprite* scalePlate = nullptr;
    tw::Sprite* candySprite = nullptr;
    tw::ui::TextBMFont* weightLabel = nullptr;
};
