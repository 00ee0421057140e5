// Texts fitted to their boxes (wrap at blanks, then shrink down to a floor) and the words a scene
// draws, measured as a player sees them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/platform/SdlRendererArt.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextFit.h"
#include "engine/ui/DrawnWords.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace tw {
namespace {

// Adds nothing to its base, which supplies the `scene` that the last test fills.
class TextFitSuite : public ui::testing::UiTest {};

// Resolved during static initialisation, so it cannot rely on anything a fixture sets up. The fit
// requests and the helpers below share it, which keeps measured widths comparable with fitted
// ones.
const std::string kFont = FontCache::getInstance()->resolve("bold", FontKind::System);

// Measured at the size the fit chose, not the size requested. A result without lines gives 0.
float widest(const FittedText& f) {
    float w = 0;
    for (const auto& l : f.lines) w = std::max(w, FontCache::getInstance()->lineWidth(l, kFont, f.size));
    return w;
}

float tall(const FittedText& f) {
    return FontCache::getInstance()->lineHeight(kFont, f.size) * static_cast<float>(f.lines.size());
}

// The words of the text in order, whatever the breaks.
std::string words(const std::vector<std::string>& lines) {
    // A break counts as a blank whether it lies between two entries or is a newline inside one, so
    // {"one\ntwo"} and {"one", "two"} both become "one two".
    std::string out;
    for (const auto& l : lines) {
        for (char c : l) out += c == '\n' ? ' ' : c;
        out += ' ';
    }
    // Blanks left at a break would otherwise double up: "a " and "b" join as "a  b " and come out
    // as "a b". Leading blanks are dropped because nothing precedes them.
    std::string squeezed;
    for (char c : out)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    return squeezed;
}

TEST_F(TextFitSuite, WrapsAtBlanksThenShrinksNeverBelowTheFloor) {
    const std::string card = "Tap a jug to put it on a slot: the top one pours, the bottom one takes.";
    struct Case {
        const char* what;
        std::string text;
        float largest, floor;
        Size box;
        bool belowFloor;
        // What must come out.
        bool fits;
        // Both ends are inclusive. Equal ends pin the size, while a range leaves room for the
        // font's metrics: 22 to 59 for a text given at 60 demands some shrinking but never past
        // the floor.
        float minSize, maxSize;
        std::size_t minLines;
    };
    const std::vector<Case> cases = {
        {"fits as given: size and lines kept", "Go", 30, 18, {200, 60}, false, true, 30, 30, 1},
        {"too wide for one line: wrapped, not shrunk", card, 30, 22, {500, 400}, false, true, 30, 30, 2},
        {"too tall once wrapped: shrunk until it fits", card, 60, 22, {500, 140}, false, true, 22, 59, 2},
        {"a word wider than the box shrinks rather than being cut", "Supercalifragilistic", 40, 10, {200, 100},
         false, true, 10, 39, 1},
        {"no fit at the floor: drawn at the floor, spilling", card, 40, 22, {200, 40}, false, false, 22, 22, 2},
        {"no fit at the floor, a picture: below the floor rather than cut", card, 40, 22, {200, 60}, true, true, 1,
         21, 2},
        {"the floor never makes a text larger than it was given", card, 14, 22, {80, 20}, false, false, 14, 14, 2},
        {"authored breaks are kept", "one\ntwo", 30, 18, {400, 200}, false, true, 30, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitRequest r;
        r.text = c.text;
        r.font = kFont;
        r.largest = c.largest;
        r.floor = c.floor;
        r.box = c.box;
        r.belowFloor = c.belowFloor;
        const FittedText f = fitText(r);
        EXPECT_EQ(f.fits, c.fits);
        EXPECT_GE(f.size, c.minSize);
        EXPECT_LE(f.size, c.maxSize);
        EXPECT_GE(f.lines.size(), c.minLines);
        // The input goes through the same squeezing as the output, so only a lost, added or
        // reordered word can make the two differ.
        EXPECT_EQ(words(f.lines), words({c.text})) << "nothing lost, nothing added";
        if (f.fits) {
            EXPECT_LE(widest(f), c.box.width);
            EXPECT_LE(tall(f), c.box.height);
            // As large as fits: a point more would not.
            if (f.size < c.largest) {
                // Setting largest and floor to the same value leaves one size to try. If 40 was
                // chosen out of 60, this asks for 41 alone, and that must not fit.
                FitRequest bigger = r;
                bigger.largest = f.size + 1;
                bigger.floor = f.size + 1;
                // The picture row arrives with this on; left on, the probe could shrink below its
                // floor again and report a fit.
                bigger.belowFloor = false;
                EXPECT_FALSE(fitText(bigger).fits);
            }
        }
    }
}

TEST_F(TextFitSuite, AuthoredLinesOnlyAndBalancedLines) {
    FitRequest r;
    r.text = "Measure exactly 4 litres into a jug on a slot.";
    r.font = kFont;
    r.largest = 40;
    r.box = {600, 200};
    // Without wrapping, shrinking is the only way to meet the width. The floor stays at the
    // request's default, so the checks ask for a size under 40 and not for an exact one.
    r.wrap = false;
    const FittedText one = fitText(r);
    ASSERT_EQ(one.lines.size(), 1u) << "no breaks added";
    EXPECT_LT(one.size, 40);
    EXPECT_LE(widest(one), r.box.width);

    // At a size where the longest line that fits leaves one word for the next.
    r.wrap = true;
    // One possible size for both fits, so any difference between them comes from where the lines
    // break.
    r.largest = r.floor = 30;
    // One unit wider than the line up to "on a", so that line fits with a little slack and "slot."
    // falls to the next.
    r.box.width = FontCache::getInstance()->lineWidth("Measure exactly 4 litres into a jug on a", kFont, 30) + 1;
    const FittedText greedy = fitText(r);
    ASSERT_EQ(greedy.lines.back(), "slot.");
    r.balance = true;
    const FittedText even = fitText(r);
    // Balancing may move words between lines but must not cost an extra one. The check for two
    // lines after it keeps the comparison of last lines meaningful.
    ASSERT_EQ(even.lines.size(), greedy.lines.size());
    ASSERT_GE(even.lines.size(), 2u);
    EXPECT_EQ(even.size, greedy.size);
    // The last line is not a short end under long ones.
    FontCache* fonts = FontCache::getInstance();
    EXPECT_GT(fonts->lineWidth(even.lines.back(), kFont, even.size),
              fonts->lineWidth(greedy.lines.back(), kFont, greedy.size));
    EXPECT_LE(widest(even), r.box.width);
}

TEST_F(TextFitSuite, ALabelShrinksInItsBoxToItsFloor) {
    const std::string help = "Press Go to pour; you have 10 pours. The top jug pours, the bottom one takes.";
    Label* label = Label::createWithSystemFont(help, "Arial", 40, Size(400, 120));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 40) << "the size asked for stays";
    EXPECT_LT(label->getDrawnFontSize(), 40);
    EXPECT_GE(label->getDrawnFontSize(), kWordFloor);
    EXPECT_LE(label->getLineHeight() * static_cast<float>(label->getLines().size()), 120);

    // A floor of its own holds it higher, even where it then spills out of the box.
    label->setDimensions(400, 60);
    label->setLetterFloor(kReadingFloor);
    // Exact, not a lower bound: the text does not fit a height of 60 at this floor, so the size
    // stops right on it.
    EXPECT_FLOAT_EQ(label->getDrawnFontSize(), kReadingFloor);
    EXPECT_FLOAT_EQ(label->getLetterFloor(), kReadingFloor);

    // With no box there is nothing to fit.
    label->setDimensions(0, 0);
    // The size returns to the 40 asked for, so earlier shrinking leaves no trace. The text has no
    // authored break, hence the single line.
    EXPECT_FLOAT_EQ(label->getDrawnFontSize(), 40);
    EXPECT_EQ(label->getLines().size(), 1u);
}

TEST_F(TextFitSuite, ManifestPicturesFitToTheirShapeAndFloor) {
    PlaceholderLook card;
    card.shape = PlaceholderLook::Shape::RoundRect;
    card.letterFloor = kReadingFloor;
    const std::string help = "Measure exactly 4 litres into a jug on a slot.\nTap a jug to put it on a slot: the top "
                             "one pours, the bottom one takes.\nPress Go to pour; you have 10 pours.";
    const FittedText f = fitPlaceholderText(card, {760, 190}, help);
    EXPECT_TRUE(f.fits);
    EXPECT_GE(f.size, kReadingFloor) << "a help card wraps rather than shrinking to a few points";
    // Two authored breaks already make three lines, so a fourth proves that wrapping took place.
    EXPECT_GT(f.lines.size(), 3u);
    // A one-word button keeps its line.
    PlaceholderLook button;
    // The look is left at its defaults, so the word floor is the one expected here, not the
    // reading floor set on the card.
    const FittedText go = fitPlaceholderText(button, {120, 60}, "Go");
    EXPECT_EQ(go.lines, std::vector<std::string>{"Go"});
    EXPECT_GE(go.size, kWordFloor);
}

// A scene holding each way words are drawn, judged by drawnWords.
TEST_F(TextFitSuite, DrawnWordsMeasureWhatThePlayerSees) {
    Node* half = Node::create();
    half->setScale(0.5f);
    half->setPosition(300, 300);
    scene->addChild(half);
    Label* small = Label::createWithSystemFont("fine print", "Arial", 24);
    small->setName("small");
    half->addChild(small);

    Texture* bag = Texture::createEmpty("fixture/bag.png", 60, 80);
    auto caption = std::make_shared<PictureCaption>();
    caption->texts[""] = "Bag 8";
    caption->size = 20;
    bag->setCaption(caption);
    Sprite* bagSprite = Sprite::createWithTexture(bag);
    bagSprite->setName("bag");
    bagSprite->setScale(1.5f);
    bagSprite->setPosition(600, 300);
    scene->addChild(bagSprite);

    Texture* help = Texture::createEmpty("fixture/help.png", 760, 190);
    PlaceholderLook look;
    look.labels[""] = "Carry the goat over first, then come back alone.";
    look.letterFloor = kReadingFloor;
    help->setPlaceholder(look);
    // Registered under its name before the view is created, because the view is given only that
    // name.
    TextureCache::getInstance()->addTexture("fixture/help.png", help);
    ui::ImageView* card = ui::ImageView::create("fixture/help.png");
    card->setName("card");
    card->setPosition(640, 600);
    scene->addChild(card);

    // This label and the two after it are each undrawn for a different reason: invisible, off the
    // left edge, fully transparent. At 8 points each would also undercut the 12 expected as the
    // smallest if it were counted.
    Label* hidden = Label::createWithSystemFont("hidden", "Arial", 8);
    hidden->setVisible(false);
    scene->addChild(hidden);
    Label* away = Label::createWithSystemFont("parked", "Arial", 8);
    away->setPosition(-500, 300);
    scene->addChild(away);
    Label* faded = Label::createWithSystemFont("faded", "Arial", 8);
    faded->setOpacity(0);
    faded->setPosition(100, 100);
    scene->addChild(faded);
    Director::getInstance()->runFrames(1);

    // The indexes below rely on the order in which the nodes joined the scene: the scaled label,
    // the captioned sprite, the card.
    const std::vector<DrawnWords> all = drawnWords(scene);
    ASSERT_EQ(all.size(), 3u) << "hidden, transparent and off-screen words are not drawn";
    EXPECT_EQ(all[0].words, "fine print");
    EXPECT_FLOAT_EQ(all[0].size, 12) << "24 points under a scale of a half";
    EXPECT_FLOAT_EQ(all[0].floor, kWordFloor);
    EXPECT_EQ(all[1].source, DrawnWords::Source::Caption);
    // The caption's 20 points under the sprite's scale of 1.5.
    EXPECT_FLOAT_EQ(all[1].size, 30);
    EXPECT_EQ(all[1].picture, "fixture/bag.png");
    EXPECT_EQ(all[2].source, DrawnWords::Source::Picture);
    EXPECT_EQ(all[2].node, card);
    EXPECT_FLOAT_EQ(all[2].floor, kReadingFloor);
    EXPECT_FLOAT_EQ(all[2].size, fitPlaceholderText(look, {760, 190}, look.labels[""]).size);
    // The result points into the vector passed in, so `all` has to outlive it.
    EXPECT_EQ(smallestWords(all), &all[0]);

    // A picture stretched to twice its height draws its words twice as large.
    card->setScale(1, 2);
    // Only the height is scaled, so the measured size follows the vertical scale. The walk can
    // start at any node, here the card itself, and sees the new scale without another frame.
    EXPECT_FLOAT_EQ(drawnWords(card).at(0).size, 2 * all[2].size);
    // Hidden words stay uncounted even when the walk starts at the hidden node.
    EXPECT_TRUE(drawnWords(hidden).empty());
    EXPECT_EQ(smallestWords({}), nullptr);
}

}  // namespace
}  // namespace tw
