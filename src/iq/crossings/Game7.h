#pragma once
// Puzzle 7 of chapter 1: a policeman, a thief, two women and their four children cross in a
// two-seat boat only adults row. Away from the policeman the thief harms everyone with him; a
// child without its mother but with the other woman is harmed by her.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/crossings/Boat.h"
#include "iq/GameScr.h"
#include "iq/crossings/Item7.h"

class Game7 : public GameScr {
public:
    static constexpr float kCrossingSeconds = 2.0f;
    static constexpr float kCrossingWidth = 350;
    static constexpr float kLossDelay = 1.0f;

    static Game7* create() { return tw::createNode<Game7>(); }
    bool init() override;
    const char* className() const override { return "Game7"; }

    void resetGame() override;
    bool processBTGo() override;
    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    void disPlayGameOver() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    void checkWin();
    Item7* findItem(int tag);
    // The other people on the same side as `person` (the boat counts for the side it lies at).
    std::vector<Item7*> findItemLikeStatus(Item7* person);
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();

    Boat2* boat = nullptr;
    // Types 0 .. 7 in creation order.
    std::vector<tw::RefPtr<Item7>> persons;

private:
    bool seated(Item* p) const;
    // Rules 2 to 5: a child apart from its mother while the other woman is with it.
    bool motherRule(int mother, int other, int child);
};
