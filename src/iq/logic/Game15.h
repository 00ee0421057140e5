#pragma once
// Puzzle 15 of chapter 1: five numbered pies, two of them selected. The up arrow raises both
// selected pies by up to 8, the down arrow lowers both by up to 13, a step each half second; each
// press spends a move. All five in 21 .. 25 wins; running out of moves loses.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "iq/PuzzleScreen.h"
#include "iq/logic/Item15.h"

class Game15 : public PuzzleScreen<Game15> {
public:
    static constexpr int kPies = 5;
    static constexpr float kStepSeconds = 0.5f;

    bool init() override;
    const char* className() const override { return "Game15"; }

    void runEffectWin() override;
    void runEffectLoss() override;
    float lossDelay() const override { return 0.5f; }
    void processWhenJumpFinish(tw::Node* item) override;
    bool processBTGo() override { return true; }
    bool checkFocusForItem(Item*) override { return true; }

    bool initItem();
    void touchEventBT_Item(tw::Ref* sender, TouchType type);
    void processTOuchItem(tw::ui::Button* button);
    void touchEventBT_UPDOWN(tw::Ref* sender, TouchType type);
    void processTOuchUPDOWN(tw::ui::Button* button);
    void updateGameUP(float dt);
    void updateGameDOWN(float dt);
    // One step of a run; false when the run stops here.
    bool updateUP();
    bool updateDOWN();
    // Locks the arrow that would leave the range and judges the two selected pies.
    void checkFocusButtonDOWNUP();
    void checkWin();
    Item15* findItem(tw::ui::Button* button);
    int movesLeft();

    tw::Sprite* man = nullptr;
    std::vector<tw::RefPtr<Item15>> pies;
    Item15* firstSelected = nullptr;
    Item15* secondSelected = nullptr;
    tw::ui::Button* upButton = nullptr;
    tw::ui::Button* downButton = nullptr;
    tw::ui::TextBMFont* movesLabel = nullptr;
    int stepCount = 0;
    bool idle = true;

private:
    // A button's bright state is its lock.
    static bool locked(tw::ui::Button* b) { return b->isBright(); }
    static void lock(tw::ui::Button* b, bool on) { b->setBright(on); }
    void endRun(const char* key);
};
