/*
 * Drives the arcade menu with simulated touches and keys, then checks what came of it: the stored
 * sound setting, the audio history, the kit record and the class of the running scene. Most tests
 * open the menu through openMenu() and find its buttons by name in whatever scene is running at
 * that moment. The audio history and kit record gather calls until they are cleared, so a test
 * clears them just before the action it measures. Scene changes need frames to take effect, which
 * is why runFrames() or advance() comes before a check of the running class.
 */
#include <cstdlib>

#include "ArcadeFixture.h"
#include "app/Common.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/MiniSoundGame.h"
#include "arcade/TetrisGameScene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"

using tw::ui::Button;
using tw::ui::Helper;

namespace {

class MenuTest : public ArcadeTest {
protected:
    MiniMainmenu* openMenu() {
        start(MiniMainmenu::createScene());
        return screen<MiniMainmenu>();
    }
    // The search starts at the running scene, so the result belongs to that scene and must be
    // looked up again after a scene change. The cast gives null for a widget that is not a Button.
    Button* button(const char* name) {
        return dynamic_cast<Button*>(Helper::seekWidgetByName(director()->getRunningScene(), name));
    }
};

TEST_F(MenuTest, SoundSwitchFollowsTheStoreAcrossReentry) {
    MiniMainmenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Never written: on.
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_EQ(button("sound")->getNormalPicture().name(), "tetris/sound.png");

    tap(button("sound"));
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails here instead of passing by its default.
    EXPECT_FALSE(tw::KeyValueStore::getInstance()->getBoolForKey("minisound", true));
    EXPECT_EQ(button("sound")->getNormalPicture().name(), "tetris/sound1.png");
    EXPECT_EQ(button("sound")->getPressedPicture().name(), "tetris/sound1.png");
    EXPECT_TRUE(button("sound")->getDisabledPicture().empty());

    // Leave through a game and come back, then reopen the store: the switch stays off.
    director()->replaceScene(TetrisGameScene::createScene());
    director()->runFrames(2);
    tw::KeyValueStore::close();
    // The old menu pointer belongs to the scene that was replaced, so it is taken afresh before
    // use.
    menu = openMenu();
    EXPECT_EQ(runningClass(), "MiniMainmenu");
    EXPECT_FALSE(menu->isSoundOn());
    EXPECT_EQ(button("sound")->getNormalPicture().name(), "tetris/sound1.png");

    tap(button("sound"));
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_TRUE(tw::KeyValueStore::getInstance()->getBoolForKey("minisound", false));
    EXPECT_EQ(button("sound")->getNormalPicture().name(), "tetris/sound.png");
}

TEST_F(MenuTest, ArcadeSoundOffSilencesPlaysButNotStops) {
    tw::KeyValueStore::getInstance()->setBoolForKey("minisound", false);
    MiniSoundGame* sound = MiniSoundGame::getInstance();
    // 0xFFFFFFFF, which is -1 as an unsigned, is the id returned when no effect was started.
    EXPECT_EQ(sound->playEffect("tetris/Rotate_Brick_new.wav", false), 0xFFFFFFFFu);
    sound->playBgMusic("tetris/music.wav", true);
    EXPECT_TRUE(tw::AudioEngine::history().empty());
    sound->stopAllEffects();
    sound->stopBgMusic();
    // Comparing the whole history checks the order too, and that the two refused plays left no
    // entry.
    EXPECT_EQ(tw::AudioEngine::history(), (std::vector<std::string>{"stop all", "music stop"}));

    tw::KeyValueStore::getInstance()->setBoolForKey("minisound", true);
    const unsigned id = sound->playEffect("tetris/Rotate_Brick_new.wav", true);
    EXPECT_NE(id, 0xFFFFFFFFu);
    EXPECT_EQ(countSound("play tetris/Rotate_Brick_new.wav loop"), 1);
}

TEST_F(MenuTest, InterstitialChanceFollowsTheDraw) {
    struct Case {
        int draw;
        bool shown;
    };
    // The cases sit on the edges: draws 0 to 59 show the ad, 60 to 100 do not, so 59 and 60 pin
    // the limit and 0 and 100 the ends of the range.
    const std::vector<Case> cases = {{0, true}, {30, true}, {59, true}, {60, false}, {99, false}, {100, false}};
    for (const Case& c : cases) {
        // Find a seed whose first draw from 0 to 100 is the one wanted.
        unsigned seed = 1;
        // GMrandom() follows the std::srand() seed, so a seed found here can be replayed. The
        // bound keeps a draw that never turns up from looping for ever; the assertion after the
        // loop reports it.
        for (; seed < 200000; ++seed) {
            std::srand(seed);
            if (Common::getInstance()->GMrandom(0, 100) == c.draw) break;
        }
        ASSERT_LT(seed, 200000u) << "no seed draws " << c.draw;
        kit::reset();
        GameAdmob::getInstance()->init();
        // Cleared after init(), so that calls recorded during the set-up do not count.
        kit::clearRecord();
        // Seeding again rewinds the generator, so the first draw inside MiniShowAdmob() is c.draw.
        // Any draw between this line and the call would shift it.
        std::srand(seed);
        MiniMainmenu::MiniShowAdmob();
        EXPECT_EQ(countKit("admob.show gameover"), c.shown ? 1 : 0) << "draw " << c.draw;
    }
}

TEST_F(MenuTest, GameButtonsSetTheBannerAndOpenTheirGames) {
    struct Case {
        const char* button;
        const char* bannerCall;
        const char* opens;
    };
    const std::vector<Case> cases = {
        {"btTetris", "admob.hide home", "TetrisGameScene"},
        {"btCarRace", "admob.show home", "CarLayerPlay"},
        {"btNoOneDie", "admob.hide home", "NodGame"},
        {"btDontTapWhite", "admob.hide home", "DTWScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openMenu();
        kit::clearRecord();
        tw::AudioEngine::clearHistory();
        const tw::Vec2 at = centre(button(c.button));
        press(at);
        // Checked between press and release: the banner changes on the touch going down, and it is
        // the one kit call made by then.
        EXPECT_EQ(kit::record(), std::vector<std::string>{c.bannerCall});
        release(at);
        director()->runFrames(1);
        EXPECT_EQ(runningClass(), c.opens);
        // No arcade button clicks (the car race's own music may start).
        for (const std::string& line : tw::AudioEngine::history())
            EXPECT_EQ(line.rfind("play ", 0), std::string::npos) << line;
        director()->reset();
    }
}

TEST_F(MenuTest, SlidingOffCarRaceLeavesTheBannerShown) {
    openMenu();
    const tw::Vec2 at = centre(button("btCarRace"));
    // The press shows the banner, but the game opens only on a release over the button. Sliding
    // away first leaves the menu running with the banner still up.
    press(at);
    EXPECT_TRUE(kit::AdMob::isBannerShown("home"));
    director()->queueTouch(tw::TouchPhase::Moved, 1, {1200, 780});
    director()->runFrames(1);
    release({1200, 780});
    EXPECT_TRUE(kit::AdMob::isBannerShown("home"));
    EXPECT_EQ(runningClass(), "MiniMainmenu");
}

TEST_F(MenuTest, BackFadesToTheStartScreenAndTheBackKeyDoesNothing) {
    openMenu();
    director()->queueKey(tw::KeyCode::Back, true);
    director()->queueKey(tw::KeyCode::Back, false);
    director()->runFrames(2);
    EXPECT_EQ(runningClass(), "MiniMainmenu");

    tap(button("back"));
    director()->runFrames(1);
    // While the fade runs, the transition itself is the running scene. The later advance of 1.0 s
    // outlasts its 0.75 s, so SelectGameLevel has taken over by then.
    auto* fade = dynamic_cast<tw::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.75f);
    EXPECT_EQ(fade->fadeColor(), (tw::Color3B{0, 255, 255}));
    director()->advance(1.0);
    EXPECT_EQ(runningClass(), "SelectGameLevel");
}

}  // namespace
