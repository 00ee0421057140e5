#pragma once
// Five frogs on each side of a row of eleven stones, the middle one free. Tap a frog: it steps
// forward onto a free stone or jumps over one frog onto the free stone beyond. The sides must
// change places; when no frog can move, the puzzle ends, won or lost.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/scene/Sprite.h"

class Ech_quacot : public BlockPuzzle<Ech_quacot, TouchBoard> {
public:
    static constexpr int kStones = 11;
    static constexpr int kMiddle = 5;
    static constexpr float kStepSeconds = 0.25f;
    static constexpr float kJumpSeconds = 0.35f;
    static constexpr float kJumpHeight = 50;
    // Frog tags: the left five move right, the right five move left.
    static constexpr int kMovesRight = -1;
    static constexpr int kMovesLeft = 1;

    const char* className() const override { return "Ech_quacot"; }
    bool init() override;

    tw::Vec2 indexToPoint(int stone) const;
    int pointToIndex(const tw::Vec2& p) const;
    // The stone a frog on `stone` moves to, or -1.
    int check(int stone, bool movesRight) const;
    void checkGame();
    void set(tw::Node* frog);

    int stoneAt(int i) const { return stones[i]; }
    bool isBusy() const { return busy; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getFrogs() const { return frogs; }

protected:
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    std::vector<tw::RefPtr<tw::Sprite>> frogs;
    tw::Vec2 origin;
    int stones[kStones] = {};  // 1 occupied, 0 free
    bool busy = false;
};
