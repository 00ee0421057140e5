/*
 * Checks how text is measured, wrapped and drawn. FontCache resolves a requested font name to a
 * face file and measures lines with it; the tests hold label sizes and line breaks against those
 * measurements. Sizes are read straight after a setter, with no frame run in between, so a label
 * has to be up to date by the time it is asked. Only the drawing test runs the scene, through a
 * renderer that records what it is given. The expected faces are DejaVu files at fixed system
 * paths, so results depend on those being installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace tw {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Adds nothing to UiTest, which supplies the scene used below; it gives these tests a suite name
// of their own.
class LabelSuite : public ui::testing::UiTest {};

TEST_F(LabelSuite, ContentSizeIsMeasuredAndGrowsWithTheText) {
    Label* label = Label::createWithTTF("1", "fonts/hlcomic1.ttf", 35);
    ASSERT_NE(label, nullptr);
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    label->setString("1234567890");
    Size ten = label->getContentSize();
    // Digits need not be equally wide in a face, so the bound is five times the width of "1"
    // rather than ten.
    EXPECT_GT(ten.width, one.width * 5);
    // Height follows the number of lines, not the characters in them.
    EXPECT_FLOAT_EQ(ten.height, one.height);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelSuite, WidthsComeFromTheRealFace) {
    // A proportional face: an estimate from the character count would make these equal.
    FontCache* fonts = FontCache::getInstance();
    EXPECT_LT(fonts->lineWidth("iiii", kDejaVu, 40), fonts->lineWidth("WWWW", kDejaVu, 40));
    // Vietnamese letters with their marks are measured as single glyphs, like plain letters.
    float plain = fonts->lineWidth("Dap an", kDejaVu, 40);
    float marked = fonts->lineWidth("Đáp án", kDejaVu, 40);
    // "Đáp án" is 6 letters but 9 bytes in UTF-8. Measuring each byte as a glyph would push the
    // width well away from that of "Dap an", while marks alone stay within a fifth of it.
    EXPECT_GT(marked, plain * 0.8f);
    EXPECT_LT(marked, plain * 1.2f);
}

TEST_F(LabelSuite, GameFontNamesResolveToARealFace) {
    struct Case {
        std::string name;
        FontKind kind;
        std::string expected;
    };
    // A name with no face behind it still has to give a usable file. "Bold" in a system name
    // selects the bold face, and the bitmap font name here resolves to bold too.
    const std::vector<Case> cases = {
        {"fonts/bule112.fnt", FontKind::Bitmap, kDejaVuBold},
        {"fonts/no-such-face.ttf", FontKind::TrueType, kDejaVu},
        {"tetris/fonts/no-such-face.ttf", FontKind::TrueType, kDejaVu},
        {"Arial", FontKind::System, kDejaVu},
        {"Helvetica-Bold", FontKind::System, kDejaVuBold},
        {"", FontKind::System, kDejaVu},
        // A face that exists is used as it is.
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", FontKind::TrueType,
         "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FontCache::getInstance()->resolve(c.name, c.kind), c.expected) << c.name;
}

TEST_F(LabelSuite, WrapsToTheGivenWidth) {
    struct Case {
        std::string text;
        float width;
        std::size_t minLines;
    };
    // A width of 0 means no wrapping, so only "\n" breaks the line. The counts are lower bounds,
    // since the exact number depends on the face's glyph widths.
    const std::vector<Case> cases = {
        {"short", 0, 1},
        {"one two three four five six seven eight", 120, 3},
        {"Supercalifragilisticexpialidocious", 60, 3},  // one word longer than a line: cut inside it
        {"first\nsecond", 0, 2},
        {"Con thuyền chở người qua sông", 150, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithSystemFont(c.text, "Arial", 24, Size(c.width, 0));
        EXPECT_GE(label->getLines().size(), c.minLines);
        float lineHeight = label->getLineHeight();
        // The height is a whole number of line heights, so three lines make the label three times
        // as tall as one.
        EXPECT_FLOAT_EQ(label->getContentSize().height, lineHeight * float(label->getLines().size()));
        if (c.width > 0) {
            // With a width set, the box keeps that width even when every line is shorter.
            EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
            for (const auto& line : label->getLines())
                EXPECT_LE(FontCache::getInstance()->lineWidth(line, label->getFontFile(), label->getDrawnFontSize()), c.width)
                    << line;
        }
        // Nothing is lost but the spaces at the breaks.
        std::string joined, original;
        for (const auto& line : label->getLines()) joined += line;
        // Working byte by byte is fine for the Vietnamese text: a space or newline byte never
        // occurs inside a multi-byte UTF-8 character. Since the lines are joined again first, a
        // word cut in the middle must come back whole.
        for (char ch : c.text)
            if (ch != ' ' && ch != '\n') original += ch;
        std::string joinedNoSpace;
        for (char ch : joined)
            if (ch != ' ') joinedNoSpace += ch;
        EXPECT_EQ(joinedNoSpace, original);
    }
}

TEST_F(LabelSuite, AbsurdSizesStayFinite) {
    // NaN fails every ordinary comparison, so a plain range check can let it through; it is tried
    // next to negative, zero, huge and infinite sizes.
    for (float size : {std::numeric_limits<float>::quiet_NaN(), -3.f, 0.f, 1e9f, std::numeric_limits<float>::infinity()}) {
        Label* label = Label::createWithTTF("abc", "x.ttf", size);
        Size s = label->getContentSize();
        EXPECT_TRUE(std::isfinite(s.width) && std::isfinite(s.height)) << size;
        // Being finite is not enough: even size 0 or -3 must leave text with some width.
        EXPECT_GT(s.width, 0) << size;
        // Bad dimensions set after creation must not reach the content size either.
        label->setDimensions(std::numeric_limits<float>::quiet_NaN(), -5);
        EXPECT_TRUE(std::isfinite(label->getContentSize().width)) << size;
    }
}

TEST_F(LabelSuite, DrawsItsTextInItsBoxAndColour) {
    Label* label = Label::createWithBMFont("fonts/bule112.fnt", "33");
    label->setColor(Color3B(0, 0, 0));
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setOpacity(128);
    label->setPosition(100, 100);
    scene->addChild(label);
    ui::testing::RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    // An assertion, because the lines below index drawn[0].
    ASSERT_EQ(r.drawn.size(), 1u);
    EXPECT_EQ(r.drawn[0].what, "text");
    EXPECT_EQ(r.drawn[0].text, "33");
    EXPECT_EQ(r.drawn[0].name, kDejaVuBold);
    // The quad is in the label's own space: it starts at 0, 0 although the label was placed at
    // 100, 100.
    EXPECT_EQ(r.drawn[0].quad, Rect({0, 0}, label->getContentSize()));
    // The node colour multiplies the text colour, so white text under black is drawn black: 255 *
    // 0 / 255 = 0. Opacity 128 on opaque text gives alpha 128.
    EXPECT_EQ(r.drawn[0].color, Color4B(0, 0, 0, 128));
}

TEST_F(LabelSuite, TextWidgetTakesItsLabelsSize) {
    ui::Text* text = ui::Text::create("0", "fonts/Marker Felt.ttf", 40);
    Size small = text->getContentSize();
    EXPECT_GT(small.width, 0);
    text->setString("12345");
    EXPECT_GT(text->getContentSize().width, small.width);
    text->setFontSize(80);
    EXPECT_GT(text->getContentSize().height, small.height);
    // A fixed text area replaces the measured size, whatever the string and font size would need.
    text->setTextAreaSize({300, 120});
    EXPECT_EQ(text->getContentSize(), Size(300, 120));

    ui::TextBMFont* bm = ui::TextBMFont::create("10", "fonts/bule112.fnt");
    Size two = bm->getContentSize();
    bm->setString("100");
    EXPECT_GT(bm->getContentSize().width, two.width);
    EXPECT_EQ(bm->getString(), "100");
}

}  // namespace
}  // namespace tw
