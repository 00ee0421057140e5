// The door keypad played through its buttons: typing, clearing, the tries, the win and the loss,
// the keys that must do nothing, the bell and the clue card.
#include <gtest/gtest.h>

#include <regex>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/logic/Game10.h"

namespace {

// Plays the keypad screen through its own buttons and reads the outcome from its labels, pictures
// and flags. Each test calls start() for a fresh screen, rings the bell because the keypad starts
// hidden, then types a string in which each character stands for one button. A table covers how
// entries end; the other tests cover refused keys, the bell, the clue card, an unreadable tries
// label, and leaving the screen. Sound counts rely on start() having cleared the audio history.
class Game10Test : public IqTest {
protected:
    // A fresh screen, also in the middle of a table of cases.
    Game10* start() {
        director()->reset();
        tw::AudioEngine::clearHistory();
        kit::clearRecord();
        return show(Game10::create());
    }
    // Searches the keypad first and falls back to the background, so one helper reaches both the
    // keys and buttons such as the bell. The result is null when neither holds the name.
    tw::ui::Widget* find(Game10* g, const std::string& name) {
        tw::ui::Widget* w = tw::ui::Helper::seekWidgetByName(g->keypad, name);
        return w ? w : tw::ui::Helper::seekWidgetByName(g->background, name);
    }
    void press(Game10* g, const std::string& name) { tap(find(g, name)); }
    // Each character: a digit, C (clear), E (enter) or X (close).
    void type(Game10* g, const std::string& keys) {
        for (char c : keys) {
            switch (c) {
                case 'C': press(g, "Button_Clear"); break;
                case 'E': press(g, "Button_Enter"); break;
                case 'X': press(g, "Button_x"); break;
                // The character becomes the end of the widget name, so '7' presses Button_7.
                default: press(g, std::string("Button_") + c); break;
            }
        }
    }
    void ring(Game10* g) { press(g, "Button_Bell"); }
};

enum class End { Playing, Won, Lost };

struct EntryCase {
    // Shown through SCOPED_TRACE, so a failure inside the loop tells which row it came from.
    const char* name;
    std::string keys;
    // Text expected on the entry label after the last key. A wrong code leaves it empty, while a
    // winning code stays on show.
    const char* entry;
    const char* tries;
    End end;
};

// The code the entries below type is the one the answer gives, in both languages.
TEST_F(Game10Test, TheWrittenAnswerGivesTheDoorCode) {
    for (const char* language : kLanguages) {
        const std::string text = answerText("Dapan10", language);
        std::smatch code;
        ASSERT_TRUE(std::regex_search(text, code, std::regex("[0-9]{12}"))) << language;
        EXPECT_EQ(code.str(), "196823071045") << language;
    }
}

// Every row starts on a new screen, so tries spent in one row never carry into the next. For
// "5E196823071045E", the 5 costs one of three tries and the right code costs none, which leaves
// "2".
TEST_F(Game10Test, EntriesAndTheirOutcome) {
    const std::vector<EntryCase> cases = {
        {"digits add up", "123", "123", "3", End::Playing},
        {"a fifteenth digit is ignored", "123456789012345", "12345678901234", "3", End::Playing},
        {"clear removes the last digit", "12C3", "13", "3", End::Playing},
        {"clear on an empty entry does nothing", "C", "", "3", End::Playing},
        {"enter on an empty entry spends a try", "E", "", "2", End::Playing},
        {"a wrong code spends a try and empties the entry", "111E", "", "2", End::Playing},
        {"leading extra digits make the code wrong", "9196823071045E", "", "2", End::Playing},
        {"the right code wins", "196823071045E", "196823071045", "3", End::Won},
        {"the right code after a wrong one wins", "5E196823071045E", "196823071045", "2", End::Won},
        // With three tries shown, the third wrong entry loses and the label keeps its 1.
        {"the last try lost", "1E2E3E", "", "1", End::Lost},
        {"closing keeps the digits", "12X", "12", "3", End::Playing},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game10* g = start();
        ASSERT_NE(g, nullptr);
        ring(g);
        ASSERT_TRUE(g->keypad->isVisible());
        type(g, c.keys);
        wait(1);
        EXPECT_EQ(g->entryLabel->getString(), c.entry);
        EXPECT_EQ(g->triesLabel->getString(), c.tries);
        EXPECT_EQ(g->gameOver, c.end != End::Playing);
        // One interstitial for a win or a loss, none while the game goes on.
        EXPECT_EQ(interstitials(), c.end == End::Playing ? 0 : 1);
        EXPECT_EQ(g->btNext->isVisible(), c.end == End::Won);
        EXPECT_EQ(g->doorPicture->isVisible(), c.end != End::Won);
        EXPECT_EQ(g->gameOverImage->getOpacity(), c.end == End::Lost ? 255 : 0);
        // Checked only for decided games, because an undecided one may have the keypad open or, as
        // after "12X", closed.
        if (c.end != End::Playing) EXPECT_FALSE(g->keypad->isVisible());
        kit::clearRecord();
    }
}

TEST_F(Game10Test, KeysDoNothingWhileClosedOrOnceDecided) {
    Game10* g = start();
    ring(g);
    type(g, "12X");
    // Closed: the keys cannot be reached and a direct press is refused as well.
    g->touchEventKey(find(g, "Button_3"), GameScr::TouchType::ENDED);
    EXPECT_EQ(g->entryLabel->getString(), "12");
    ring(g);
    EXPECT_EQ(g->entryLabel->getString(), "");  // the bell opens on an empty entry
    type(g, "196823071045E");
    ASSERT_TRUE(g->gameOver);
    // Counted after the winning entry, whose own key clicks are already in the history.
    const long jumps = countSound("sounds/_jump.wav");
    // Forced open so that the taps reach the keys; what refuses them now is the decided game, not
    // the hidden keypad. The winning code has 12 digits and the entry takes 14, so an accepted 1
    // would show.
    g->keypad->setVisible(true);
    type(g, "1E");
    EXPECT_EQ(g->entryLabel->getString(), "196823071045");
    EXPECT_EQ(g->triesLabel->getString(), "3");
    EXPECT_GT(countSound("sounds/_jump.wav"), jumps);  // the keys still click
    // The bell no longer opens the keypad over the result.
    g->keypad->setVisible(false);
    ring(g);
    EXPECT_FALSE(g->keypad->isVisible());
}

TEST_F(Game10Test, BellHidesTheHelpAndOpensTheKeypad) {
    Game10* g = start();
    EXPECT_TRUE(g->helpSprite->isVisible());
    EXPECT_FALSE(g->keypad->isVisible());
    EXPECT_FALSE(g->btGo->isVisible());
    ring(g);
    EXPECT_FALSE(g->helpSprite->isVisible());
    EXPECT_TRUE(g->keypad->isVisible());
    EXPECT_EQ(countSound("sounds/_jump.wav"), 1);
    EXPECT_FLOAT_EQ(find(g, "Button_Bell")->getScaleX(), 1.0f);
}

// The starting position is read before the tap because the card's shift is checked relative to it:
// 50 right and 20 down.
TEST_F(Game10Test, TheClueTurnsOverOnce) {
    Game10* g = start();
    const tw::Vec2 before = g->cluePicture->getPosition();
    tw::ui::Widget* turn = find(g, "Button_open_key_pic");
    tap(turn);
    EXPECT_FALSE(turn->isVisible());
    EXPECT_EQ(countSound("sounds/_click.wav"), 1);
    wait(0.6);
    EXPECT_FLOAT_EQ(g->cluePicture->getOrbitAngle(), 180);
    EXPECT_NEAR(g->cluePicture->getPositionX(), before.x + 50, 0.01);
    EXPECT_NEAR(g->cluePicture->getPositionY(), before.y - 20, 0.01);
    g->touchButtonOpenIMGKey(turn, GameScr::TouchType::ENDED);  // hidden: refused
    wait(0.6);
    // A second turn that was let through would have shifted the card again, away from before.x +
    // 50.
    EXPECT_NEAR(g->cluePicture->getPositionX(), before.x + 50, 0.01);
}

// With the usual "3" on the label, one wrong code would leave two tries. Here it ends the game at
// once, and the label text is not overwritten.
TEST_F(Game10Test, ATriesTextThatIsNoNumberLosesAtTheFirstWrongCode) {
    Game10* g = start();
    g->triesLabel->setString("many");
    ring(g);
    type(g, "7E");
    EXPECT_TRUE(g->gameOver);
    EXPECT_EQ(g->triesLabel->getString(), "many");
}

TEST_F(Game10Test, ResetAndNext) {
    Game10* g = start();
    ring(g);
    // Spends a try first, so the "3" read after the reset can only come from a new screen.
    type(g, "1E");
    tap(g->btReset);
    settle();
    Game10* fresh = screen<Game10>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->triesLabel->getString(), "3");
    ring(fresh);
    type(fresh, "196823071045E");
    wait(1);
    tap(fresh->btNext);
    settle();
    EXPECT_NE(runningClass(), "Game10");
}

}  // namespace
