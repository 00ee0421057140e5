/*
 * Checks what the puzzle screens share: the 360-second timer, the single result, stars and
 * progress, leaving, sound and help. A bare subclass of GMScene opens its parts to the tests,
 * which bring about results by calling the effect methods or letting time pass. Outcomes are read
 * from widgets, the store, the sound history and the recorded ad calls, all but the widgets shared
 * between cases and therefore cleared before they are counted. Leaving runs through a fade, so the
 * tests ask settledScreen for the screen that finally arrives.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "app/LibUserDefautl.h"
#include "block/box/Box_normalMedium.h"
#include "block/tranh/Tranh_ghep3x3.h"
#include "menu/BlockGameTable.h"
#include "menu/ItemLevel.h"

using tw::ui::CheckBox;
using tw::ui::Widget;

namespace {

// The bare screen with its parts in reach.
class Screen : public GMScene {
public:
    const char* className() const override { return "Screen"; }
    // The base has to be initialised before the help picture is set; if it fails, the failure is
    // passed on and nothing more is touched.
    bool init() override {
        if (!GMScene::init()) return false;
        setPathImageHelp("Box_normal/help52e.png");
        return true;
    }
    using GMScene::btBack;
    using GMScene::btHelp;
    using GMScene::btNext;
    using GMScene::btReset;
    using GMScene::btShare;
    using GMScene::btSound;
    using GMScene::frameHelp;
    using GMScene::helpHolder;
    using GMScene::imgGameOver;
    using GMScene::imgGameWin;
    using GMScene::timeLabel;
};

constexpr const char* kClick = "sounds/_click.wav";
constexpr const char* kGameOver = "sounds/_gameover.wav";
constexpr const char* kAd = "admob.show gameover";

class GMSceneTest : public BlockTest {
protected:
    // The defaults name a real entry: index 17 is DayHopThuongMedium, whose own class is
    // Box_normalMedium. Replay and Next build from the index, so they lead to real puzzles and not
    // to another Screen.
    Screen* open(int index = 17, const std::string& name = "DayHopThuongMedium", LevelGame level = LevelMedium) {
        return run(tw::createNode<Screen>(), index, name, level);
    }
};

}  // namespace

// The loss belongs to the 360th second itself: at 359 the game is still open, and one second later
// the label, the end flag and the sound all change together.
TEST_F(GMSceneTest, TheTimerCountsSecondsAndLosesOnReaching360) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->timeLabel->getString(), "0");
    director()->advance(1.0);
    EXPECT_EQ(s->timeLabel->getString(), "1");
    director()->advance(358.0);
    EXPECT_EQ(s->timeLabel->getString(), "359");
    EXPECT_FALSE(s->hasEnded());
    EXPECT_EQ(plays(kGameOver), 0);
    director()->advance(1.0);
    EXPECT_EQ(s->timeLabel->getString(), "360");
    EXPECT_TRUE(s->hasEnded());
    EXPECT_EQ(plays(kGameOver), 1);
    // Covers the fade-in of the result picture and would also show a timer that kept counting. The
    // opacity is compared with 250 so that the check does not hang on the exact last value of the
    // fade.
    director()->advance(5.0);
    EXPECT_EQ(s->timeLabel->getString(), "360") << "the timer stops with the result";
    EXPECT_GT(s->imgGameOver->getOpacity(), 250);
    EXPECT_FALSE(s->btNext->isVisible());
    EXPECT_TRUE(s->btBack->isVisible());
    EXPECT_TRUE(s->btReset->isVisible());
}

// The five seconds after the win go past 360, so a timer that still ran would add a loss and its
// sound.
TEST_F(GMSceneTest, AWinAt359SecondsWins) {
    Screen* s = open();
    director()->advance(359.0);
    s->EffectGameWin();
    director()->advance(5.0);
    EXPECT_EQ(s->timeLabel->getString(), "359");
    EXPECT_EQ(plays(kGameOver), 0);
    EXPECT_EQ(store()->getIntegerForKey("DayHopThuongMedium", 0), 2);
}

// Both results are called with no frame between them, so the second has to be refused at once and
// not just after the first has been shown. The refused one must leave no stars, sound, picture or
// second ad.
TEST_F(GMSceneTest, OnlyTheFirstResultCounts) {
    struct Case {
        const char* what;
        bool winFirst;
    } cases[] = {{"win, then game over", true}, {"game over, then win", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        store()->deleteValueForKey("DayHopThuongMedium");
        tw::AudioEngine::clearHistory();
        // The recorded calls are dropped first and the ads set up again afterwards, so the count
        // of interstitials covers this case alone.
        kit::reset();
        GameAdmob::getInstance()->init();
        Screen* s = open();
        if (c.winFirst) {
            s->EffectGameWin();
            s->EffectGameOver();
        } else {
            s->EffectGameOver();
            s->EffectGameWin();
        }
        director()->advance(1.0);
        EXPECT_EQ(store()->getIntegerForKey("DayHopThuongMedium", 0), c.winFirst ? 2 : 0);
        EXPECT_EQ(plays(kGameOver), c.winFirst ? 0 : 1);
        // Comparing with the flag checks both directions: the picture of the first result is shown
        // and that of the other is not.
        EXPECT_EQ(s->imgGameWin->getOpacity() > 250, c.winFirst);
        EXPECT_EQ(s->imgGameOver->getOpacity() > 250, !c.winFirst);
        EXPECT_EQ(s->btNext->isVisible(), c.winFirst);
        EXPECT_EQ(s->btBack->isVisible(), !c.winFirst);
        EXPECT_FALSE(s->btShare->isVisible());
        EXPECT_FALSE(s->btSound->isVisible());
        EXPECT_FALSE(s->btHelp->isVisible());
        EXPECT_FALSE(s->helpHolder->isVisible());
        EXPECT_EQ(kitCalls(kAd), 1) << "one interstitial for the one result";
    }
}

// Progress rises only when the won index equals the stored one: 17 at 17 gives 18, while 17 at 25
// leaves 25. Stars are stored either way.
TEST_F(GMSceneTest, AWinStoresTheStarsAndRaisesOnlyTheNewestProgress) {
    struct Case {
        int progress, index;
        int after;
    } cases[] = {
        {17, 17, 18},  // the newest open entry: one more opens
        {25, 17, 25},  // an older one: the stars only
        {0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " index " << c.index);
        director()->reset();
        // The key that getLevel(2) reads. It is set before the screen opens, so that the win finds
        // this progress.
        store()->setIntegerForKey("2level_", c.progress);
        store()->deleteValueForKey("DayHopThuongMedium");
        Screen* s = open(c.index);
        s->EffectGameWin();
        EXPECT_EQ(store()->getIntegerForKey("DayHopThuongMedium", 0), 2);
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(2), c.after);
        // Next after the win does not raise it a second time.
        s->NextGame();
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(2), c.after);
    }
    // The stars survive a store that is closed right after the win.
    tw::KeyValueStore::close();
    // Read after the close, so the value has to come from what was written out and not from
    // memory.
    EXPECT_EQ(store()->getIntegerForKey("DayHopThuongMedium", 0), 2);
}

// Index 39 is the last entry, so a win raises progress to 40, an index without a puzzle. Next has
// nothing to build there and must go to the list, with chapter two showing.
TEST_F(GMSceneTest, NextFromTheLastEntryOpensTheChapterTwoList) {
    store()->setIntegerForKey("2level_", 39);
    Screen* s = open(39, "nogame", LevelHard);
    s->EffectGameWin();
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(2), 40);
    director()->runFrames(1);
    tapWidget(s->btNext);
    auto* list = dynamic_cast<SelectGameLevel*>(settledScreen());
    ASSERT_NE(list, nullptr) << "Next at index 39 returns to the start screen";
    EXPECT_TRUE(list->chapter2List()->isVisible());
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(2), 40);
}

// Starting from 16, Next has to build entry 17 with its own class, index and name, not a copy of
// the bare screen.
TEST_F(GMSceneTest, NextOpensTheFollowingEntry) {
    store()->setIntegerForKey("2level_", 16);
    Screen* s = open(16, "DayhopChamTuongEasy", LevelEasy);
    s->EffectGameWin();
    director()->runFrames(1);
    tapWidget(s->btNext);
    auto* next = dynamic_cast<GMScene*>(settledScreen());
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->className(), "Box_normalMedium");
    EXPECT_EQ(next->playIndex, 17);
    EXPECT_EQ(next->getNameGame(), "DayHopThuongMedium");
}

// The handlers are called through member pointers, which allows a second press before any frame
// has run, something real taps could not do. Only the first press may click, show an ad or choose
// the next screen.
TEST_F(GMSceneTest, ASecondPressWhileLeavingDoesNothing) {
    using Press = void (GMScene::*)(tw::Ref*, Widget::TouchEventType);
    struct Case {
        const char* what;
        Press press;
        const char* arrives;  // the screen that ends up running
        int ads;              // interstitials shown
    } cases[] = {
        {"Back", &GMScene::touchBtnBackEvent, "SelectGameLevel", 0},
        {"Replay", &GMScene::touchBtnReplayEvent, "Box_normalMedium", 1},
        {"Next", &GMScene::touchBtnNext, "Box_wallMedium", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        kit::reset();
        GameAdmob::getInstance()->init();
        Screen* s = open();
        // Two full presses in the same frame: the flag set by the first has to stop the second,
        // since the scene change has not started yet.
        for (int i = 0; i < 2; ++i) {
            (s->*c.press)(nullptr, Widget::TouchEventType::BEGAN);
            (s->*c.press)(nullptr, Widget::TouchEventType::ENDED);
        }
        EXPECT_TRUE(s->isLeaving());
        EXPECT_EQ(plays(kClick), 1);
        EXPECT_EQ(kitCalls(kAd), c.ads);
        // Again while the fade runs.
        director()->runFrames(10);
        // The third press proves something only while the fade is running, so the case stops here
        // if it is already over.
        ASSERT_TRUE(director()->isInTransition());
        (s->*c.press)(nullptr, Widget::TouchEventType::BEGAN);
        (s->*c.press)(nullptr, Widget::TouchEventType::ENDED);
        EXPECT_EQ(plays(kClick), 1);
        tw::Node* arrived = settledScreen();
        ASSERT_NE(arrived, nullptr);
        EXPECT_STREQ(arrived->className(), c.arrives);
        EXPECT_EQ(kitCalls(kAd), c.ads);
    }
}

// The leaving flag may be set only once there is a screen to go to. Set too early, it would block
// every later press, and the player could not even go back.
TEST_F(GMSceneTest, AReplayThatBuildsNothingLeavesTheScreenUsable) {
    // Index 40 has no entry, so Replay builds nothing: the screen stays, and Back still works.
    Screen* s = open(40, "nogame", LevelHard);
    s->touchBtnReplayEvent(nullptr, Widget::TouchEventType::ENDED);
    EXPECT_FALSE(s->isLeaving());
    EXPECT_FALSE(director()->hasPendingScene());
    s->touchBtnBackEvent(nullptr, Widget::TouchEventType::ENDED);
    EXPECT_TRUE(s->isLeaving());
    EXPECT_NE(dynamic_cast<SelectGameLevel*>(settledScreen()), nullptr);
}

// Two switches are involved: the one in GMCommon, which the box flips, and the shared one in
// Sound, copied with the opposite sense when a screen opens. With sound on, the tap clicks once
// and the loss is then silent; with sound off, the tap is silent and the loss is heard.
TEST_F(GMSceneTest, TheSoundBoxFollowsTheBlockSwitch) {
    struct Case {
        bool soundOn;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundOn ? "sound on" : "sound off");
        director()->reset();
        tw::AudioEngine::clearHistory();
        GMCommon::getInstance()->setIsSound(c.soundOn);
        // Set to a known value before opening, so the sound-off case shows that opening the screen
        // really changes it.
        Sound::getInstance()->setSoundOff(false);
        Screen* s = open();
        EXPECT_EQ(s->btSound->isSelected(), c.soundOn) << "selected means sound on here";
        EXPECT_EQ(Sound::getInstance()->getSoundOff(), !c.soundOn);
        // Flip it: the click sounds only when sound was on before the tap.
        tapWidget(s->btSound);
        EXPECT_EQ(GMCommon::getInstance()->getIsSound(), !c.soundOn);
        EXPECT_EQ(plays(kClick), c.soundOn ? 1 : 0);
        EXPECT_EQ(Sound::getInstance()->getSoundOff(), !c.soundOn) << "the shared switch waits for the next screen";
        s->EffectGameOver();
        EXPECT_EQ(plays(kGameOver), c.soundOn ? 0 : 1);
    }
}

// The five-second limit applies only to the help shown at opening. It is visible at 4.9 s and gone
// at 5.1 s, with the box unselected to match, so the next tap opens it again instead of closing
// it.
TEST_F(GMSceneTest, TheHelpHidesAfterFiveSecondsAndComesBackOnRequest) {
    Screen* s = open();
    EXPECT_TRUE(s->helpHolder->isVisible());
    EXPECT_TRUE(s->frameHelp->isVisible());
    EXPECT_TRUE(s->btHelp->isSelected());
    ASSERT_EQ(s->helpHolder->getChildrenCount(), 1u);
    director()->advance(4.9);
    EXPECT_TRUE(s->helpHolder->isVisible());
    director()->advance(0.2);
    EXPECT_FALSE(s->helpHolder->isVisible());
    EXPECT_FALSE(s->frameHelp->isVisible());
    EXPECT_FALSE(s->btHelp->isSelected());

    tapWidget(s->btHelp);
    EXPECT_TRUE(s->helpHolder->isVisible());
    EXPECT_TRUE(s->frameHelp->isVisible());
    // Twice the opening limit, so a countdown started again by the tap would have hidden the help
    // by now.
    director()->advance(10.0);
    EXPECT_TRUE(s->helpHolder->isVisible()) << "a reopened help stays until unselected";
    tapWidget(s->btHelp);
    EXPECT_FALSE(s->helpHolder->isVisible());
    EXPECT_FALSE(s->frameHelp->isVisible());
    // One click for each of the two taps; the automatic hiding makes no sound.
    EXPECT_EQ(plays(kClick), 2);
}

// Press and release go in separate frames, in case either of them were to trigger leaving. The
// same screen object must still be running, not a new one of the same class.
TEST_F(GMSceneTest, TheBackKeyStaysOnThePuzzle) {
    Screen* s = open();
    director()->queueKey(tw::KeyCode::Back, true);
    director()->runFrames(1);
    director()->queueKey(tw::KeyCode::Back, false);
    director()->runFrames(2);
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(settledScreen(), s);
}

// A length of zero or less gives an empty string, and one beyond the end gives the whole text.
// Cutting at a character stops at its first occurrence, so "a@b@c" gives "a", and a text without
// it comes back whole.
TEST(GMCommonText, CutsByBytesAndByCharacter) {
    struct Case {
        std::string text;
        int n;
        std::string cut;
    } cuts[] = {{"leaderboard", 6, "leader"}, {"abc", 3, "abc"}, {"abc", 10, "abc"}, {"abc", 0, ""}, {"abc", -2, ""},
                {"", 3, ""}};
    for (const auto& c : cuts) EXPECT_EQ(GMCommon::cutString(c.text, c.n), c.cut) << c.text << " " << c.n;
    EXPECT_EQ(GMCommon::getNameEmail("an.nguyen@example.com"), "an.nguyen");
    EXPECT_EQ(GMCommon::getNameEmail("nobody"), "nobody");
    EXPECT_EQ(GMCommon::cutStringByCharacter("a@b@c", '@'), "a");
}

namespace {

// The sliding-tile board with its tiles in reach, to lay it out one slide short of solved.
struct NearlySolvedTiles : Tranh_ghep3x3 {
    // Sets the board and the tile positions together so that they agree. Solution numbers start at
    // 1 and the tile list at 0, so number 8 is tiles[7]. The win is not announced here; it takes a
    // slide.
    void solveButTheLastSlide() {
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                board[c][r] = solution[c][r];
                setPositionPiece(tiles[static_cast<std::size_t>(solution[c][r] - 1)], c, r);
            }
    }
    tw::Sprite* tile(int n) { return tiles[static_cast<std::size_t>(n - 1)]; }
};

// A node's position is relative to its parent, while touches use world coordinates, so the parent
// does the conversion. The node must therefore have a parent.
void tapNode(tw::Node* n) {
    const tw::Vec2 at = n->getParent()->convertToWorldSpace(n->getPosition());
    tw::Director::getInstance()->queueTouch(tw::TouchPhase::Began, 1, at);
    tw::Director::getInstance()->runFrames(1);
    tw::Director::getInstance()->queueTouch(tw::TouchPhase::Ended, 1, at);
    tw::Director::getInstance()->runFrames(1);
}

}  // namespace

// A result can be decided but not yet shown, or fall due while the screen is fading out. Once the
// player has left it must come to nothing: no stars, no loss sound and no ad beyond the one Replay
// shows.
TEST_F(GMSceneTest, AResultStillPendingWhenThePlayerLeavesDoesNothing) {
    using Press = void (GMScene::*)(tw::Ref*, Widget::TouchEventType);
    struct Case {
        const char* what;
        bool tiles;  // the sliding tiles, won half a second before it shows; else the bare screen
        Press press;
        const char* arrives;
        int ads;  // Replay shows its own
    } cases[] = {
        {"a win on its way, then Back", true, &GMScene::touchBtnBackEvent, "SelectGameLevel", 0},
        {"a win on its way, then Replay", true, &GMScene::touchBtnReplayEvent, "Tranh_ghep3x3", 1},
        {"the timer's loss falls in the fade of Back", false, &GMScene::touchBtnBackEvent, "SelectGameLevel", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        tw::AudioEngine::clearHistory();
        kit::reset();
        GameAdmob::getInstance()->init();
        store()->deleteValueForKey("gheptranh3x3");
        GMScene* s = nullptr;
        if (c.tiles) {
            // Seeded before opening, so that whatever the board draws from rand comes out the same
            // on every run.
            std::srand(11);
            auto* t = run(tw::createNode<NearlySolvedTiles>(), 4, "gheptranh3x3", LevelEasy);
            ASSERT_NE(t, nullptr);
            t->solveButTheLastSlide();
            // The first tap slides tile 8 into the gap and the second brings it back, so the board
            // is solved by a real slide and the win is set going.
            tapNode(t->tile(8));  // out of place and back: solved, the win follows in 0.5 s
            tapNode(t->tile(8));
            ASSERT_TRUE(t->isWin());
            s = t;
        } else {
            s = open();
            // Leaves the timer 0.4 s short of 360, so the loss falls due after the press, while
            // the fade is running.
            director()->advance(359.6);  // the loss is due 0.4 s from now
        }
        // For the tiles, isWin is already true while hasEnded is still false: this is the half
        // second in which the press has to arrive.
        ASSERT_FALSE(s->hasEnded());
        (s->*c.press)(nullptr, Widget::TouchEventType::BEGAN);
        (s->*c.press)(nullptr, Widget::TouchEventType::ENDED);
        // Waiting for the new screen also lets the pending result's time go by, so the checks
        // below would see it if it still took effect.
        tw::Node* arrived = settledScreen();
        ASSERT_NE(arrived, nullptr);
        EXPECT_STREQ(arrived->className(), c.arrives);
        EXPECT_EQ(kitCalls(kAd), c.ads);
        EXPECT_EQ(plays(kGameOver), 0);
        EXPECT_FALSE(store()->hasKey("gheptranh3x3"));
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(2), 0);
    }
}
