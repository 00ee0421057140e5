#pragma once
// Puzzle 10 of chapter 1: a locked door with a bell. The bell opens a keypad; the right code opens
// the door, and each wrong code spends one of the tries the keypad shows. A button turns over the
// clue card once.
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "iq/PuzzleScreen.h"

class Game10 : public PuzzleScreen<Game10> {
public:
    static constexpr const char* kAnswerCode = "196823071045";
    static constexpr int kMaxDigits = 14;

    bool init() override;
    const char* className() const override { return "Game10"; }

    bool processBTGo() override { return true; }
    void runEffectLoss() override;
    void runEffectWin() override;

    void touchEventKey(tw::Ref* sender, TouchType type);
    void touchButtonOpenKey(tw::Ref* sender, TouchType type);
    void touchButtonOpenIMGKey(tw::Ref* sender, TouchType type);
    void processBTKey(const std::string& name);
    void addNumberToScRKey(const std::string& digit);
    void deleteNumberToScrKey();
    bool checkGameWin();

    tw::ui::Widget* keypad = nullptr;
    tw::ui::Text* entryLabel = nullptr;
    tw::ui::Text* triesLabel = nullptr;
    tw::ui::ImageView* doorPicture = nullptr;
    tw::ui::Widget* cluePicture = nullptr;
};
