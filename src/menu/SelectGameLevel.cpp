/*
 * Shows the two chapters' puzzles as horizontal lists under a bar of tabs, an arcade button and a
 * language flag. init builds both lists and the bar, and createScene then picks the chapter to
 * show. Picking an item stores its level in a static member and launches the puzzle through
 * replaceScene1 or replaceScene2, and the next screen built uses that level to scroll back. The
 * tabs only switch which list is visible.
 */
#include "menu/SelectGameLevel.h"

#include <algorithm>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "app/Sound.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "menu/ItemLevel.h"
#include "menu/LaunchTables.h"
#include "services/GameAdmob.h"
#include "services/NuAdsPlugin.h"

using tw::ui::Widget;

// Zero-based levels last picked in each chapter, or -1 for none yet. They are static because the
// layer goes away when a puzzle replaces the scene.
int SelectGameLevel::lastLevelChapter1 = -1;
int SelectGameLevel::lastLevelChapter2 = -1;

namespace {
constexpr int kChapter1Items = 35;
constexpr int kChapter2Items = 40;
}  // namespace

tw::Scene* SelectGameLevel::createScene(bool chapter1) {
    // A layer whose set-up failed is not added (and nothing is called on it).
    SelectGameLevel* layer = create();
    // Must follow create: selectTab uses the lists and tabs that init builds, without checking
    // them for null.
    if (layer) layer->showChapter1(chapter1);
    return sceneWith(layer, IfMissing::EmptyScene);
}

SelectGameLevel* SelectGameLevel::create() { return tw::createNode<SelectGameLevel>(); }

bool SelectGameLevel::init() {
    if (!Layer::init()) return false;
    const int p1 = LibUserDefautl::getInstance()->getLevel(1);
    const int p2 = LibUserDefautl::getInstance()->getLevel(2);
    initChapter1();
    initChapter2();
    initTopBar();
    // The three builders return nothing and stop early when a part cannot be made, so their
    // failures are caught here. Past this point the other methods use these members unchecked.
    if (!list1_ || !list2_ || !tab1_ || !tab2_ || !flag_ || !arcade_) return false;
    // Until a chapter 1 item has been picked, both lists start at the saved progress.
    if (lastLevelChapter1 == -1) {
        jumpToColumn(list1_, p1);
        jumpToColumn(list2_, p2);
        lastLevelChapter2 = p2;
    }
    // This banner waits until the progress in either chapter is above 1; the GameAdmob one below
    // has no such condition.
    if (p2 > 1 || p1 > 1) {
        tw::Size win = tw::Director::getInstance()->getWinSize();
        NuAdsPlugin::getInstance()->showBanner(tw::Vec2{win.width - 192, 36}, 1.2f);
    }
    GameAdmob::getInstance()->showBanner();
    return true;
}

