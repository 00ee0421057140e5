/*
 * Drives the splash, the category screen and the older menu through the real Director and checks
 * where taps and elapsed time lead. The director, store, audio history and sound switch are
 * process-wide, so the fixture resets them before each test and keeps the store in a scratch
 * directory. A test puts a scene on with run, touches it with tap, then asks settledClass which
 * screen is left once any scene change has finished.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "iq/GameScr.h"
#include "kit/Kit.h"
#include "menu/CategoryGameLayer.h"
#include "menu/MainMenu.h"
#include "menu/SelectGameLevel.h"
#include "menu/SplashScr.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

class UnopenedScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(twtest::scratchName("tidewit-unopened-"));
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore::close();
        KeyValueStore::setPath((dir / "store.sqlite").string());
        AudioEngine::setSilent(true);
        // clicks() counts over the whole history, so a test's totals start from zero only because
        // of this.
        AudioEngine::clearHistory();
        Director::getInstance()->reset();
        FileUtils* files = FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        for (const char* p : {"iconads", "gameBG1", "thinking", "thinking2"}) files->addSearchPath(p);
        kit::reset();
        Sound::getInstance()->setSoundOff(false);
    }
    void TearDown() override {
        // The running scene goes first, then the store is closed before the directory holding it
        // is deleted.
        Director::getInstance()->reset();
        KeyValueStore::close();
        fs::remove_all(dir);
    }

    static Director* director() { return Director::getInstance(); }

    // Runs one frame, then returns the scene's first child as T. The result is null when the scene
    // is empty or that child has another type, so callers that use it assert on it first.
    template <class T>
    static T* run(Scene* scene) {
        director()->runWithScene(scene);
        director()->runFrames(1);
        return scene->getChildrenCount() ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
    }

    // Runs frames only while a scene change is pending or in transition, at most 200, so a change
    // that never finishes fails the comparison instead of hanging. With nothing pending it runs
    // none and names the current screen, which is how a tap without effect is recognised. An empty
    // string means no scene or no child.
    static std::string settledClass() {
        for (int i = 0; i < 200 && (director()->hasPendingScene() || director()->isInTransition()); ++i)
            director()->runFrames(1);
        Scene* s = director()->getRunningScene();
        return s && s->getChildrenCount() ? s->getChildren().front()->className() : "";
    }

    // Presses and releases at the middle of the node, which must not be null. The point is worked
    // out once in world space, so the release lands where the press did even if the node moves.
    // Each phase gets its own frame.
    static void tap(Node* n) {
        Vec2 p = n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
        director()->queueTouch(TouchPhase::Began, 1, p);
        director()->runFrames(1);
        director()->queueTouch(TouchPhase::Ended, 1, p);
        director()->runFrames(1);
    }

    static int clicks() {
        const auto& h = AudioEngine::history();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [](const std::string& line) {
            // With start position 0, rfind can match only at index 0, which makes this a prefix
            // test.
            return line.rfind("play ", 0) == 0 && line.find("click") != std::string::npos;
        }));
    }

    // Looks at direct children only and keeps their order, which callers rely on when they index
    // the result. Subclasses of T match too.
    template <class T>
    static std::vector<T*> childrenOf(Node* n) {
        std::vector<T*> out;
        for (Node* c : n->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    fs::path dir;
};

TEST_F(UnopenedScreensTest, TheSplashFadesInForThreeSecondsThenOpensTheBlockMenu) {
    SplashScr* splash = run<SplashScr>(SplashScr::createScene());
    ASSERT_NE(splash, nullptr);
    std::vector<Sprite*> sprites = childrenOf<Sprite>(splash);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->getPosition(), Vec2(640, 400));
    EXPECT_LT(sprites[0]->getOpacity(), 10);
    // Together with the frame in run this stops just short of three seconds; the 0.2 s further
    // down crosses the limit at about 3.1 s.
    director()->advance(2.9);
    EXPECT_FALSE(director()->hasPendingScene() || director()->isInTransition());
    // A linear fade would stand near 247 of 255 here (2.9 / 3 * 255), so the bound leaves ample
    // slack.
    EXPECT_GT(sprites[0]->getOpacity(), 200);
    director()->advance(0.2);
    EXPECT_EQ(settledClass(), "MainMenu2");
}

TEST_F(UnopenedScreensTest, OnlyTheLogicTileOfTheCategoryScreenLeads) {
    struct Case {
        std::string category;
        Vec2 position;
        std::string opens;  // "" : the tap does nothing
    };
    // The category strings must equal what getTileCategory returns letter for letter, or no tile
    // is found and the case fails.
    const std::vector<Case> cases = {
        {"LOGIC", {114, 386}, "SelectGameLevel"},
        {"MEMORY", {114, 60}, ""},
        {"SPEED", {670, 386}, ""},
        {"REATION", {670, 60}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // The LOGIC case ends on another screen, so every case starts from a fresh director.
        director()->reset();
        CategoryGameLayer* screen = run<CategoryGameLayer>(CategoryGameLayer::createScene());
        ASSERT_NE(screen, nullptr);
        ItemCategory* tile = nullptr;
        for (ItemCategory* t : childrenOf<ItemCategory>(screen))
            if (t->getTileCategory() == c.category) tile = t;
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getPosition(), c.position);
        EXPECT_EQ(tile->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(tile->getTileContent(), "");
        std::vector<Label*> labels = childrenOf<Label>(tile);
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[1]->getString(), c.category);
        EXPECT_EQ(labels[1]->getPosition(), Vec2(234, 230));

        tap(tile);
        // Has to come before settledClass, which would run a transition to its end and hide it.
        EXPECT_FALSE(director()->isInTransition()) << "no transition";
        EXPECT_EQ(settledClass(), c.opens.empty() ? "CategoryGameLayer" : c.opens);
    }
}

TEST_F(UnopenedScreensTest, TheCategoryBackButtonLeadsToTheBareBackground) {
    CategoryGameLayer* screen = run<CategoryGameLayer>(CategoryGameLayer::createScene());
    ASSERT_NE(screen, nullptr);
    ui::ImageView* back = nullptr;
    // The button is recognised by its exact position alone, so moving it in the layout means
    // changing this too.
    for (ui::ImageView* w : childrenOf<ui::ImageView>(screen))
        if (w->getPosition() == Vec2(50, 750)) back = w;
    ASSERT_NE(back, nullptr);
    tap(back);
    EXPECT_EQ(settledClass(), "StartGameLayer");
    EXPECT_EQ(director()->getRunningScene()->getChildren().front()->getChildrenCount(), 1u);
}

TEST_F(UnopenedScreensTest, EveryButtonOfTheOlderMenuOpensItsOwnPuzzle) {
    struct Case {
        int button;
        std::string puzzle;  // screen class; empty: the menu stays
        int index;           // the opened puzzle's own puzzleIndex
    };
    // Button n opens Game n with the index that puzzle gives itself; 13 and 36 are the exceptions.
    std::vector<Case> cases;
    // Puzzle indices count from 0 and buttons from 1: button 5 opens Game5 with index 4. The
    // vector is offset the same way, so the entry for button 13 is cases[12].
    for (int n = 1; n <= MainMenu::kButtons; ++n) cases.push_back({n, "Game" + std::to_string(n), n - 1});
    cases[12] = {13, "Game33", 32};
    cases[35] = {36, "", 0};
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        director()->reset();
        MainMenu* menu = MainMenu::create();
        ASSERT_NE(menu, nullptr);
        // The menu is created directly and wrapped by hand, which keeps a pointer to it for the
        // widget searches.
        Scene* scene = Scene::create();
        scene->addChild(menu);
        run<MainMenu>(scene);
        tap(ui::Helper::seekWidgetByName(menu, "IMG_game" + std::to_string(c.button)));
        if (c.puzzle.empty()) {
            EXPECT_FALSE(director()->hasPendingScene() || director()->isInTransition());
            continue;
        }
        // Waiting here also ensures that the running scene read next is the puzzle's and no longer
        // the menu's.
        ASSERT_EQ(settledClass(), c.puzzle);
        auto* puzzle = dynamic_cast<GameScr*>(director()->getRunningScene()->getChildren().front());
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->puzzleIndex, c.index);
    }
}

TEST_F(UnopenedScreensTest, TheOlderMenuOpensTheThirteenthButtonAsSlot33AndButton36AsNothing) {
    // Written before create, which takes the switch from the store; true means sound off, as the
    // last test shows.
    KeyValueStore::getInstance()->setBoolForKey("SOUND_ON_OFF", false);
    MainMenu* menu = MainMenu::create();
    ASSERT_NE(menu, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(menu);
    run<MainMenu>(scene);
    // The scratch store starts empty and the fallback is 0, so 36 can only have been written since
    // the menu was created.
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("gamelevel", 0), 36);
    for (int i = 1; i <= MainMenu::kButtons; ++i) {
        ui::Widget* b = ui::Helper::seekWidgetByName(menu, "IMG_game" + std::to_string(i));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isBright()) << i;
    }
    EXPECT_FALSE(ui::Helper::seekWidgetByName(menu, "bosong_trai")->isVisible());
    EXPECT_FALSE(ui::Helper::seekWidgetByName(menu, "bosong_phai")->isVisible());

    tap(ui::Helper::seekWidgetByName(menu, "IMG_game36"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(director()->hasPendingScene() || director()->isInTransition());

    // A dimmed button still plays its click but opens nothing: the running total rises to 2 while
    // the menu stays.
    ui::Widget* dimmed = ui::Helper::seekWidgetByName(menu, "IMG_game2");
    dimmed->setBright(false);
    tap(dimmed);
    EXPECT_EQ(clicks(), 2);
    EXPECT_FALSE(director()->hasPendingScene() || director()->isInTransition());

    // Comes last because it replaces the menu, whose widgets are not used afterwards.
    tap(ui::Helper::seekWidgetByName(menu, "IMG_game13"));
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(settledClass(), "Game33");
}

TEST_F(UnopenedScreensTest, TheOlderMenuTakesTheStoredSoundSwitchAndOpensTheArcade) {
    KeyValueStore::getInstance()->setBoolForKey("SOUND_ON_OFF", true);
    MainMenu* menu = MainMenu::create();
    ASSERT_NE(menu, nullptr);
    // SetUp switched this to false, so true must come from the stored value, and create alone has
    // to apply it since no scene is running yet.
    EXPECT_TRUE(Sound::getInstance()->getSoundOff());
    Scene* scene = Scene::create();
    scene->addChild(menu);
    run<MainMenu>(scene);
    tap(ui::Helper::seekWidgetByName(menu, "Minigame"));
    EXPECT_EQ(settledClass(), "MiniMainmenu");
}

}  // namespace
