// The words the crossings' pieces carry, as drawn: the letters the written answers call people
// by, the walkers' seconds and the values of the men and the money bags. Each must be there, on
// the right piece, big enough to read, on the screen, and clear of what the piece is known by (a
// face, a bag's "$").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IqFixture.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Label.h"
#include "engine/ui/DrawnRect.h"
#include "iq/crossings/Game11.h"
#include "iq/crossings/Game3.h"
#include "iq/crossings/Game4.h"
#include "iq/crossings/Game7.h"
#include "iq/crossings/MenBags.h"
#include "iq/crossings/Walkers.h"
#include "iq/wideriver/Game16.h"

namespace {

constexpr float kLeastLetters = 18;
const tw::Rect kScreen{0, 0, 1280, 800};

struct Worn {
    Item* person;
    std::string letter;  // "" for nobody's letter
    bool child;
};

struct LetterCase {
    const char* name;
    std::function<std::vector<Worn>(IqTest&)> people;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class PieceWordsTest : public IqTest {
public:
    template <class T>
    T* open() {
        return show(T::create());
    }
};

class AnswerLetters : public PieceWordsTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(AnswerLetters, EachPersonWearsTheLetterTheAnswerUsesBelowTheFace) {
    const std::vector<Worn> people = GetParam().people(*this);
    ASSERT_FALSE(people.empty());
    for (const Worn& w : people) {
        SCOPED_TRACE(w.person->getPictureName() + " tag " + std::to_string(w.person->getTag()));
        const tw::PictureCaption* mark = w.person->getCaption();
        if (w.letter.empty()) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->textFor(""), w.letter);
        EXPECT_EQ(mark->textFor("e"), w.letter);
        EXPECT_GE(mark->size, kLeastLetters);
        const tw::Rect picture = tw::ownDrawnRect(w.person);
        const tw::Rect letter = tw::captionRect(w.person);
        EXPECT_TRUE(tw::inside(letter, picture, 0.5f));
        EXPECT_TRUE(tw::inside(letter, kScreen, 0));
        // The face takes the top of a person's picture: two fifths of an adult, half a child.
        const float face = picture.maxY() - picture.size.height * (w.child ? 0.5f : 0.4f);
        EXPECT_LE(letter.maxY(), face + 0.5f);
    }
}

std::vector<Worn> couples(IqTest& t) {
    Game4* g = static_cast<PieceWordsTest&>(t).open<Game4>();
    std::vector<Worn> out;
    const char* letters[] = {"A", "A", "B", "B", "C", "C"};  // husband, wife; by couple
    for (std::size_t i = 0; g && i < g->people.size(); ++i) out.push_back({g->people[i].get(), letters[i], false});
    return out;
}

std::vector<Worn> family(IqTest& t) {
    Game7* g = static_cast<PieceWordsTest&>(t).open<Game7>();
    std::vector<Worn> out;
    // Policeman, thief, mum A, mum B, then the kids of A and those of B.
    const char* letters[] = {"", "", "A", "B", "A", "A", "B", "B"};
    for (std::size_t i = 0; g && i < g->persons.size(); ++i) out.push_back({g->persons[i].get(), letters[i], i >= 4});
    return out;
}

std::vector<Worn> fourCouples(IqTest& t) {
    Game16* g = static_cast<PieceWordsTest&>(t).open<Game16>();
    std::vector<Worn> out;
    const char* letters[] = {"A", "a", "B", "b", "C", "c", "D", "d"};  // the husbands upper case, their wives lower
    for (std::size_t i = 0; g && i < g->passengers.size(); ++i) out.push_back({g->passengers[i], letters[i], false});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, AnswerLetters,
                         ::testing::Values(LetterCase{"ThreeCouples", couples}, LetterCase{"PoliceAndFamily", family},
                                           LetterCase{"FourCouples", fourCouples}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceWordsTest, AHusbandKeepsHisLetterThroughHisRage) {
    Game4* g = open<Game4>();
    ASSERT_NE(g, nullptr);
    Item4* husband = g->people[2].get();
    husband->attack(husband->getPosition());
    wait(0.5);  // the rage shows its other frame
    ASSERT_NE(husband->getCaption(), nullptr);
    EXPECT_EQ(husband->getCaption()->textFor(""), "B");
}

// A label the game hangs on a piece, with the rectangle it is drawn in.
struct Drawn {
    tw::Label* label = nullptr;
    tw::Rect rect;
};

Drawn labelOf(tw::Node* piece, int tag) {
    Drawn d;
    d.label = dynamic_cast<tw::Label*>(piece->getChildByTag(tag));
    if (d.label) d.rect = tw::drawnRect(d.label);
    return d;
}

TEST_F(PieceWordsTest, EachWalkersSecondsFitOneLineOnTheBibBelowTheFace) {
    Game3* g = open<Game3>();
    ASSERT_NE(g, nullptr);
    const int seconds[] = {1, 3, 6, 8, 12};
    for (int i = 0; i < 5; ++i) {
        Item3* w = g->walkers[static_cast<std::size_t>(i)].get();
        SCOPED_TRACE(w->getPictureName());
        const Drawn time = labelOf(w, Item3::kTimeTag);
        ASSERT_NE(time.label, nullptr);
        EXPECT_EQ(time.label->getString(), std::to_string(seconds[i]) + "s");
        EXPECT_GE(time.label->getFontSize(), kLeastLetters);
        const tw::Rect picture = tw::ownDrawnRect(w);
        EXPECT_TRUE(tw::inside(time.rect, picture, 0.5f));
        EXPECT_LE(time.rect.maxY(), picture.maxY() - picture.size.height * 0.35f);
        // Walkers stand side by side: a time wider than its walker would run onto the next one.
        for (const auto& other : g->walkers)
            if (other.get() != w) EXPECT_FALSE(tw::overlaps(time.rect, tw::ownDrawnRect(other.get()), 0));
    }
}

class MoneyWords : public PieceWordsTest, public ::testing::WithParamInterface<const char*> {};

// On the bank at the start, and with a man and a bag seated side by side in the boat.
TEST_P(MoneyWords, EveryValueStandsAboveItsPieceAndOnNoOther) {
    Game11* g = open<Game11>();
    ASSERT_NE(g, nullptr);
    if (std::string(GetParam()) == "boat") {
        tap(g->pieces[0].get());  // man 8
        wait(0.6);
        tap(g->pieces[1].get());  // bag 8
        wait(0.6);
    }
    for (const auto& p : g->pieces) {
        SCOPED_TRACE(p->getPictureName());
        const Drawn worth = labelOf(p.get(), Item11::kWorthTag);
        ASSERT_NE(worth.label, nullptr);
        EXPECT_EQ(worth.label->getString(), std::to_string(p->getValue()));
        EXPECT_GE(worth.label->getFontSize(), kLeastLetters);
        EXPECT_TRUE(tw::inside(worth.rect, kScreen, 0));
        const tw::Rect own = tw::ownDrawnRect(p.get());
        EXPECT_GE(worth.rect.minY(), own.maxY() - 0.5f) << "drawn over its own picture";
        for (const auto& other : g->pieces)
            if (other != p) EXPECT_FALSE(tw::overlaps(worth.rect, tw::ownDrawnRect(other.get()), 0)) << other->getPictureName();
    }
}

INSTANTIATE_TEST_SUITE_P(Places, MoneyWords, ::testing::Values("bank", "boat"));

}  // namespace