tw::ui::ListView* SelectGameLevel::makeList(float margin) {
    tw::ui::ListView* list = tw::ui::ListView::create();
    if (!list) return nullptr;
    list->setDirection(tw::ui::ListView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setContentSize({1260, 700});
    // 630 is half the list's width of 1260, which centres it: in a window 1280 wide it starts at x
    // 10.
    list->setPosition(tw::Director::getInstance()->getWinSize().width / 2 - 630, 0);
    list->setScrollBarEnabled(true);
    list->setScrollBarWidth(5);
    list->setItemsMargin(margin);
    // Order 2 keeps the lists above the background, which initTopBar adds later at order 0.
    addChild(list, 2);
    return list;
}

void SelectGameLevel::initChapter1() {
    list1_ = makeList(50);
    if (!list1_) return;
    // Steps by two because a column holds two items. The 35 items make 18 columns; the last starts
    // at 34, equal to the last index passed, so its lower card is hidden.
    for (int i = 0; i < kChapter1Items; i += 2) {
        TwoItemLevel* column = TwoItemLevel::create();
        if (!column) continue;
        column->initTwoLevel(i, "qs", kChapter1Items - 1, 1);
        list1_->pushBackCustomItem(column);
        column->addEventSelectLevel([this](int level) { onChapterOneLevel(level); });
    }
}

void SelectGameLevel::initChapter2() {
    list2_ = makeList(90);
    if (!list2_) return;
    // Hidden until selectTab shows it, so the two lists, which share one place, do not overlap.
    list2_->setVisible(false);
    // The last column starts at 38, so the 40 items fill 20 columns with both cards shown.
    for (int i = 0; i < kChapter2Items; i += 2) {
        TwoItemLevel* column = TwoItemLevel::create();
        if (!column) continue;
        column->initTwoLevel(i, "UIBlock/lo", kChapter2Items, 2);
        list2_->pushBackCustomItem(column);
        column->addEventSelectLevel([this](int level) { onChapterTwoLevel(level); });
    }
}

void SelectGameLevel::initTopBar() {
    tw::Size win = tw::Director::getInstance()->getWinSize();
    if (tw::ui::ImageView* bg = tw::ui::ImageView::create("nen_game.png")) {
        bg->setPosition(640, 400);
        addChild(bg, 0);
    }
    arcade_ = tw::ui::Button::create("minigame_1.png", "minigame_2.png");
    if (!arcade_) return;
    arcade_->setTouchEnabled(true);
    // One height for the whole bar, taken from the arcade button, which is why that button is
    // created first. With a window 800 high and a button 100 high, it is 800 - 90 = 710.
    const float barY = win.height - 0.9f * arcade_->getContentSize().height;
    arcade_->setPosition(900, barY);
    arcade_->addTouchEventListener([this](tw::Ref* s, Widget::TouchEventType t) { onMiniGameButton(s, t); });
    addChild(arcade_, 0);

    tab1_ = tw::ui::ImageView::create("chapter_select_1.png");
    if (!tab1_) return;
    tab1_->setPosition(0.6f * tab1_->getContentSize().width, barY);
    tab1_->setTouchEnabled(true);
    tab1_->addTouchEventListener([this](tw::Ref* s, Widget::TouchEventType t) { onChapterOneTab(s, t); });
    addChild(tab1_, 0);

    tab2_ = tw::ui::ImageView::create("chapter_normal_2.png");
    if (!tab2_) return;
    // Centre to centre, two half widths plus a gap of 20. If both tabs are 200 wide, the first is
    // at 0.6 * 200 = 120 and the second at 120 + 100 + 100 + 20 = 340.
    tab2_->setPosition(tab1_->getPositionX() + tab1_->getContentSize().width / 2 + tab2_->getContentSize().width / 2 + 20,
                       barY);
    tab2_->setTouchEnabled(true);
    tab2_->addTouchEventListener([this](tw::Ref* s, Widget::TouchEventType t) { onChapterTwoTab(s, t); });
    addChild(tab2_, 0);

    // Only the stored value "e" counts as English. The flag shows the language a touch would
    // switch to, so with "e" stored it is l_vn.png and flagVietnamese_ is false.
    const bool english = tw::KeyValueStore::getInstance()->getStringForKey("language", "") == "e";
    flagVietnamese_ = !english;
    flag_ = tw::ui::ImageView::create(english ? "l_vn.png" : "l_en.png");
    if (!flag_) return;
    flag_->setPosition(1200, barY);
    flag_->setTouchEnabled(true);
    flag_->addTouchEventListener([this](tw::Ref* s, Widget::TouchEventType t) { onLanguageFlag(s, t); });
    addChild(flag_, 0);
}

void SelectGameLevel::jumpToColumn(tw::ui::ListView* list, int item) {
    // A progress can run past the last item (chapter 2 reaches 40): aim at the last column then.
    const int columns = static_cast<int>(list->getItems().size());
    // Without columns the upper bound below would be -1, and std::clamp is undefined when it lies
    // under the lower one.
    if (columns == 0) return;
    // Two items share a column, so item 7 gives column 3. Progress 40 gives 20, which is held to
    // 19 in a list of 20 columns.
    const int column = std::clamp(item / 2, 0, columns - 1);
    list->jumpToItem(column, tw::Vec2{0.5f, 0.5f}, tw::Vec2{0.5f, 0.5f});
}

// Changes pictures and visibility but not the scroll position, so switching tabs leaves each list
// where the player had it.
void SelectGameLevel::selectTab(bool chapter1) {
    tab2_->loadTexture(chapter1 ? "chapter_normal_2.png" : "chapter_select_2.png");
    tab1_->loadTexture(chapter1 ? "chapter_select_1.png" : "chapter_normal_1.png");
    list1_->setVisible(chapter1);
    list2_->setVisible(!chapter1);
}

// Unlike the tab handlers, this also scrolls to the remembered level. It runs after init, so its
// jump is the one that counts for the chapter shown.
void SelectGameLevel::showChapter1(bool chapter1) {
    selectTab(chapter1);
    if (chapter1 && lastLevelChapter1 != -1) jumpToColumn(list1_, lastLevelChapter1);
    if (!chapter1 && lastLevelChapter2 != -1) jumpToColumn(list2_, lastLevelChapter2);
}

// The level is stored before the launch. Slots count from 1, hence level + 1: level 8 asks for
// slot 9, which opens Game26 and gives it puzzleIndex 8.
void SelectGameLevel::onChapterOneLevel(int level) {
    Sound::getInstance()->startSound(0);
    lastLevelChapter1 = level;
    replaceScene1(level + 1);
}

// Chapter 2 levels are already table indexes from 0, so the level is passed on unchanged.
void SelectGameLevel::onChapterTwoLevel(int level) {
    Sound::getInstance()->startSound(0);
    lastLevelChapter2 = level;
    replaceScene2(level);
}

void SelectGameLevel::onChapterOneTab(tw::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    Sound::getInstance()->startSound(0);
    selectTab(true);
}

void SelectGameLevel::onChapterTwoTab(tw::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    Sound::getInstance()->startSound(0);
    selectTab(false);
}

// flagVietnamese_, the flag's picture and the stored language change together; updating one alone
// would make the flag disagree with the setting. The handler redraws nothing else on this screen.
void SelectGameLevel::onLanguageFlag(tw::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    Sound::getInstance()->startSound(0);
    if (flagVietnamese_) {
        flagVietnamese_ = false;
        flag_->loadTexture("l_vn.png");
        tw::KeyValueStore::getInstance()->setStringForKey("language", "e");
    } else {
        flagVietnamese_ = true;
        flag_->loadTexture("l_en.png");
        tw::KeyValueStore::getInstance()->setStringForKey("language", "");
    }
}

// Switches without a fade, and stays on this screen when no arcade scene is returned.
void SelectGameLevel::onMiniGameButton(tw::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    Sound::getInstance()->startSound(0);
    if (tw::Scene* arcade = LaunchTables::createArcadeMenu()) tw::Director::getInstance()->replaceScene(arcade);
}
