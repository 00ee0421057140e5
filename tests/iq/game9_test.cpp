// The letter wheels played through their keys: the turning order of each wheel, the win on the
// answer word and its delay, the keys after the win, Reset and Next.
#include <gtest/gtest.h>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/logic/Game9.h"

namespace {

class Game9Test : public IqTest {
protected:
    // A fresh screen, also in the middle of a table of cases.
    Game9* start() {
        director()->reset();
        tw::AudioEngine::clearHistory();
        return show(Game9::create());
    }
    tw::ui::Widget* key(Game9* g, int i) {
        return tw::ui::Helper::seekWidgetByName(g->background, tw::formatString("Button_%d", i + 1));
    }
    void press(Game9* g, int i, int times = 1) {
        for (int n = 0; n < times; ++n) tap(key(g, i));
    }
    std::string word(Game9* g) {
        std::string w;
        for (auto* l : g->wheelLabels) w += l->getString();
        return w;
    }
    // Presses that spell the answer, wheel by wheel.
    static constexpr int kSolution[Game9::kWheels] = {1, 5, 2, 1, 4, 3, 5};
};

struct WheelCase {
    int wheel;    // 0-based
    int presses;
    const char* shown;
};

TEST_F(Game9Test, EachKeyTurnsItsOwnWheelAndWrapsAround) {
    const std::vector<WheelCase> cases = {
        {0, 0, "?"},  // the layout's start text stays until the first press
        {0, 1, "d"},  // the first press shows the first letter
        {0, 5, "g"},
        {0, 6, "d"},  // five letters: the sixth press starts again
        {5, 6, "s"},
        {5, 7, "c"},  // six letters
        {6, 11, "m"},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "wheel " << c.wheel << " pressed " << c.presses);
        Game9* g = start();
        ASSERT_NE(g, nullptr);
        press(g, c.wheel, c.presses);
        EXPECT_EQ(g->wheelLabels[static_cast<std::size_t>(c.wheel)]->getString(), c.shown);
        for (int other = 0; other < Game9::kWheels; ++other)
            if (other != c.wheel) EXPECT_EQ(g->wheelLabels[static_cast<std::size_t>(other)]->getString(), "?");
        EXPECT_EQ(countSound("sounds/_jump.wav"), c.presses);
    }
}

// The answer names the word and the presses played below, in both languages.
TEST_F(Game9Test, TheWrittenAnswerIsThePressesThatSpellTheWord) {
    for (const char* language : kLanguages) {
        const std::string text = answerText("Dapan9", language);
        EXPECT_NE(text.find("DIAGRAM"), std::string::npos) << language;
        std::vector<int> presses;
        for (const auto& n : capturedNumbers(text, "([0-9]+)")) presses.push_back(n[0]);
        EXPECT_EQ(presses, std::vector<int>(std::begin(kSolution), std::end(kSolution))) << language;
    }
}

TEST_F(Game9Test, TheAnswerWordWinsHalfASecondLater) {
    LibUserDefautl::getInstance()->setLevel(1, 8);
    Game9* g = start();
    EXPECT_FALSE(g->btGo->isVisible());
    for (int i = 0; i < Game9::kWheels; ++i) press(g, i, kSolution[i]);
    EXPECT_EQ(word(g), "diagram");
    EXPECT_TRUE(g->gameOver);
    EXPECT_FALSE(g->answerPicture->isVisible());
    EXPECT_FALSE(g->btNext->isVisible());
    // A key pressed before the panel changes nothing.
    press(g, 0);
    EXPECT_EQ(word(g), "diagram");
    wait(0.5);
    EXPECT_TRUE(g->answerPicture->isVisible());
    EXPECT_TRUE(g->btNext->isVisible());
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), 9);
    press(g, 6);
    EXPECT_EQ(word(g), "diagram");
    wait(2);
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(Game9Test, AWrongLetterNeverWins) {
    Game9* h = start();
    for (int i = 0; i < Game9::kWheels; ++i) press(h, i, kSolution[i] + (i == 3 ? 1 : 0));
    EXPECT_EQ(word(h), "dianram");
    wait(1);
    EXPECT_FALSE(h->gameOver);
    // Turning the wrong wheel round to its letter finishes the word.
    press(h, 3, 4);
    EXPECT_TRUE(h->gameOver);
}

TEST_F(Game9Test, ResetRestartsTheWheelsAndNextOpensTheKeypad) {
    Game9* g = start();
    press(g, 0, 2);
    tap(g->btReset);
    settle();
    Game9* fresh = screen<Game9>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->wheelLabels[0]->getString(), "?");
    for (int i = 0; i < Game9::kWheels; ++i) press(fresh, i, kSolution[i]);
    wait(1);
    tap(fresh->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game10");
}

}  // namespace
