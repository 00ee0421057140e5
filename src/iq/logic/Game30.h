#pragma once
// Puzzle 30 of chapter 1: break a hidden code of four eggs (nine kinds, repeats allowed) in ten
// guesses and 269 seconds. Each guess is answered with a peg per egg in its right place, then a
// peg per other guessed egg whose kind the code still holds elsewhere.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "iq/PuzzleScreen.h"
#include "iq/logic/Item30Egg.h"

class Game30 : public PuzzleScreen<Game30> {
public:
    static constexpr int kColumns = 10;
    static constexpr int kKinds = 9;
    static constexpr int kSeconds = 269;
    static constexpr float kTapSeconds = 0.25f;
    static constexpr const char* kClockKey = "updateTimeCount";

    bool init() override;
    const char* className() const override { return "Game30"; }

    bool processBTGo() override;
    bool checkFocusForItem(Item* item) override;
    float lossDelay() const override { return 0.5f; }
    void runEffectWin() override;
    void runEffectLoss() override;

    void touchEventGo(tw::Ref* sender, TouchType type);
    void processItem(Item30Egg* egg);
    void processItemFinish() { itemReady = true; }
    void processWhenGoFinish() { goReady = true; }
    void checkWin();
    int getNumberCheckTrue();
    int getNumberCheckFaslePos();
    // The pegs a guess earns against a code (both top egg first; kind 0 is an empty place).
    struct Pegs {
        int rightPlace = 0;
        int wrongPlace = 0;
        bool operator==(const Pegs& o) const { return rightPlace == o.rightPlace && wrongPlace == o.wrongPlace; }
    };
    static Pegs judge(const std::vector<int>& guess, const std::vector<int>& code);
    // The kinds in the current column, top egg first.
    std::vector<int> currentGuess() const;
    void openResultEgg();
    void updateTimeCount(float dt);

    std::vector<tw::RefPtr<Group30Egg>> columns;
    std::vector<tw::RefPtr<G30GroupCheck>> checkColumns;
    Group30Egg* currentColumn = nullptr;
    Group30Egg* secretColumn = nullptr;
    G30GroupCheck* currentCheck = nullptr;
    tw::ui::Button* goButton = nullptr;
    std::vector<int> secret;
    int secondsLeft = kSeconds;
    tw::ui::TextBMFont* timeLabel = nullptr;
    // The palette eggs, kind 1 first.
    std::vector<Item30Egg*> palette;
};
