#pragma once
// Puzzle 9 of chapter 1: a lock of seven letter wheels. Each key turns the wheel above it to its
// next letter; the seven letters spelling the word the clue hints at open the lock. No loss.
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "iq/PuzzleScreen.h"

// One wheel: its letters in turning order and the one the next press shows. Never drawn.
class ItemGame9 : public tw::Node {
public:
    // "d,n,k,h,g" gives the wheel d, n, k, h, g.
    static ItemGame9* create(const std::string& listText);
    const char* className() const override { return "ItemGame9"; }
    // The letter to show now; the wheel moves on, back to its first letter after the last.
    std::string turn();

    int letterIndex = 0;
    std::vector<std::string> letters;

private:
    bool initWheel(const std::string& listText);
};

class Game9 : public PuzzleScreen<Game9> {
public:
    static constexpr int kWheels = 7;
    static constexpr const char* kAnswerWord = "diagram";
    static constexpr float kWinDelay = 0.5f;

    ~Game9() override;
    bool init() override;
    const char* className() const override { return "Game9"; }

    bool processBTGo() override { return true; }
    void runEffectLoss() override;
    void runEffectWin() override;

    void touchEventKey(tw::Ref* sender, TouchType type);
    void processBTKey(int k);
    bool checkGameWin();

    std::vector<tw::ui::TextBMFont*> wheelLabels;
    tw::ui::ImageView* answerPicture = nullptr;
    // Retained here: the wheels are not in the node tree.
    std::vector<tw::RefPtr<ItemGame9>> wheels;
};
