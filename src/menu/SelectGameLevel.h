#pragma once
// The start screen: the two chapter lists with their padlocks, the chapter tabs, the arcade
// button and the language flag. Every "back" in the game comes here.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

class SelectGameLevel : public tw::Layer {
public:
    static tw::Scene* createScene(bool chapter1);
    static SelectGameLevel* create();
    bool init() override;
    const char* className() const override { return "SelectGameLevel"; }

    void showChapter1(bool chapter1);
    void initChapter1();
    void initChapter2();
    void initTopBar();

    // Start a puzzle: an IQ puzzle by slot (1 to 35), a block puzzle by index (0 to 39).
    static void replaceScene1(int slot);
    static void replaceScene2(int index);

    // The last item tapped in each chapter during this process (-1: none yet).
    static int lastLevelChapter1;
    static int lastLevelChapter2;

    tw::ui::ListView* chapter1List() const { return list1_; }
    tw::ui::ListView* chapter2List() const { return list2_; }
    tw::ui::ImageView* chapter1Tab() const { return tab1_; }
    tw::ui::ImageView* chapter2Tab() const { return tab2_; }
    tw::ui::ImageView* languageFlag() const { return flag_; }
    tw::ui::Button* arcadeButton() const { return arcade_; }

private:
    tw::ui::ListView* makeList(float margin);
    void jumpToColumn(tw::ui::ListView* list, int item);
    void onChapterOneLevel(int level);
    void onChapterTwoLevel(int level);
    void onChapterOneTab(tw::Ref*, tw::ui::Widget::TouchEventType type);
    void onChapterTwoTab(tw::Ref*, tw::ui::Widget::TouchEventType type);
    void onLanguageFlag(tw::Ref*, tw::ui::Widget::TouchEventType type);
    void onMiniGameButton(tw::Ref*, tw::ui::Widget::TouchEventType type);
    void selectTab(bool chapter1);

    bool flagVietnamese_ = true;  // true while Vietnamese is on: the flag offers English
    tw::ui::ImageView* tab2_ = nullptr;
    tw::ui::ImageView* tab1_ = nullptr;
    tw::ui::ListView* list1_ = nullptr;
    tw::ui::ListView* list2_ = nullptr;
    tw::ui::ImageView* flag_ = nullptr;
    tw::ui::Button* arcade_ = nullptr;
};
