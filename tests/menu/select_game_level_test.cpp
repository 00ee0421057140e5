/*
 * Drives the start screen through real touches and frames and checks its locks, scrolling, tabs,
 * language flag and banner calls. Most tests write progress to the store, open the screen, tap a
 * node and read the result back from widgets, store, audio history or the kit's record. Progress
 * has to be stored before open(), because the screen is laid out from it. The store and the last
 * tapped items outlive a screen, so SetUp clears them, and tests that open several screens reset
 * the Director in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/Kit.h"
#include "menu/ItemLevel.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(twtest::scratchName("tidewit-menu-"));
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore::close();
        KeyValueStore::setPath((dir / "store.sqlite").string());
        AudioEngine::setSilent(true);
        AudioEngine::clearHistory();
        Director::getInstance()->reset();
        FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        kit::reset();
        Sound::getInstance()->setSoundOff(false);
        // Statics that survive from test to test. -1 stands for no tapped item; any other value
        // would decide where the list opens.
        SelectGameLevel::lastLevelChapter1 = -1;
        SelectGameLevel::lastLevelChapter2 = -1;
    }
    void TearDown() override {
        Director::getInstance()->reset();
        KeyValueStore::close();
        fs::remove_all(dir);
    }

    // Runs one frame so that the scene is current and can take touches. The layer is expected as
    // the scene's first child; an empty scene gives null.
    SelectGameLevel* open(bool chapter1) {
        Scene* s = SelectGameLevel::createScene(chapter1);
        Director::getInstance()->runWithScene(s);
        Director::getInstance()->runFrames(1);
        return s->getChildrenCount() ? dynamic_cast<SelectGameLevel*>(s->getChildren().front()) : nullptr;
    }

    // Flattens the columns to upper, lower, upper, lower, so that a position in the result equals
    // the item's level. A hidden lower item is left out: 18 columns give 17 * 2 + 1 = 35 items.
    // The list must hold TwoItemLevel columns and nothing else, as the cast is used directly.
    static std::vector<ItemLevel*> items(ui::ListView* list) {
        std::vector<ItemLevel*> out;
        for (ui::Widget* w : list->getItems()) {
            auto* column = dynamic_cast<TwoItemLevel*>(w);
            out.push_back(column->upperItem());
            if (column->lowerItem()->isVisible()) out.push_back(column->lowerItem());
        }
        return out;
    }

    static void tap(Node* n) {
        // The middle of the node is given in its own coordinates and turned into world ones. Began
        // and Ended carry the same touch id and point but go into separate frames, so the node
        // sees a press and then a release in place.
        Vec2 p = n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
        Director::getInstance()->queueTouch(TouchPhase::Began, 1, p);
        Director::getInstance()->runFrames(1);
        Director::getInstance()->queueTouch(TouchPhase::Ended, 1, p);
        Director::getInstance()->runFrames(1);
    }

    static int count(const std::vector<std::string>& v, const std::string& what) {
        int n = 0;
        // A comparison adds 1 or 0, so whole strings that match exactly are counted.
        for (const auto& s : v) n += s == what;
        return n;
    }

    fs::path dir;
};

}  // namespace

TEST_F(StartScreenTest, LocksFollowEachChaptersProgress) {
    // p1 and p2 are the stored progress, open1 and open2 the number of items that must be open.
    // Progress is an index, so 5 opens items 0 to 5, six in all; 60 still opens no more than the
    // 35 there are.
    struct Case { int p1, p2; int open1, open2; } cases[] = {
        {0, 0, 1, 1},     // a fresh install opens the first item of each chapter
        {5, 12, 6, 13},
        {34, 39, 35, 40},  // the last index opens everything
        {60, 40, 35, 40},  // beyond it nothing is locked either
    };
    for (const auto& c : cases) {
        Director::getInstance()->reset();
        KeyValueStore::getInstance()->setIntegerForKey("1level_", c.p1);
        KeyValueStore::getInstance()->setIntegerForKey("2level_", c.p2);
        SelectGameLevel* screen = open(true);
        ASSERT_NE(screen, nullptr);
        auto one = items(screen->chapter1List());
        auto two = items(screen->chapter2List());
        ASSERT_EQ(one.size(), 35u);
        ASSERT_EQ(two.size(), 40u);
        for (int i = 0; i < 35; ++i) {
            EXPECT_EQ(one[i]->getLevel(), i);
            EXPECT_EQ(one[i]->getIsLock(), i >= c.open1) << "chapter 1 item " << i << " progress " << c.p1;
            EXPECT_EQ(one[i]->lockPicture()->isVisible(), i >= c.open1);
            // Levels count from 0 but picture names from 1, so item 0 shows qs1.png.
            EXPECT_EQ(one[i]->picture()->getPicture().name(), "qs" + std::to_string(i + 1) + ".png");
        }
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(two[i]->getIsLock(), i >= c.open2) << "chapter 2 item " << i << " progress " << c.p2;
            EXPECT_EQ(two[i]->picture()->getPicture().name(), "UIBlock/lo" + std::to_string(i + 1) + ".png");
        }
    }
}

TEST_F(StartScreenTest, TheLastIqItemStandsAloneInTheEighteenthColumn) {
    KeyValueStore::getInstance()->setIntegerForKey("1level_", 34);
    SelectGameLevel* screen = open(true);
    const auto& columns = screen->chapter1List()->getItems();
    // 35 items in pairs need 18 columns, and the last one has an upper item alone. Its hidden
    // lower half must stay unlocked at level 0.
    ASSERT_EQ(columns.size(), 18u);
    ASSERT_EQ(screen->chapter2List()->getItems().size(), 20u);
    auto* last = dynamic_cast<TwoItemLevel*>(columns.back());
    EXPECT_EQ(last->upperItem()->getLevel(), 34);
    EXPECT_FALSE(last->lowerItem()->isVisible());
    EXPECT_FALSE(last->lowerItem()->getIsLock());
    EXPECT_EQ(last->lowerItem()->getLevel(), 0);
}

TEST_F(StartScreenTest, LockedItemIgnoresATapAndOpenItemPlaysTheClick) {
    SelectGameLevel* screen = open(true);
    auto one = items(screen->chapter1List());
    // Cleared after opening, so that sounds from building the screen do not count as clicks.
    AudioEngine::clearHistory();
    tap(one[1]->picture());  // locked on a fresh install
    EXPECT_EQ(count(AudioEngine::history(), "play sounds/_click.wav"), 0);
    EXPECT_EQ(SelectGameLevel::lastLevelChapter1, -1);
    tap(one[0]->picture());
    EXPECT_EQ(count(AudioEngine::history(), "play sounds/_click.wav"), 1);
    EXPECT_EQ(SelectGameLevel::lastLevelChapter1, 0);
}

TEST_F(StartScreenTest, TabsSwitchListsWithoutScrolling) {
    KeyValueStore::getInstance()->setIntegerForKey("1level_", 20);
    KeyValueStore::getInstance()->setIntegerForKey("2level_", 30);
    SelectGameLevel* screen = open(true);
    Vec2 before1 = screen->chapter1List()->getInnerContainerPosition();
    Vec2 before2 = screen->chapter2List()->getInnerContainerPosition();
    // Progress 20 belongs to column 20 / 2 = 10. A negative x means the content has been moved
    // left to reach it.
    EXPECT_LT(before1.x, 0);  // opened on the progress's column
    EXPECT_TRUE(screen->chapter1List()->isVisible());
    EXPECT_FALSE(screen->chapter2List()->isVisible());
    // Both lists exist from the start and a tab just swaps which one is visible. Tapping there and
    // back must therefore leave both positions exactly as they were.
    tap(screen->chapter2Tab());
    EXPECT_FALSE(screen->chapter1List()->isVisible());
    EXPECT_TRUE(screen->chapter2List()->isVisible());
    EXPECT_EQ(screen->chapter2Tab()->getPicture().name(), "chapter_select_2.png");
    EXPECT_EQ(screen->chapter1Tab()->getPicture().name(), "chapter_normal_1.png");
    tap(screen->chapter1Tab());
    EXPECT_EQ(screen->chapter1Tab()->getPicture().name(), "chapter_select_1.png");
    EXPECT_EQ(screen->chapter1List()->getInnerContainerPosition(), before1);
    EXPECT_EQ(screen->chapter2List()->getInnerContainerPosition(), before2);
}

TEST_F(StartScreenTest, ReturningScrollsToTheLastTappedItemAndClampsPastTheEnd) {
    KeyValueStore::getInstance()->setIntegerForKey("1level_", 34);
    SelectGameLevel* first = open(true);
    const float atProgress = first->chapter1List()->getInnerContainerPosition().x;
    // Items 4 and 5 share column 5 / 2 = 2. Centring that column by hand gives the position the
    // reopened screen must reach. The floats are taken now because the reset below drops this
    // screen.
    first->chapter1List()->jumpToItem(2, {0.5f, 0.5f}, {0.5f, 0.5f});
    const float atColumn2 = first->chapter1List()->getInnerContainerPosition().x;
    Director::getInstance()->reset();

    SelectGameLevel::lastLevelChapter1 = 5;  // as after tapping item 5 and coming back
    SelectGameLevel* back = open(true);
    EXPECT_FLOAT_EQ(back->chapter1List()->getInnerContainerPosition().x, atColumn2);
    // Were the two positions equal, the check above would also pass for a screen that ignored the
    // last tapped item.
    EXPECT_NE(atColumn2, atProgress);
    Director::getInstance()->reset();

    // A chapter-2 progress of 40 points past the last column: the list stops at its end.
    KeyValueStore::getInstance()->setIntegerForKey("2level_", 40);
    // 40 / 2 = 20, while the columns run from 0 to 19. If the list already stands at its end,
    // jumpToRight cannot move it, so the position must stay the same.
    SelectGameLevel::lastLevelChapter1 = -1;
    SelectGameLevel* ch2 = open(false);
    ui::ListView* list = ch2->chapter2List();
    Vec2 end = list->getInnerContainerPosition();
    list->jumpToRight();
    EXPECT_EQ(list->getInnerContainerPosition(), end);
    // No item was tapped in this chapter; opening the screen on it has set the value from the
    // stored progress.
    EXPECT_EQ(SelectGameLevel::lastLevelChapter2, 40);
}

TEST_F(StartScreenTest, LanguageFlagTogglesTheStoreAndItsPicture) {
    SelectGameLevel* screen = open(true);
    // The flag shows the language a tap would switch to, not the current one.
    EXPECT_EQ(screen->languageFlag()->getPicture().name(), "l_en.png");
    tap(screen->languageFlag());
    // A missing key would come back as "?", so a match proves that the tap really wrote the value.
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("language", "?"), "e");
    EXPECT_EQ(screen->languageFlag()->getPicture().name(), "l_vn.png");
    tap(screen->languageFlag());
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("language", "?"), "");
    EXPECT_EQ(screen->languageFlag()->getPicture().name(), "l_en.png");

    // Stored before the new screen is built, to show that the flag's first picture comes from the
    // store and not just from a tap.
    KeyValueStore::getInstance()->setStringForKey("language", "e");
    Director::getInstance()->reset();
    SelectGameLevel* english = open(true);
    EXPECT_EQ(english->languageFlag()->getPicture().name(), "l_vn.png");
    tap(english->languageFlag());
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("language", "?"), "");
    EXPECT_EQ(english->languageFlag()->getPicture().name(), "l_en.png");
}

TEST_F(StartScreenTest, BannerCallsDependOnProgress) {
    // It is enough for one chapter to reach 2: {2, 0} and {0, 2} bring the house banner, {1, 1}
    // does not.
    struct Case { int p1, p2; bool houseBanner; } cases[] = {
        {0, 0, false}, {1, 1, false}, {2, 0, true}, {0, 2, true},
    };
    for (const auto& c : cases) {
        Director::getInstance()->reset();
        kit::reset();
        GameAdmob::getInstance()->init();  // as the launch does; the banner calls wait for it
        // The record is emptied after init and before the screen opens, so the count below holds
        // nothing but calls made by opening it.
        kit::clearRecord();
        KeyValueStore::getInstance()->setIntegerForKey("1level_", c.p1);
        KeyValueStore::getInstance()->setIntegerForKey("2level_", c.p2);
        open(true);
        auto rec = kit::record();
        // The house-ads banner ends up showing the same AdMob banner, so it shows up as a second call.
        EXPECT_EQ(count(rec, "admob.show home"), c.houseBanner ? 2 : 1) << c.p1 << "," << c.p2;
    }
}
