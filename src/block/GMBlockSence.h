#pragma once
// The block screen: the puzzles of one block (up to four) with the stars earned in each, a
// tutorial picture and Back to the block menu. A tap on a puzzle opens it on the block-puzzle
// screen, whose own Back leads to the start screen's chapter 2.
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "menu/BlockGameTable.h"

class GMBlockSence : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;
    using CheckType = tw::ui::CheckBox::EventType;

    static constexpr const char* kNoGame = "nogame";

    // Null when the block is not 1 to 10 or the screen cannot be built, so the caller stays.
    static tw::Scene* createSceneWithIdBlock(int block);
    static GMBlockSence* createWithIdBlock(int block);
    const char* className() const override { return "GMBlockSence"; }
    bool initWithIdBlock(int block);

    void btnPlayEvent(tw::Ref* sender, TouchType type);
    void onPlayGame(tw::Ref* sender);
    void btnBackEvent(tw::Ref* sender, TouchType type);
    void checkBoxInforEvent(tw::Ref* sender, CheckType type);
    virtual void onKeyReleased(tw::KeyCode key, tw::Event* event);

    // The stars of one entry: its stored star value, plus one for its achievement.
    static int entryStars(const BlockGameEntry& entry);
    // The stars of all entries that are puzzles.
    static int getTotalStar();
    // The stored seconds of every won puzzle, summed.
    static int getTotalTime();

    tw::ui::ImageView* getTutorial() const { return tutorial; }
    bool isLeaving() const { return leaving; }

private:
    void goBack();
    void playClick();

    tw::ui::ImageView* tutorial = nullptr;
    bool leaving = false;
};
