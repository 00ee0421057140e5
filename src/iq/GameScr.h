#pragma once
// The screen every IQ puzzle of chapter 1 is built on: the shared button bar and result pictures
// of "gameLayerUI/gameLayerUI.json", the help picture with its timer, the written answer, the Go
// gate and the common win and loss effects. A puzzle adds its board and pieces and fills in the
// hooks below; its passengers (Item) call back into them when tapped.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

class Item;

class GameScr : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;
    using CheckType = tw::ui::CheckBox::EventType;

    static constexpr const char* kLayoutFile = "gameLayerUI/gameLayerUI.json";
    // Every scene change of the puzzles (Reset, Next, Back) fades through this colour.
    static constexpr float kFadeSeconds = 0.75f;
    static constexpr float kHelpSeconds = 10.0f;
    // The answer is a card just below the button bar: its text wraps to the card's width, and
    // steps down through the font sizes until it is no taller than the card may be. It is read
    // through, so it stops at the reading floor (22 points): an answer still too tall there makes
    // the card taller than kAnswerMaxHeight, down the screen.
    static constexpr float kAnswerTop = 738;
    static constexpr float kAnswerWidth = 1160;
    static constexpr float kAnswerMaxHeight = 430;
    static constexpr float kAnswerPadding = 10;
    static constexpr float kAnswerFontSizes[] = {30, 26, 23, 22};
    static constexpr const char* kAnswerPlateName = "LbDapAnPlate";
    static constexpr int kAnswerZ = 1000;
    static constexpr int kResultZ = 900;

    const char* className() const override { return "GameScr"; }

    // The shared set-up. A puzzle's own set-up calls it first and gives up when it fails; a
    // layout without one of the named widgets fails it too (after one log line naming it).
    bool init() override;

    // --- the hooks, in this order; a puzzle overrides what its rules need -------------------
    virtual void touchEventBT_Go(tw::Ref* sender, TouchType type);
    // Next: the puzzle after this one, as PuzzleOrder lists it.
    virtual void nextGame();
    // Reset: the sound switch is stored (as Back does) and a fresh copy of the puzzle opens.
    virtual void resetGame();
    // The Go gate: true (and goReady cleared) only when nothing moves and the puzzle runs.
    virtual bool processBTGo();
    virtual bool checkFocusForItem(Item* item) { return false; }
    virtual tw::Vec2 getPostionBoat() { return {0, 0}; }
    virtual void processWhenJumpFinish(tw::Node* item) {}
    // Shows the loss, lossDelay() later (the puzzle's last move stays in sight meanwhile).
    virtual void disPlayGameOver();
    virtual float lossDelay() const { return 0; }
    virtual void runEffectLoss();
    virtual void runEffectWin();
    // The answer's key in the dictionary: "Dapan<puzzleIndex + 1>".
    virtual std::string getIDCautraloi();

    // Starts the help picture's timer and fills the answer text. Call once puzzleIndex and
    // helpSprite are set. False (after one log line) when the dictionary or its key is missing.
    bool initAutoDisPlayhelp();
    void processAutoOffDisplayHelp();
    // Wraps the answer to the card and places it, on a plate so it reads over the board.
    void layoutAnswer();
    // Where the answer card goes: the top of its text and the height it should keep within.
    struct AnswerRoom {
        float top;
        float maxHeight;
    };
    // Across the top of the screen, under the bar; a board whose answer points at something
    // there puts the card elsewhere (and lays it out again once that is built).
    virtual AnswerRoom answerRoom() { return {kAnswerTop - kAnswerPadding, kAnswerMaxHeight}; }

    void touchEventBT_Reset(tw::Ref* sender, TouchType type);
    void touchEventBT_Next(tw::Ref* sender, TouchType type);
    void touchEventBT_Back(tw::Ref* sender, TouchType type);
    void touchEventBT_Share(tw::Ref* sender, TouchType type);
    void touchEventBT_Help(tw::Ref* sender, CheckType type);
    void touchEventBT_Sound(tw::Ref* sender, CheckType type);
    void touchEventBT_DapAn(tw::Ref* sender, CheckType type);
    void processWhenClickDapAn(bool show);
    void processAdmobAndShare(tw::Node* node, void* data) {}
    // Kept for the puzzles that name it; it does nothing and nothing calls it.
    void NextGame() {}

    // True once the screen has started to leave (a scene change is asked for or under way).
    bool hasStartedLeaving() const;
    // Runs a win or a loss after `seconds`, unless the screen has started to leave by then: a
    // result must not reach the next screen (its sound, its ad, its unlock).
    void resultAfter(float seconds, std::function<void()> result);
    void onExitTransitionDidStart() override;

    // Wraps a new puzzle in a scene and fades to it. A puzzle whose set-up failed (null) leaves
    // the running screen as it is.
    static void replaceWithPuzzle(GameScr* puzzle);
    static void fadeTo(tw::Scene* scene);

    // --- state; plain pointers into this layer's own tree ----------------------------------
    int puzzleIndex = 0;
    tw::Sprite* helpSprite = nullptr;
    tw::ui::ImageView* effectImage = nullptr;
    tw::ui::ImageView* gameOverImage = nullptr;
    tw::ui::ImageView* gameWinImage = nullptr;
    bool goReady = false;
    bool itemReady = false;
    bool gameOver = false;
    bool leaving = false;
    tw::ui::Button* btGo = nullptr;
    tw::ui::TextBMFont* answerLabel = nullptr;
    tw::ui::Widget* layoutRoot = nullptr;
    tw::ui::Widget* background = nullptr;
    std::string backgroundFile;
    tw::ui::Button* btShare = nullptr;
    tw::ui::Button* btReset = nullptr;
    tw::ui::Button* btBack = nullptr;
    tw::ui::Button* btNext = nullptr;
    tw::ui::CheckBox* cbHelp = nullptr;
    tw::ui::CheckBox* cbSound = nullptr;
    tw::ui::CheckBox* cbDapAn = nullptr;

    // A widget named `name` under `root` (read from `layoutFile`), of the class the screen needs;
    // null otherwise, after one log line naming the file and the widget.
    template <class T>
    static T* findWidget(tw::Node* root, const char* layoutFile, const std::string& name) {
        return tw::ui::Helper::findWidget<T>(root, layoutFile, name, "iq");
    }

protected:
    // A fresh copy of this puzzle, for Reset; null: Reset only stores the sound switch.
    virtual GameScr* createAgain() { return nullptr; }
    // The puzzle's background layout, added at z 0; false (logged) when it cannot be read.
    bool loadBackground(const std::string& file);
    // The background's widget of that name; null after a log line naming the layout and the name.
    tw::ui::Widget* backgroundWidget(const std::string& name);
    // Hides the background's widgets of these names; false (logged) at the first one missing.
    bool hideInBackground(const std::vector<std::string>& names);
    // Stores the sound switch, so the next screen starts muted or not as this one ends.
    void storeSoundSwitch();
    // A puzzle played on dry land shows the shared background as sky and meadow: its river and
    // banks are hidden.
    void hideRiver();
    // The help picture for the store's language ("%s" in the pattern), added at z 2 at `at`.
    bool loadHelpPicture(const char* pattern, tw::Vec2 at);

private:
    // What a win and a loss show alike: the result's sound, the shade and the result picture
    // fading in over the whole board, the bar down to Reset and `wayOn` (Next or Back).
    void showResult(int sound, tw::ui::ImageView* picture, tw::ui::Button* wayOn);
};
