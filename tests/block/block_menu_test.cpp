/*
 * Checks the block menu and the block screens by opening real scenes, tapping widgets or pressing
 * keys, and reading back labels, panels, sounds and the scene that follows. Progress is fed in
 * through the key-value store: a puzzle's name holds its star count, the name plus "time" its
 * time, and the name plus "achi" its achievement. Values are stored before a screen is opened,
 * since the tests read what it shows once built. A button's tag links the screens to the data,
 * being a block number on the menu and an index into the puzzle table on a block screen.
 */
#include <climits>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "block/GMBlockSence.h"
#include "block/MainMenu2.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "menu/BlockGameTable.h"

using tw::ui::Button;
using tw::ui::Widget;

namespace {

constexpr const char* kClick = "sounds/_click.wav";

class BlockMenuTest : public BlockTest {
protected:
    // Resets the director, so a test may open several screens in turn, but leaves the store and
    // the sound history alone, so both add up over a whole test. The screen is the scene's first
    // child; the result is null if the scene was not built or that child has another class.
    MainMenu2* openMenu() {
        director()->reset();  // each screen starts a fresh run
        tw::Scene* scene = MainMenu2::createScene();
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        director()->runFrames(1);
        return dynamic_cast<MainMenu2*>(scene->getChildren().front());
    }

    // Works like openMenu, and also returns null for a block number that has no scene, which
    // callers must assert before using the screen.
    GMBlockSence* openBlock(int block) {
        director()->reset();  // each screen starts a fresh run
        tw::Scene* scene = GMBlockSence::createSceneWithIdBlock(block);
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        director()->runFrames(1);
        return dynamic_cast<GMBlockSence*>(scene->getChildren().front());
    }

    // The puzzle buttons of a block screen, in the order they were added.
    static std::vector<Button*> puzzleButtons(GMBlockSence* screen) {
        // The buttons sit inside Layout children of the screen, next to others such as the back
        // button. Looking for the picture prefix at position 0 keeps "UIBlock/logic11.png" and
        // drops "UIBlock/bt_Back1.png".
        std::vector<Button*> out;
        for (tw::Node* child : screen->getChildren()) {
            if (!dynamic_cast<tw::ui::Layout*>(child)) continue;
            for (tw::Node* w : child->getChildren()) {
                auto* b = dynamic_cast<Button*>(w);
                if (b && b->getNormalPicture().name().rfind("UIBlock/logic", 0) == 0) out.push_back(b);
            }
        }
        return out;
    }

    static Widget* find(tw::Node* root, const std::string& name) {
        return tw::ui::Helper::seekWidgetByName(root, name);
    }

    // Stars are recognised by type alone: an ImageView added to a puzzle button for another
    // purpose would be counted as a star too.
    static std::vector<tw::Node*> starsOn(Button* b) {
        std::vector<tw::Node*> out;
        for (tw::Node* c : b->getChildren()) {
            auto* img = dynamic_cast<tw::ui::ImageView*>(c);
            if (img) out.push_back(img);
        }
        return out;
    }

    // The button is found by its picture, so renaming that image makes this return null and fails
    // the test that uses it.
    static Button* backButton(GMBlockSence* screen) {
        for (tw::Node* child : screen->getChildren())
            if (dynamic_cast<tw::ui::Layout*>(child))
                for (tw::Node* w : child->getChildren())
                    if (auto* b = dynamic_cast<Button*>(w); b && b->getNormalPicture().name() == "UIBlock/bt_Back1.png")
                        return b;
        return nullptr;
    }

    // Returns the first check box in any layout; a second box placed ahead of the information box
    // would be picked up instead.
    static tw::ui::CheckBox* infoBox(GMBlockSence* screen) {
        for (tw::Node* child : screen->getChildren())
            if (dynamic_cast<tw::ui::Layout*>(child))
                for (tw::Node* w : child->getChildren())
                    if (auto* c = dynamic_cast<tw::ui::CheckBox*>(w)) return c;
        return nullptr;
    }

