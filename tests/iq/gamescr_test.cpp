// The shared IQ screen, driven through puzzle 1: the Go gate, the help timer, the answer text,
// the sound switch across Reset, Next and Back, the chapter-1 unlock and the broken-asset set-ups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Game1Driver.h"
#include "iq/logic/Game14.h"
#include "iq/measures/Game13.h"
#include "iq/timed/Game33.h"
#include "app/LibUserDefautl.h"
#include "menu/SelectGameLevel.h"

namespace fs = std::filesystem;

namespace {

// --- Go gate -----------------------------------------------------------------------------------

struct GoCase {
    const char* name;
    std::vector<Step> steps;
    float boatX;  // where the boat ends
    bool goReady;
};

class GoGate : public Game1Test, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoGate, RefusesGoWhileSomethingMoves) {
    Game1* g = start();
    ASSERT_NE(g, nullptr);
    play(g, GetParam().steps);
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), GetParam().boatX);
    EXPECT_EQ(g->goReady, GetParam().goReady);
    EXPECT_TRUE(g->itemReady);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoGate,
    ::testing::Values(
        // Refused while the sheep is in the air, with goReady kept; accepted once it has landed.
        GoCase{"GoDuringJump", {{Move::Sheep, 0.1}, {Move::Go, 0.6}}, 830, true},
        GoCase{"GoDuringJumpThenLater", {{Move::Sheep, 0.1}, {Move::Go, 0.6}, row()}, 480, true},
        // The second Go of one crossing is refused: the boat crosses once, not twice.
        GoCase{"SecondGoDuringCrossing", {board(Move::Sheep), {Move::Go, 1.0}, {Move::Go, 2.0}}, 480, true},
        GoCase{"GoAgainAfterCrossing", {board(Move::Sheep), row(), board(Move::Sheep), row()}, 830, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game1Test, GoAfterALossIsRefused) {
    Game1* g = start();
    play(g, {Move::Go, 3.0});  // empty crossing: the wolf eats the sheep
    ASSERT_TRUE(g->gameOver);
    const float stoppedAt = g->boat->getPositionX();
    EXPECT_LT(stoppedAt, 830);
    EXPECT_GT(stoppedAt, 480);  // the loss stopped it mid-river
    g->btGo->setVisible(true);  // even a Go the player could reach does nothing
    play(g, row());
    EXPECT_FLOAT_EQ(g->boat->getPositionX(), stoppedAt);
    EXPECT_FALSE(g->processBTGo());
}

// --- help timer ----------------------------------------------------------------------------------

struct HelpCase {
    const char* name;
    std::vector<double> helpTapsAt;  // seconds after the start
    bool loseFirst;
    double lookAt;
    bool selected, visible;
    int opacity;
};

class HelpTimer : public Game1Test, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTimer, FadesAfterTenSecondsUnlessThePlayerAnswered) {
    const HelpCase& c = GetParam();
    Game1* g = start();
    double now = 0;
    if (c.loseFirst) {
        play(g, {Move::Go, 3.0});
        now += 3.0 + 2.0 / 60;
    }
    for (double at : c.helpTapsAt) {
        wait(at - now);
        tap(g->cbHelp);
        now = at + 2.0 / 60;
    }
    wait(c.lookAt - now);
    EXPECT_EQ(g->cbHelp->isSelected(), c.selected);
    EXPECT_EQ(g->helpSprite->isVisible(), c.visible);
    EXPECT_EQ(g->helpSprite->getOpacity(), c.opacity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTimer,
    ::testing::Values(HelpCase{"ShownBeforeTenSeconds", {}, false, 9.9, true, true, 255},
                      HelpCase{"GoneAfterTheFade", {}, false, 10.5, false, true, 0},
                      // A tap within the 10 s cancels the fade: the picture follows the box.
                      HelpCase{"HiddenByTapStaysHidden", {5.0}, false, 15.0, false, false, 255},
                      HelpCase{"ShownAgainStaysShown", {5.0, 6.0}, false, 30.0, true, true, 255},
                      // After a loss the timer still fades the picture but leaves the box alone.
                      HelpCase{"AfterALossTheBoxStays", {}, true, 12.0, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- answer --------------------------------------------------------------------------------------

struct AnswerCase {
    const char* language;
    const char* mustContain;
};

class Answer : public Game1Test, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answer, ComesFromTheLanguagesDictionaryAndShowsOnTheAnswerBox) {
    tw::KeyValueStore::getInstance()->setStringForKey("language", GetParam().language);
    Game1* g = start();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->answerLabel->getString().find(GetParam().mustContain), std::string::npos)
        << g->answerLabel->getString();
    EXPECT_FALSE(g->answerLabel->isVisible());
    EXPECT_EQ(g->helpSprite->getPictureName(), std::string("gameLayer/help_1") + GetParam().language + ".png");
    tap(g->cbDapAn);
    EXPECT_TRUE(g->answerLabel->isVisible());
    EXPECT_FALSE(g->helpSprite->isVisible());
    tap(g->cbDapAn);
    EXPECT_FALSE(g->answerLabel->isVisible());
    EXPECT_FALSE(g->helpSprite->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, Answer,
                         ::testing::Values(AnswerCase{"", "Chở cừu sang bờ trái"},
                                           AnswerCase{"e", "Take the sheep to the left bank"}));

TEST_F(Game1Test, AnswerKeyIsFormedAtSetUpNotFromALaterIndex) {
    Game1* g = Game1::create();
    ASSERT_NE(g, nullptr);
    const std::string before = g->answerLabel->getString();
    g->puzzleIndex = 8;  // as a launcher slot may write
    EXPECT_EQ(g->getIDCautraloi(), "Dapan9");
    EXPECT_EQ(g->answerLabel->getString(), before);
}

// --- sound switch --------------------------------------------------------------------------------

// Puzzle 1 whose Next opens puzzle 1 again, as Next opens the next puzzle: without storing.
class Game1ThenNext : public Game1 {
public:
    static Game1ThenNext* create() { return tw::createNode<Game1ThenNext>(); }
    void nextGame() override { replaceWithPuzzle(Game1ThenNext::create()); }
};

enum class Leave { Reset, Next, Back };

struct SoundCase {
    const char* name;
    bool storedMuted;
    bool tapSound;  // the player flips the switch before leaving
    Leave leave;
    bool expectStored;  // SOUND_ON_OFF afterwards
    bool expectMutedAfter;
};

class SoundSwitch : public Game1Test, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSwitch, IsStoredByResetAndBackOnly) {
    const SoundCase& c = GetParam();
    tw::KeyValueStore::getInstance()->setBoolForKey("SOUND_ON_OFF", c.storedMuted);
    Game1ThenNext* g = show(Game1ThenNext::create());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->cbSound->isSelected(), c.storedMuted);
    EXPECT_EQ(Sound::getInstance()->getSoundOff(), c.storedMuted);
    if (c.tapSound) tap(g->cbSound);
    switch (c.leave) {
        case Leave::Reset: tap(g->btReset); break;
        case Leave::Back: tap(g->btBack); break;
        case Leave::Next:
            g->btNext->setVisible(true);  // Next shows after a win; its press is what counts here
            tap(g->btNext);
            break;
    }
    settle();
    EXPECT_EQ(tw::KeyValueStore::getInstance()->getBoolForKey("SOUND_ON_OFF", false), c.expectStored);
    EXPECT_EQ(Sound::getInstance()->getSoundOff(), c.expectMutedAfter);
    if (c.leave == Leave::Back) {
        EXPECT_EQ(runningClass(), "SelectGameLevel");
    } else {
        Game1* next = screen<Game1>();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, g);
        EXPECT_EQ(next->cbSound->isSelected(), c.expectMutedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundSwitch,
    ::testing::Values(SoundCase{"MuteThenReset", false, true, Leave::Reset, true, true},
                      SoundCase{"MuteThenBack", false, true, Leave::Back, true, true},
                      // Next stores nothing: the next puzzle applies the last stored state.
                      SoundCase{"MuteThenNext", false, true, Leave::Next, false, false},
                      SoundCase{"UnmuteThenNext", true, true, Leave::Next, true, true},
                      SoundCase{"UnmuteThenReset", true, true, Leave::Reset, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game1Test, SoundSwitchPausesTheMusicAndNextLeavesItPaused) {
    tw::AudioEngine::getInstance()->playBackgroundMusic("sounds/_click.wav", true);
    Game1ThenNext* g = show(Game1ThenNext::create());
    tw::AudioEngine::clearHistory();
    tap(g->cbSound);  // mute: the click still sounds, then the music pauses
    EXPECT_EQ(countSound("sounds/_click.wav"), 1);
    tap(g->cbSound);  // unmute: silent click, music resumes
    EXPECT_EQ(countSound("sounds/_click.wav"), 1);
    tap(g->cbSound);
    g->btNext->setVisible(true);
    tap(g->btNext);
    settle();
    const auto& h = tw::AudioEngine::history();
    EXPECT_EQ(std::count(h.begin(), h.end(), "music pause"), 2);
    EXPECT_EQ(std::count(h.begin(), h.end(), "music resume"), 1);
    EXPECT_FALSE(tw::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_FALSE(Sound::getInstance()->getSoundOff());  // the next puzzle took the stored "on"
}

// --- chapter-1 unlock ----------------------------------------------------------------------------

struct UnlockCase {
    int progress;
    int puzzleIndex;
    int expected;
};

class Unlock : public Game1Test, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, RaisesTheProgressOnlyForTheHighestOpenPuzzle) {
    const UnlockCase& c = GetParam();
    LibUserDefautl::getInstance()->setLevel(1, c.progress);
    Game1* g = start();
    g->puzzleIndex = c.puzzleIndex;  // as the launcher writes it
    play(g, solution());
    ASSERT_TRUE(g->gameOver);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), c.expected);
    EXPECT_EQ(interstitials(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Unlock,
                         ::testing::Values(UnlockCase{0, 0, 1}, UnlockCase{7, 7, 10}, UnlockCase{6, 6, 7},
                                           UnlockCase{8, 8, 9}, UnlockCase{3, 0, 3}, UnlockCase{0, 3, 0},
                                           UnlockCase{7, 8, 7}),
                         [](const auto& info) {
                             return "Progress" + std::to_string(info.param.progress) + "Index" +
                                    std::to_string(info.param.puzzleIndex);
                         });

// --- broken assets -------------------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    const char* language;
    // Files written over the shipped ones (relative name -> content; "@boat" copies a real PNG).
    std::vector<std::pair<const char*, std::string>> files;
    const char* logMentions;
};

// The shipped layout with the element named `name` replaced by `element`.
std::string shippedLayoutWith(const std::string& name, const std::string& element) {
    std::ifstream in(std::string(TW_SOURCE_ASSETS) + "/gameLayerUI/gameLayerUI.json");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = s.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos) return s;
    const auto begin = s.rfind('{', at), end = s.find('}', at);
    return s.replace(begin, end + 1 - begin, element);
}

const char* kDictionaryWithoutKey =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
    "<key>Dapan2</key><string>x</string></dict></plist>";

class BrokenAssets : public IqTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAssets, FailTheSetUpWithOneLogLine) {
    const BrokenCase& c = GetParam();
    const fs::path dir = fs::path(::testing::TempDir()) / ("iq_broken_" + std::to_string(::getpid()) + c.name);
    fs::remove_all(dir);
    for (const auto& [name, content] : c.files) {
        fs::create_directories((dir / name).parent_path());
        if (content == "@boat") {
            fs::copy_file(fs::path(TW_SOURCE_ASSETS) / "gameLayer/thuyen1_1.png", dir / name);
        } else {
            std::ofstream(dir / name) << content;
        }
    }
    tw::FileUtils::getInstance()->setSearchPaths({dir.string(), "iconads", "gameBG1", "thinking", "thinking2"});
    tw::KeyValueStore::getInstance()->setStringForKey("language", c.language);
    errors.clear();
    EXPECT_EQ(Game1::create(), nullptr);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.logMentions), std::string::npos) << errors[0];
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssets,
    ::testing::Values(
        BrokenCase{"LayoutWithoutNext", "",
                   {{"gameLayerUI/gameLayerUI.json",
                     shippedLayoutWith("BT_Next", R"({"type": "Button", "name": "BT_Later"})")}},
                   "no widget \"BT_Next\""},
        BrokenCase{"GoIsNotAButton", "",
                   {{"gameLayerUI/gameLayerUI.json",
                     shippedLayoutWith("BT_Go", R"({"type": "ImageView", "name": "BT_Go"})")}},
                   "\"BT_Go\" is a ImageView"},
        BrokenCase{"UnreadableLayout", "", {{"gameLayerUI/gameLayerUI.json", "{\"version\": 1"}},
                   "gameLayerUI/gameLayerUI.json"},
        BrokenCase{"DictionaryWithoutTheKey", "", {{"configString.xml", kDictionaryWithoutKey}}, "\"Dapan1\""},
        BrokenCase{"BrokenDictionary", "", {{"configString.xml", "<plist><dict><key>Dapan1</key>"}},
                   "configString.xml"},
        BrokenCase{"NoDictionaryForTheLanguage", "x", {{"gameLayer/help_1x.png", "@boat"}},
                   "\"configStringx.xml\" not found"},
        BrokenCase{"NoHelpPictureForTheLanguage", "x", {}, "gameLayer/help_1x.png"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// --- a result still pending when the player leaves ---------------------------------------------

namespace {

// A tap on a widget, the way IqTest::tap does it, for the case table below.
void press(tw::Node* n) {
    const tw::Vec2 p = n->convertToWorldSpaceAR({0, 0});
    tw::Director::getInstance()->queueTouch(tw::TouchPhase::Began, 1, p);
    tw::Director::getInstance()->runFrames(1);
    tw::Director::getInstance()->queueTouch(tw::TouchPhase::Ended, 1, p);
    tw::Director::getInstance()->runFrames(1);
}

struct LeaveCase {
    const char* name;
    GameScr* (*make)();
    void (*setOff)(GameScr*);  // starts a result on its way
    bool back;                          // Back, else Reset
    const char* landsOn;                // the screen after the fade
};

class PendingResult : public IqTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PendingResult, DoesNothingOnceTheScreenLeaves) {
    const LeaveCase& c = GetParam();
    GameScr* g = show(c.make());
    ASSERT_NE(g, nullptr);
    const int progress = LibUserDefautl::getInstance()->getLevel(1);
    c.setOff(g);
    tap(c.back ? g->btBack : g->btReset);
    settle();
    settle();
    EXPECT_EQ(runningClass(), c.landsOn);
    EXPECT_EQ(interstitials(), 0);
    EXPECT_EQ(countSound("sounds/_gameover.wav"), 0);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), progress);
    // The start screen keeps its banner: nothing built behind it hid it again.
    if (std::string(c.landsOn) == "SelectGameLevel") {
        const auto r = kit::record();
        const auto last = std::find_if(r.rbegin(), r.rend(), [](const std::string& s) {
            return s.rfind("admob.show home", 0) == 0 || s.rfind("admob.hide home", 0) == 0;
        });
        ASSERT_NE(last, r.rend());
        EXPECT_EQ(*last, "admob.show home");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PendingResult,
    ::testing::Values(
        // Go with all three on the bank: the wolf attacks at once, the loss follows a second later.
        LeaveCase{"CrossingLossThenBack", [] { return static_cast<GameScr*>(Game1::create()); },
                  [](GameScr* g) {
                      press(g->btGo);
                      tw::Director::getInstance()->advance(0.9);  // the loss is due during the fade
                  },
                  true, "SelectGameLevel"},
        LeaveCase{"BalanceFirstStageWonThenBack", [] { return static_cast<GameScr*>(Game13::create(4)); },
                  [](GameScr* g) { static_cast<Game13*>(g)->disPlayGameWin(); }, true, "SelectGameLevel"},
        LeaveCase{"KnightsTourLossThenReset", [] { return static_cast<GameScr*>(Game14::create()); },
                  [](GameScr* g) { g->disPlayGameOver(); }, false, "Game14"},
        LeaveCase{"SlidingBlocksLossThenBack", [] { return static_cast<GameScr*>(Game33::create()); },
                  [](GameScr* g) { g->disPlayGameOver(); }, true, "SelectGameLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
