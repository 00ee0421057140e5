#pragma once
// The block menu: the ten blocks of chapter 2 with their padlocks, the player's star count, an
// information panel and a ten-row local leaderboard. A tap on an open block fades to its block
// screen; the back key ends the application.
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

class MainMenu2 : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;
    using CheckType = tw::ui::CheckBox::EventType;

    static constexpr const char* kLayoutFile = "mainMenu/mainMenu.json";
    static constexpr const char* kRankNameKey = "ferranoRankName";
    static constexpr const char* kRankScoreKey = "ferranoRankScore";
    static constexpr const char* kPlayerNameKey = "ferranoNamePlayer";
    static constexpr const char* kPlayerIdKey = "ferranoIDCodePlayer";
    static constexpr const char* kNoName = "NoName";
    static constexpr int kRankRows = 10;
    // Every block is open: the thresholds are tested against this count. With the earned total,
    // the last block could never open (its threshold equals every star of all ten blocks).
    static constexpr int kOpenStars = 100000;

    // Null when the menu cannot be built (a log line names what is missing).
    static tw::Scene* createScene();
    static MainMenu2* create();
    const char* className() const override { return "MainMenu2"; }
    bool init() override;

    // The highest block whose open threshold is at most `stars` (1 to 3 are always open).
    static int openCount(int stars);

    void touchEventSelectBlock(tw::Ref* sender, TouchType type);
    void processTouchSelectBlock(tw::ui::Widget* button);
    void touchBtnInfo(tw::Ref* sender, CheckType type);
    void touchBtnRank(tw::Ref* sender, CheckType type);
    void initRank();

    static int getQSScore();
    // Writes rank n's name (cut to 14 bytes) and score (the score text's integer value).
    static void setQSRank(int rank, const std::string& name, const std::string& score);
    static std::string getNamePlayer();
    static std::string getIDCodePlayer();

    virtual void onKeyReleased(tw::KeyCode key, tw::Event* event);

    tw::ui::ImageView* getInfoPanel() const { return infoPanel; }
    tw::ui::ImageView* getRankPanel() const { return rankPanel; }
    tw::ui::CheckBox* getBtRank() const { return btRank; }
    tw::ui::CheckBox* getBtInfo() const { return btInfo; }
    bool isLeaving() const { return leaving; }

private:
    void playClick();

    tw::ui::ImageView* infoPanel = nullptr;
    tw::ui::ImageView* rankPanel = nullptr;
    tw::ui::CheckBox* btRank = nullptr;
    tw::ui::CheckBox* btInfo = nullptr;
    bool leaving = false;
};
