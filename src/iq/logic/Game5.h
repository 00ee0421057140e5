#pragma once
// Puzzle 5 of chapter 1: two groups of three frogs on seven stakes change sides. A frog moves
// only forward: onto the empty stake ahead, or over one frog onto the empty stake behind it.
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "iq/PuzzleScreen.h"
#include "iq/logic/Item5.h"

class Game5 : public PuzzleScreen<Game5> {
public:
    static constexpr int kStakes = 7;
    static constexpr float kLossDelay = 1.5f;

    Game5();
    bool init() override;
    const char* className() const override { return "Game5"; }

    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override { return jumpTarget; }
    void processWhenJumpFinish(tw::Node* item) override;
    bool processBTGo() override { return true; }
    float lossDelay() const override { return kLossDelay; }
    void runEffectLoss() override;
    void runEffectWin() override;

    // Decides the frog's move and books it on the board at once: the stake it lands on, or
    // nothing when it has no move (a stake may stand anywhere, the origin too).
    std::optional<tw::Vec2> checkJump(Item5* frog);
    bool checkMove(Item5* frog);
    void checkWin();

    // Index 0 .. 6; a focused stake is the empty one.
    std::vector<tw::RefPtr<tw::ui::Widget>> stakes;
    std::vector<tw::RefPtr<Item5>> frogs;
    tw::Vec2 jumpTarget;

private:
    bool stakeEmpty(int i) const { return i >= 0 && i < kStakes && stakes[static_cast<std::size_t>(i)]->isFocused(); }
    void dimFrogs();
};
