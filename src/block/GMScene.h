#pragma once
// The screen every block puzzle of chapter 2 is built on: the shared button bar and result
// pictures, the help picture for its first 5 s, the play timer that loses the puzzle at 360 s,
// the stars and chapter progress of a win, and Back, Replay, Next, Share, Sound and Help. A
// puzzle adds its board in its own set-up and reports through EffectGameWin / EffectGameOver.
#include <functional>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "menu/BlockGameTable.h"

class GMScene : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;
    using CheckType = tw::ui::CheckBox::EventType;

    static constexpr const char* kLayoutFile = "gameLayerUI/gameLayerUI.json";
    static constexpr int kTimeLimit = 360;
    static constexpr float kHelpSeconds = 5.0f;
    static constexpr float kFadeSeconds = 0.75f;
    static constexpr float kBackRaise = 40;
    static constexpr float kClockPadding = 2;
    static constexpr int kResultZ = 900;
    static constexpr const char* kTimerKey = "GMScene::updateTime";

    const char* className() const override { return "GMScene"; }

    // The shared screen. A puzzle's own set-up calls it first and gives up when it fails; a
    // layout without one of the named widgets fails it after one log line naming the widget.
    bool init() override;

    // --- operations a puzzle may override, in this order -------------------------------------
    virtual void touchBtnShareEvent(tw::Ref* sender, TouchType type);
    virtual bool IsFinishAchievement() { return false; }
    virtual GMScene* createGMReset();
    virtual int getTimeGame() { return timeGame; }
    virtual void setTimeGame(int t) { timeGame = t; }
    virtual LevelGame getLevel() { return level; }
    virtual void setLevel(LevelGame l) { level = l; }
    virtual std::string getNameGame() { return nameGame; }
    virtual void setNameGame(const std::string& name) { nameGame = name; }
    virtual std::string getNameAchivement() { return nameAchivement; }
    virtual void setNameAchivement(const std::string& name) { nameAchivement = name; }
    virtual int getIndexGame() { return indexGame; }
    virtual void setIndexGame(int index) { indexGame = index; }

    // The screen below the top bar (Back, Help, Sound, Share, Replay): a board laid out in it
    // lies under none of them.
    tw::Rect boardRoom() const;
    // Shows the puzzle's help picture (a file) and hides the help 5 s later.
    void setPathImageHelp(const std::string& path);
    // What holds the help picture (the layout check reads its words).
    tw::ui::ImageView* getHelpHolder() const { return helpHolder; }
    // Puzzles name their achievement picture; nothing is shown.
    void setPathImageAchievement(const std::string&) {}

    // The results: each runs at most once per screen, and only the first of the two.
    void EffectGameWin();
    void EffectGameOver();

    void setVisiableGMButton(tw::ui::Widget* widget, bool visible);
    void hideHelp();
    void updateTime(float dt);
    void NextGame();
    void RePlay();

    void touchBtnBackEvent(tw::Ref* sender, TouchType type);
    void touchBtnReplayEvent(tw::Ref* sender, TouchType type);
    void touchBtnNext(tw::Ref* sender, TouchType type);
    void selectedSoundEvent(tw::Ref* sender, CheckType type);
    void selectedHelpEvent(tw::Ref* sender, CheckType type);
    // Wired to no widget.
    void selectedAchievementEvent(tw::Ref* sender, CheckType type);
    void selectedMenuEvent(tw::Ref* sender, CheckType type);

    // The back key does nothing on a block puzzle.
    virtual void onKeyReleased(tw::KeyCode, tw::Event*) {}

    bool hasEnded() const { return gameEnded; }
    bool isLeaving() const { return leaving; }
    // True once the screen has started to leave (a scene change is asked for or under way).
    bool hasStartedLeaving() const;
    // Runs a win or a loss after `seconds`, unless the screen has started to leave by then: a
    // result must not reach the next screen (its sound, its ad, its stars).
    void resultAfter(float seconds, std::function<void()> result);
    void onExitTransitionDidStart() override;

    // --- state; plain pointers into this layer's own tree ------------------------------------
    int playIndex = 0;

protected:
    tw::ui::Widget* btGo = nullptr;
    tw::Node* uiRoot = nullptr;  // the shared layout: buttons and result pictures
    int timeGame = 0;
    LevelGame level = LevelEasy;
    std::string nameGame;
    std::string nameAchivement;
    int indexGame = 0;
    bool gameEnded = false;
    tw::ui::Widget* btBack = nullptr;
    tw::ui::Widget* btShare = nullptr;
    tw::ui::Widget* btReset = nullptr;
    tw::ui::Widget* btNext = nullptr;
    tw::ui::CheckBox* btSound = nullptr;
    tw::ui::CheckBox* btHelp = nullptr;
    tw::ui::ImageView* frameHelp = nullptr;
    tw::ui::TextBMFont* timeLabel = nullptr;
    tw::ui::Widget* imgEffect = nullptr;
    tw::ui::ImageView* helpHolder = nullptr;
    tw::ui::Widget* imgGameOver = nullptr;
    tw::ui::Widget* imgGameWin = nullptr;
    bool leaving = false;

private:
    // Starts a fade to `scene` and marks the screen as leaving; false when there is no scene.
    bool leaveTo(tw::Scene* scene);
    // Runs a launcher call and marks the screen as leaving when it started a scene change.
    void leaveThrough(int index);
    void playClick();
    // The start of either result: false when a result came already or the screen is leaving;
    // else the play ends (no timer) and the result pictures come over the board.
    bool endPlay();
    // What both results show: `picture` fading in, the bar cut to what an ended puzzle offers
    // (a win adds Next and drops Back), and the full-screen ad.
    void showResult(tw::ui::Widget* picture, bool won);
    // A bar button: a click as it is pressed, `act` as it is let go.
    void clickThen(TouchType type, const std::function<void()>& act);
};