    // This is more than a query: settledScreen runs frames until the fade ends, so checks meant
    // for the middle of a fade must come before it.
    static std::string runningClass() {
        tw::Node* s = settledScreen();
        return s ? s->className() : "";
    }

    // Press and release are queued together and handled within one frame.
    static void pressBack() {
        director()->queueKey(tw::KeyCode::Back, true);
        director()->queueKey(tw::KeyCode::Back, false);
        director()->runFrames(1);
    }
};

// What one puzzle button should look like; tag is the index of its entry in the puzzle table.
struct Slot {
    std::string picture;
    tw::Vec2 position;
    int tag;
};

TEST_F(BlockMenuTest, ABlockScreenListsItsPuzzlesUpToTheFirstNogame) {
    struct Case {
        int block;
        std::vector<Slot> slots;
        std::string stars;
    };
    // The tags show four table entries to a block, so a puzzle's index is (block - 1) * 4 + slot:
    // block 2 starts at 4 and block 10 at 36. Block 1 shows three buttons, tags 0 to 2, and index
    // 3 stays without one. Slots fill left to right, then down, with x at 380 or 880 and y at 420
    // or 160.
    const std::vector<Case> cases = {
        {1,
         {{"UIBlock/logic11.png", {380, 420}, 0},
          {"UIBlock/logic12.png", {880, 420}, 1},
          {"UIBlock/logic13.png", {380, 160}, 2}},
         "0/7"},
        {2,
         {{"UIBlock/logic21.png", {380, 420}, 4},
          {"UIBlock/logic22.png", {880, 420}, 5},
          {"UIBlock/logic23.png", {380, 160}, 6},
          {"UIBlock/logic24.png", {880, 160}, 7}},
         "0/9"},
        {10, {{"UIBlock/logic101.png", {380, 420}, 36}, {"UIBlock/logic102.png", {880, 420}, 37}}, "0/6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        GMBlockSence* screen = openBlock(c.block);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(GMCommon::getInstance()->getCurrentBlock(), c.block);
        const std::vector<Button*> buttons = puzzleButtons(screen);
        ASSERT_EQ(buttons.size(), c.slots.size());
        for (size_t k = 0; k < buttons.size(); ++k) {
            EXPECT_EQ(buttons[k]->getNormalPicture().name(), c.slots[k].picture);
            EXPECT_EQ(buttons[k]->getPosition(), c.slots[k].position);
            EXPECT_EQ(buttons[k]->getTag(), c.slots[k].tag);
            // The store is empty here, so no button may carry a star.
            EXPECT_TRUE(starsOn(buttons[k]).empty());
        }
        auto* label = dynamic_cast<tw::ui::TextBMFont*>(find(screen, "LbStar"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.stars);
        EXPECT_FALSE(screen->getTutorial()->isVisible());
    }
}

TEST_F(BlockMenuTest, StarsComeFromTheStoredValueAndTheAchievement) {
    struct Case {
        std::string note;
        std::vector<std::pair<std::string, int>> ints;
        std::vector<std::string> achieved;
        std::string label;
        std::vector<int> starsPerButton;  // block 1's three buttons
    };
    // The expected values hold only if each count is limited to what its entry can earn before the
    // sum is taken. With 100000 on the easy puzzle and INT_MAX plus an achievement on the hard
    // one, the buttons show 1 and 3 + 1 = 4 stars, and the label 5. Adding the raw numbers would
    // overflow an int. A negative count gives 0 and takes nothing from the others.
    const std::vector<Case> cases = {
        {"a win of the medium puzzle", {{"xepdiemMedium", 2}}, {}, "2/7", {0, 2, 0}},
        {"an achievement adds one", {{"xepdiemMedium", 2}}, {"xepdiemMediumachi"}, "3/7", {0, 3, 0}},
        {"all three won", {{"xepdiemEasy", 1}, {"xepdiemMedium", 2}, {"xepdiemHard", 3}}, {}, "6/7", {1, 2, 3}},
        {"the nogame entry counts for nothing", {{"nogame", 3}}, {}, "0/7", {0, 0, 0}},
        {"stored counts beyond what an entry earns", {{"xepdiemEasy", 100000}, {"xepdiemHard", INT_MAX}},
         {"xepdiemHardachi"}, "5/7", {1, 0, 4}},
        {"a huge count next to a normal one", {{"xepdiemEasy", 2000000000}, {"xepdiemMedium", 2}}, {}, "3/7", {1, 2, 0}},
        {"a negative count", {{"xepdiemMedium", -3}}, {}, "0/7", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // SetUp runs once per test and not once per case, so stars and achievements of the
        // previous case are removed by hand.
        for (const char* k : {"xepdiemEasy", "xepdiemMedium", "xepdiemHard", "nogame"}) {
            store()->deleteValueForKey(k);
            store()->deleteValueForKey(std::string(k) + "achi");
        }
        for (const auto& [k, v] : c.ints) store()->setIntegerForKey(k, v);
        for (const auto& k : c.achieved) store()->setBoolForKey(k, true);
        GMBlockSence* screen = openBlock(1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(dynamic_cast<tw::ui::TextBMFont*>(find(screen, "LbStar"))->getString(), c.label);
        const std::vector<Button*> buttons = puzzleButtons(screen);
        ASSERT_EQ(buttons.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const std::vector<tw::Node*> stars = starsOn(buttons[k]);
            ASSERT_EQ(static_cast<int>(stars.size()), c.starsPerButton[k]);
            for (size_t j = 0; j < stars.size(); ++j) {
                // Stars stand in a row 50 apart from the button's corner, so the third is at x =
                // 100.
                EXPECT_EQ(stars[j]->getPosition(), tw::Vec2(50.0f * j, 0));
                EXPECT_EQ(stars[j]->getAnchorPoint(), tw::Vec2(0, 0));
            }
        }
    }
}

TEST_F(BlockMenuTest, TotalsCountEveryPuzzleAndTheTimesOfWonOnes) {
    struct Case {
        std::string note;
        std::vector<std::pair<std::string, int>> ints;
        int stars;
        int time;
        int score;
    };
    // The scores fit 10000 + 10000 * stars - time: 5 stars and 350 give 10000 + 50000 - 350 =
    // 59650. A time counts only for a won puzzle and is held between 0 and 360. In the last case
    // the stars are cut to 2 and 3 and the times to 360 each, which gives 5, 720 and 59280.
    const std::vector<Case> cases = {
        {"empty store", {}, 0, 0, 10000},
        {"two wins with times", {{"DoiMa", 2}, {"DoiMatime", 300}, {"Xoay3x3", 3}, {"Xoay3x3time", 50}}, 5, 350, 59650},
        {"the time of an unwon puzzle is not counted", {{"TamHautime", 900}}, 0, 0, 10000},
        {"nogame entries are skipped", {{"nogame", 3}, {"nogametime", 40}}, 0, 0, 10000},
        {"a stored time is held to the timer's limit", {{"KnightTour", 3}, {"KnightTourtime", 20000}}, 3, 360, 39640},
        {"a negative time counts as none", {{"KnightTour", 3}, {"KnightTourtime", -2147483647}}, 3, 0, 40000},
        {"stars and times at the int limits",
         {{"DoiMa", INT_MAX}, {"DoiMatime", INT_MAX}, {"KnightTour", INT_MAX}, {"KnightTourtime", INT_MAX}},
         5, 720, 59280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Deleting the file clears whatever keys the previous case wrote, without listing them. It
        // is closed first, so that the next store() call starts on a new file and does not go on
        // using the deleted one.
        tw::KeyValueStore::close();
        std::filesystem::remove(dir / "store.sqlite");
        for (const auto& [k, v] : c.ints) store()->setIntegerForKey(k, v);
        EXPECT_EQ(GMBlockSence::getTotalStar(), c.stars);
        EXPECT_EQ(GMBlockSence::getTotalTime(), c.time);
        EXPECT_EQ(MainMenu2::getQSScore(), c.score);
    }
}

TEST_F(BlockMenuTest, OnlyBlocksOneToTenHaveAScreen) {
    // Covers the values just outside the range on both sides, 0 and 11, as well as a negative and
    // a far larger one.
    for (int block : {0, -1, 11, 1000}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(GMBlockSence::createSceneWithIdBlock(block), nullptr);
    }
}

TEST_F(BlockMenuTest, OpenThresholdsFollowTheStarCount) {
    // Neighbouring counts pin the exact steps: 13 stars give 3 blocks and 14 give 4, and further
    // blocks open at 28, 44 and 66. A negative count still gives the 3 blocks open from the start.
    const std::vector<std::pair<int, int>> cases = {{-100, 3}, {0, 3}, {13, 3}, {14, 4}, {27, 5}, {28, 6},
                                                    {43, 7}, {44, 8}, {65, 9}, {66, 10}, {MainMenu2::kOpenStars, 10}};
    for (const auto& [stars, open] : cases) EXPECT_EQ(MainMenu2::openCount(stars), open) << stars;
}

// The 2 and 3 stored stars make the 5 in the label. openCount gives 3 blocks at both 0 and 13
// stars, yet all blocks are expected bright here, so the menu does not open them by the earned
// count.
TEST_F(BlockMenuTest, TheMenuShowsTheEarnedStarsAndEveryBlockOpen) {
    store()->setIntegerForKey("DoiMa", 2);
    store()->setIntegerForKey("xepdiemHard", 3);
    MainMenu2* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* count = dynamic_cast<tw::ui::Text*>(find(menu, "TFNumberStar"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "5");
    for (int i = 1; i <= kBlockCount; ++i) {
        SCOPED_TRACE(i);
        Widget* b = find(menu, tw::formatString("Block_%d", i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getTag(), i);
        EXPECT_TRUE(b->isBright());
        // The picture named for each block must be hidden while that block is open.
        EXPECT_FALSE(find(menu, tw::formatString("Bock_IMG_%d", i))->isVisible());
    }
    EXPECT_FALSE(menu->getInfoPanel()->isVisible());
    EXPECT_FALSE(menu->getRankPanel()->isVisible());
}

TEST_F(BlockMenuTest, ABlockTapOpensItsScreenOnceAndAGreyedOneOnlyClicks) {
    MainMenu2* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Widget* five = find(menu, "Block_5");
    // Greying a widget does not stop its touches. The click sound proves that the tap arrived, so
    // the missing scene change is the menu's own decision.
    five->setBright(false);
    tapWidget(five);
    EXPECT_EQ(plays(kClick), 1) << "a greyed block still clicks";
    EXPECT_FALSE(director()->hasPendingScene() || director()->isInTransition());
    EXPECT_FALSE(menu->isLeaving());

    tapWidget(find(menu, "Block_2"));
    EXPECT_TRUE(menu->isLeaving());
    EXPECT_EQ(plays(kClick), 2);
    // Once the menu is leaving, a tap must neither click nor replace the scene on its way; block 2
    // is still the one that opens.
    tapWidget(find(menu, "Block_3"));  // during the fade
    EXPECT_EQ(plays(kClick), 2);
    EXPECT_EQ(runningClass(), "GMBlockSence");
    EXPECT_EQ(GMCommon::getInstance()->getCurrentBlock(), 2);
    EXPECT_EQ(puzzleButtons(dynamic_cast<GMBlockSence*>(settledScreen())).front()->getTag(), 4);
}

TEST_F(BlockMenuTest, AStrayBlockTagOpensNothing) {
    MainMenu2* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The handler is called directly with a changed tag, because no real button carries these
    // values. They lie just outside 1 to 10, plus a negative one, and must leave the menu usable.
    for (int tag : {0, 11, -1}) {
        SCOPED_TRACE(tag);
        Widget* b = find(menu, "Block_1");
        b->setTag(tag);
        menu->processTouchSelectBlock(b);
        EXPECT_FALSE(menu->isLeaving());
        EXPECT_FALSE(director()->hasPendingScene());
    }
}

TEST_F(BlockMenuTest, TheLeaderboardOfAnEmptyStore) {
    MainMenu2* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    struct Line {
        std::string text;
        tw::Vec2 position;
        tw::Vec2 anchor;
    };
    // The first two labels are the player's own line. Its score is 10000 even with an empty store,
    // the base of the score with no stars and no time.
    std::vector<Line> expected = {{"NoName", {320, 105}, {0, 0.5f}}, {"10000", {850, 105}, {1, 0.5f}}};
    const float ys[5] = {470, 405, 340, 275, 210};
    for (int n = 1; n <= 10; ++n) {
        // Ranks fill two columns of five, the second 510 further right. Rank 7 has t = 1 and y =
        // ys[1] = 405, with its name at x = 590 and its score at x = 1080. Names are anchored at
        // their left edge and scores at their right, so text of any length lines up.
        const int t = (n - 1) / 5;
        const float y = ys[(n - 1) % 5];
        expected.push_back({tw::formatString("%2d. NoName", n), {510.0f * t + 80, y}, {0, 0.5f}});
        expected.push_back({"0", {510.0f * t + 570, y}, {1, 0.5f}});
    }
    const auto& labels = menu->getRankPanel()->getChildren();
    ASSERT_EQ(labels.size(), expected.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        auto* l = dynamic_cast<tw::Label*>(labels[i]);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getString(), expected[i].text);
        EXPECT_EQ(l->getPosition(), expected[i].position);
        EXPECT_EQ(l->getAnchorPoint(), expected[i].anchor);
        EXPECT_EQ(l->getTextColor(), (tw::Color4B{0, 85, 147, 255}));
    }
    // Written out in full because the list above is built with the same kind of format: one-digit
    // ranks are padded with a space, and rank 10 fills both places.
    EXPECT_EQ(dynamic_cast<tw::Label*>(labels[2])->getString(), " 1. NoName");
    EXPECT_EQ(dynamic_cast<tw::Label*>(labels[20])->getString(), "10. NoName");
}

TEST_F(BlockMenuTest, StoredRanksAndThePlayerFillTheLeaderboard) {
    // Rank n fills labels 2n and 2n + 1, after the player's two, so rank 1 is read at 2 and 3 and
    // rank 7 at 14 and 15. The score "99x" must show as 99, keeping just the leading digits.
    MainMenu2::setQSRank(1, "AVeryLongPlayerName", "12345");
    MainMenu2::setQSRank(7, "Lan", "99x");
    store()->setStringForKey(MainMenu2::kPlayerNameKey, "Minh");
    store()->setIntegerForKey("DoiMa", 2);
    MainMenu2* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto& labels = menu->getRankPanel()->getChildren();
    auto text = [&](size_t i) { return dynamic_cast<tw::Label*>(labels.at(i))->getString(); };
    EXPECT_EQ(text(0), "Minh");
    // Two stars without a time make 10000 + 2 * 10000.
    EXPECT_EQ(text(1), "30000");
    EXPECT_EQ(text(2), " 1. AVeryLongPlaye") << "names are cut to 14 bytes";
    EXPECT_EQ(text(3), "12345");
    EXPECT_EQ(text(14), " 7. Lan");
    EXPECT_EQ(text(15), "99");
    EXPECT_EQ(MainMenu2::getNamePlayer(), "Minh");
    // No code was stored, so the default comes back.
    EXPECT_EQ(MainMenu2::getIDCodePlayer(), "No_ID_Code");
}

TEST_F(BlockMenuTest, TheInformationAndLeaderboardBoxesShowOnePanelAtATime) {
    struct Case {
        std::string player;  // "" leaves the default name
        bool rankShown;
    };
    // The order matters, as both cases share one store: the default name has to be tried before
    // "Minh" is written. Without a name of their own, players can select the box, but the
    // leaderboard stays hidden.
    for (const Case& c : std::vector<Case>{{"", false}, {"Minh", true}}) {
        SCOPED_TRACE(c.player);
        if (!c.player.empty()) store()->setStringForKey(MainMenu2::kPlayerNameKey, c.player);
        MainMenu2* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        tapWidget(menu->getBtRank());
        EXPECT_TRUE(menu->getBtRank()->isSelected());
        EXPECT_EQ(menu->getRankPanel()->isVisible(), c.rankShown);
        EXPECT_FALSE(menu->getInfoPanel()->isVisible());

        tapWidget(menu->getBtInfo());
        EXPECT_TRUE(menu->getInfoPanel()->isVisible());
        EXPECT_FALSE(menu->getRankPanel()->isVisible());
        // Opening one panel must also clear the other box; otherwise the next tap on that box
        // would unselect it instead of showing its panel.
        EXPECT_FALSE(menu->getBtRank()->isSelected());

        if (c.rankShown) {
            tapWidget(menu->getBtRank());
            EXPECT_TRUE(menu->getRankPanel()->isVisible());
            EXPECT_FALSE(menu->getInfoPanel()->isVisible());
            EXPECT_FALSE(menu->getBtInfo()->isSelected());
            // Calling the handler directly tests the hiding by itself; the box's own selected
            // state is not changed by a tap here and is not checked.
            menu->touchBtnRank(menu->getBtRank(), tw::ui::CheckBox::EventType::UNSELECTED);
            EXPECT_FALSE(menu->getRankPanel()->isVisible());
        } else {
            menu->touchBtnInfo(menu->getBtInfo(), tw::ui::CheckBox::EventType::UNSELECTED);
            EXPECT_FALSE(menu->getInfoPanel()->isVisible());
        }
    }
}

TEST_F(BlockMenuTest, TheBackKeyEndsTheAppOnTheMenuAndReturnsToItFromABlock) {
    MainMenu2* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Enter goes first to show that the screen reacts to the Back key and not to just any key.
    director()->queueKey(tw::KeyCode::Enter, true);
    director()->queueKey(tw::KeyCode::Enter, false);
    director()->runFrames(1);
    EXPECT_FALSE(director()->hasEnded());
    pressBack();
    EXPECT_TRUE(director()->hasEnded());

    // The director has ended by now; the reset puts it back to running, which the last check of
    // this test depends on.
    director()->reset();
    GMBlockSence* screen = openBlock(4);
    ASSERT_NE(screen, nullptr);
    director()->queueKey(tw::KeyCode::Enter, true);
    director()->queueKey(tw::KeyCode::Enter, false);
    director()->runFrames(1);
    EXPECT_FALSE(screen->isLeaving());
    pressBack();
    EXPECT_TRUE(screen->isLeaving());
    EXPECT_EQ(plays(kClick), 1);
    // A second press during the fade must not click or start another change of scene.
    pressBack();  // during the fade
    EXPECT_EQ(plays(kClick), 1);
    EXPECT_EQ(runningClass(), "MainMenu2");
    EXPECT_FALSE(director()->hasEnded());
}

// The handler is called with each touch phase in turn, because a full tap would hide which of the
// two plays the sound and which leaves. The final BEGAN comes after leaving has started and must
// stay silent.
TEST_F(BlockMenuTest, TheBackButtonClicksOnPressAndLeavesOnRelease) {
    GMBlockSence* screen = openBlock(3);
    ASSERT_NE(screen, nullptr);
    Button* back = backButton(screen);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), tw::Vec2(110, 720));
    screen->btnBackEvent(back, Widget::TouchEventType::BEGAN);
    EXPECT_EQ(plays(kClick), 1);
    EXPECT_FALSE(screen->isLeaving());
    screen->btnBackEvent(back, Widget::TouchEventType::ENDED);
    EXPECT_TRUE(screen->isLeaving());
    screen->btnBackEvent(back, Widget::TouchEventType::BEGAN);
    EXPECT_EQ(plays(kClick), 1);
    EXPECT_EQ(runningClass(), "MainMenu2");
}

TEST_F(BlockMenuTest, TheInformationBoxShowsTheTutorial) {
    GMBlockSence* screen = openBlock(1);
    ASSERT_NE(screen, nullptr);
    tw::ui::CheckBox* box = infoBox(screen);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());
    tapWidget(box);
    EXPECT_TRUE(screen->getTutorial()->isVisible());
    // The open tutorial covers the puzzles: a tap there starts nothing.
    tapWidget(puzzleButtons(screen).front());
    EXPECT_FALSE(screen->isLeaving());
    tapWidget(box);
    EXPECT_FALSE(screen->getTutorial()->isVisible());
    // These two clicks come from the two taps on the box, so the tap on the covered puzzle made no
    // sound either.
    EXPECT_EQ(plays(kClick), 2);
}

// Follows one table index through opening, replay and next. Block 6 starts at index 20, so its
// second button carries 21, and the puzzle must keep that number for RePlay to build the same one
// and NextGame to move on to 22.
TEST_F(BlockMenuTest, APuzzleOpensWithItsTableIndexForReplayAndNext) {
    GMBlockSence* screen = openBlock(6);
    ASSERT_NE(screen, nullptr);
    const std::vector<Button*> buttons = puzzleButtons(screen);
    ASSERT_EQ(buttons.size(), 3u);
    ASSERT_EQ(buttons[1]->getTag(), 21);
    tapWidget(buttons[1]);
    EXPECT_TRUE(screen->isLeaving());
    EXPECT_EQ(plays(kClick), 1);
    tapWidget(buttons[0]);  // during the fade
    EXPECT_EQ(plays(kClick), 1);

    auto* puzzle = dynamic_cast<GMScene*>(settledScreen());
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->playIndex, 21);
    EXPECT_EQ(puzzle->getIndexGame(), 21);
    EXPECT_EQ(puzzle->getNameGame(), "TamHau");
    EXPECT_EQ(puzzle->getNameAchivement(), "TamHauachi");
    EXPECT_EQ(puzzle->getLevel(), LevelMedium);

    puzzle->RePlay();
    auto* again = dynamic_cast<GMScene*>(settledScreen());
    ASSERT_NE(again, nullptr);
    // Replay has to build a new layer and not restart the old one; the index and name checks then
    // show that it is the same puzzle.
    EXPECT_NE(again, puzzle);
    EXPECT_EQ(again->playIndex, 21);
    EXPECT_EQ(again->getNameGame(), "TamHau");

    // The win is recorded before moving on. TamHau is a medium puzzle, so 2 stars are in the store
    // at the end.
    again->EffectGameWin();
    again->NextGame();
    auto* next = dynamic_cast<GMScene*>(settledScreen());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->playIndex, 22);
    EXPECT_EQ(next->getNameGame(), "KnightTour");
    EXPECT_EQ(store()->getIntegerForKey("TamHau", 0), 2);
}

TEST_F(BlockMenuTest, APuzzleThatCannotBeBuiltLeavesTheBlockScreen) {
    // Aims a button at an entry whose creator gives nothing (past the table once every puzzle
    // is built).
    GMBlockSence* screen = openBlock(1);
    ASSERT_NE(screen, nullptr);
    Button* b = puzzleButtons(screen).front();
    // Starts one past the last entry, which serves as the tag if the loop finds no creator that
    // returns null.
    int unbuilt = kBlockGameCount;
    for (int i = 0; i < kBlockGameCount; ++i) {
        // Entries without a puzzle have no button on a block screen, so they are passed over here.
        if (GameNames[i].name == GMBlockSence::kNoGame) continue;
        GMScene* probe = GameNames[i].create();
        if (!probe) {
            unbuilt = i;
            break;
        }
    }
    b->setTag(unbuilt);
    tapWidget(b);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_FALSE(director()->hasPendingScene() || director()->isInTransition());
    EXPECT_EQ(runningClass(), "GMBlockSence");
    // The screen stays in use after the failed tap, so the button must be back at its normal size.
    EXPECT_EQ(b->getScale(), 1.0f);
}

}  // namespace
