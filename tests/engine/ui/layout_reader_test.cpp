/*
 * Checks that LayoutReader turns JSON into a working widget tree, or into one precise error and no
 * tree. Fixture layouts are loaded from disk and inspected through name and tag lookups, then
 * added to the scene and tapped to show that they respond. Broken and borderline layouts are built
 * as strings by small helpers and passed to createFromString. Results are read from three places:
 * the returned pointer, LayoutReader::getLastError and the log lines gathered by an ErrorCapture,
 * which must be created before the load it watches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace tw::ui {
namespace {

using testing::ErrorCapture;
using testing::EventLog;

class LayoutReaderSuite : public testing::UiTest {
protected:
    // The pictures named by the layouts are registered before a test loads one. Their sizes
    // matter: BT_Reset is later expected to measure 80 by 60, the size given here.
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {"ui/reset.png", "ui/reset_down.png", "ui/next.png", "ui/sound.png", "ui/sound_off.png"})
            addPicture(name, 80, 60);
        addPicture("ui/panel.png", 30, 30);
    }

    template <class T>
    static T* find(Widget* root, const char* name) {
        // Gives null both when the name is not found and when the widget has another type, so one
        // ASSERT_NE on the result checks the two together.
        return dynamic_cast<T*>(Helper::seekWidgetByName(root, name));
    }
};

TEST_F(LayoutReaderSuite, BuildsTheTreeAWidgetScreenLooksUp) {
    ErrorCapture errors;
    Widget* root = LayoutReader::createFromFile(TW_FIXTURES "/ui/game_ui.json");
    ASSERT_NE(root, nullptr) << LayoutReader::getLastError();
    EXPECT_TRUE(errors.lines.empty());
    // A successful load has to leave the last error empty, so callers can tell it from an earlier
    // failure.
    EXPECT_TRUE(LayoutReader::getLastError().empty());
    EXPECT_NE(dynamic_cast<Layout*>(root), nullptr);
    EXPECT_EQ(root->getContentSize(), Size(1280, 800));

    auto* reset = find<Button>(root, "BT_Reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->getTag(), 3);
    EXPECT_EQ(reset->getPosition(), Vec2(1200, 740));
    EXPECT_EQ(reset->getContentSize(), Size(80, 60));
    EXPECT_EQ(reset->getPressedPicture().name(), "ui/reset_down.png");
    EXPECT_TRUE(reset->isPressedActionEnabled());

    auto* next = find<Button>(root, "BT_Next");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(next->isTouchEnabled());
    EXPECT_EQ(next->getTitleText(), "Next");
    EXPECT_EQ(next->getTitleColor(), Color3B(0xff, 0xcc, 0x00));

    auto* sound = find<CheckBox>(root, "BT_Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isSelected());

    auto* effect = find<ImageView>(root, "IMG_Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getOpacity(), 0);
    EXPECT_TRUE(effect->isScale9Enabled());
    EXPECT_EQ(effect->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_EQ(effect->getContentSize(), Size(600, 300));

    auto* answer = find<TextBMFont>(root, "LbDapAn");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->getString(), "Đáp án");
    EXPECT_GT(answer->getContentSize().width, 0);

    auto* number = find<Text>(root, "TF_Number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "0");
    EXPECT_FLOAT_EQ(number->getFontSize(), 35);
    EXPECT_EQ(number->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(number->getTextHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(number->getAnchorPoint(), Vec2(0, 0.5f));

    auto* bar = find<Layout>(root, "bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), -1);
    EXPECT_TRUE(bar->isClippingEnabled());
    EXPECT_EQ(bar->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(bar->getBackGroundColorOpacity(), 128);
    // deco is a Sprite and not a Widget, so it is looked up as a direct child of bar instead of
    // through the widget search.
    auto* deco = dynamic_cast<Sprite*>(bar->getChildByName("deco"));
    ASSERT_NE(deco, nullptr);
    EXPECT_FLOAT_EQ(deco->getScaleY(), 0.25f);
    auto* door = find<ImageView>(root, "Img_Door_Close");  // under a plain node
    ASSERT_NE(door, nullptr);
    // The search by tag must reach the same object as the search by name, not just one of the same
    // type.
    EXPECT_EQ(Helper::seekWidgetByTag(root, 12), door);

    auto* levels = find<ListView>(root, "levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getDirection(), ListView::Direction::HORIZONTAL);
    EXPECT_TRUE(levels->isBounceEnabled());
    EXPECT_FLOAT_EQ(levels->getScrollBarWidth(), 5);
    EXPECT_FLOAT_EQ(levels->getItemsMargin(), 50);
    ASSERT_EQ(levels->getItems().size(), 3u);
    // Items keep the order of the layout and are indexed from zero, so the third and last of them
    // is item_2.
    EXPECT_EQ(levels->getItem(2)->getName(), "item_2");
    EXPECT_FALSE(levels->getItem(2)->isBright());

    // The loaded tree works as a screen.
    scene->addChild(root);
    EventLog log;
    reset->addTouchEventListener(log.callback());
    // Taps the button's position as read from the layout, so both its placement and its touch
    // handling have to work for the two events to arrive.
    tap({1200, 740});
    EXPECT_EQ(log.events, (std::vector<std::string>{"began", "ended"}));
}

// A picture that cannot be found is not a fatal error: the problem is logged, the picture stays
// empty and the tree is still returned. A malformed layout, by contrast, gives null.
TEST_F(LayoutReaderSuite, MissingPictureIsLoggedButTheWidgetIsBuilt) {
    ErrorCapture errors;
    Widget* root = LayoutReader::createFromFile(TW_FIXTURES "/ui/missing_picture.json");
    ASSERT_NE(root, nullptr) << LayoutReader::getLastError();
    bool named = false;
    // One single line has to hold all three parts: the layout's name, the path of the faulty key
    // inside it and the picture's name. Parts spread over several lines do not count.
    for (const auto& line : errors.lines)
        named = named || (line.find("missing_picture.json") != std::string::npos &&
                          line.find("/root/children/0/normal") != std::string::npos &&
                          line.find("ui/gone.png") != std::string::npos);
    EXPECT_TRUE(named);
    auto* go = dynamic_cast<Button*>(Helper::seekWidgetByName(root, "BT_Go"));
    ASSERT_NE(go, nullptr);
    // Only the picture that failed is left empty; the pressed one, set by another key of the same
    // button, is kept.
    EXPECT_TRUE(go->getNormalPicture().empty());
    EXPECT_EQ(go->getPressedPicture().name(), "ui/reset.png");
    scene->addChild(root);
    EventLog log;
    go->addTouchEventListener(log.callback());
    tap({200, 200});
    EXPECT_EQ(log.events, (std::vector<std::string>{"began", "ended"}));
}

// Wraps one innermost Layout in the given number of others, so the tree is levels + 1 deep:
// nested(2) is a Layout in a Layout in a Layout. The second loop closes each array and object the
// first one opened.
std::string nested(int levels) {
    std::string s = R"({"version":1,"root":)";
    for (int i = 0; i < levels; ++i) s += R"({"type":"Layout","children":[)";
    s += R"({"type":"Layout"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "}";
}

// Makes a root with n plain nodes, so n + 1 objects in all. The comma goes before each node but
// the first, which keeps the JSON valid; n = 0 gives an empty array.
std::string manyChildren(int n) {
    std::string s = R"({"version":1,"root":{"type":"Layout","children":[)";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"type":"Node"})";
    return s + "]}}";
}

// Takes the members of the root object without their braces, which are added here. This lets a
// case show only the keys it is about.
std::string root(const std::string& widgetBody) { return R"({"version":1,"root":{)" + widgetBody + "}}"; }

// Each case breaks one rule, and the error has to say where and why. Places are written as
// slash-separated paths with indexes from zero, so a bad second child gives
// /root/children/1/position, and a size of [10,-1] is blamed on /root/size/1.
TEST_F(LayoutReaderSuite, BrokenInputGivesOneClearErrorAndNoTree) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // the part of the error after the file name
    };
    // Several limits are tested from outside. nested(kMaxDepth + 5) is kMaxDepth + 6 widgets deep,
    // and the text of 5000 bytes is over its maximum of 4096. The hundred thousand brackets hold
    // no widget at all, so they have to be stopped by a limit on JSON nesting itself, before deep
    // recursion can exhaust the stack.
    const std::vector<Case> cases = {
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"version":1,"root":{"type":"Layout")", "not valid JSON"},
        {"garbage", "\x01\xff{", "not valid JSON"},
        {"top level not an object", "[1,2]", "expected an object"},
        {"unknown top-level key", R"({"version":1,"root":{"type":"Layout"},"extra":1})", "/extra: unknown key"},
        {"no version", R"({"root":{"type":"Layout"}})", "missing \"version\""},
        {"wrong version", R"({"version":2,"root":{"type":"Layout"}})", "/version: expected 1"},
        {"no root", R"({"version":1})", "missing \"root\""},
        {"root not an object", R"({"version":1,"root":[]})", "/root: expected a widget object"},
        {"missing type", root(R"("name":"x")"), "/root: missing \"type\""},
        {"type not a string", root(R"("type":7)"), "/root/type: expected a string"},
        {"unknown type", root(R"("type":"Slider")"), "/root/type: unknown widget type \"Slider\""},
        {"misspelt key", root(R"("type":"Layout","postion":[1,2])"), "/root/postion: unknown key for a Layout"},
        {"key of another type", root(R"("type":"Layout","normal":"a.png")"), "/root/normal: unknown key for a Layout"},
        {"position as text", root(R"("type":"Layout","position":"10,20")"), "/root/position: expected [x, y]"},
        {"position of three", root(R"("type":"Layout","position":[1,2,3])"), "/root/position: expected [x, y]"},
        {"position with a string", root(R"("type":"Layout","position":[1,"2"])"), "/root/position: expected [x, y]"},
        {"child position", root(R"("type":"Layout","children":[{"type":"Node"},{"type":"Node","position":{}}])"),
         "/root/children/1/position: expected [x, y]"},
        {"absurd size", root(R"("type":"Layout","size":[1e9,10])"), "/root/size/0: a number out of range"},
        {"negative size", root(R"("type":"Layout","size":[10,-1])"), "/root/size/1: a number out of range"},
        {"absurd coordinate", root(R"("type":"Layout","position":[1e300,0])"), "/root/position/0: a number out of range"},
        {"opacity too big", root(R"("type":"Layout","opacity":300)"), "/root/opacity: expected an opacity"},
        {"fractional tag", root(R"("type":"Layout","tag":1.5)"), "/root/tag: expected a tag"},
        {"huge tag", root(R"("type":"Layout","tag":100000000000000000000)"), "/root/tag: expected a tag"},
        {"bool as text", root(R"("type":"Layout","visible":"yes")"), "/root/visible: expected true or false"},
        {"short colour", root(R"("type":"Layout","color":"#12345")"), "/root/color: expected a colour"},
        {"bad colour digit", root(R"("type":"Layout","color":"#gg0000")"), "/root/color: expected a colour"},
        {"scale as text", root(R"("type":"Layout","scale":"2")"), "/root/scale: expected a number or [sx, sy]"},
        {"children not a list", root(R"("type":"Layout","children":{})"), "/root/children: expected an array"},
        {"child not an object", root(R"("type":"Layout","children":[3])"), "/root/children/0: expected a widget object"},
        {"sprite as root", root(R"("type":"Sprite")"), "/root/type: the root must be a widget"},
        {"sprite with widget key", root(R"("type":"Layout","children":[{"type":"Sprite","touchEnabled":true}])"),
         "/root/children/0/touchEnabled: unknown key for a Sprite"},
        {"list of plain nodes", root(R"("type":"ListView","children":[{"type":"Node"}])"),
         "/root/children/0/type: a ListView holds only widgets"},
        {"list direction", root(R"("type":"ListView","direction":"diagonal")"), "/root/direction: expected \"horizontal\" or \"vertical\""},
        {"text alignment", root(R"("type":"Text","hAlign":"middle")"), "/root/hAlign: expected \"left\" or \"center\" or \"right\""},
        {"zero font size", root(R"("type":"Text","fontSize":0)"), "/root/fontSize: a font size out of range"},
        {"picture not a string", root(R"("type":"Button","normal":5)"), "/root/normal: expected a string"},
        {"cap insets of two", root(R"("type":"ImageView","capInsets":[1,2])"), "/root/capInsets: expected [x, y, width, height]"},
        {"text too long", root(R"("type":"Text","text":")" + std::string(5000, 'a') + "\""), "/root/text: string longer than 4096 bytes"},
        {"widgets nested too deep", nested(LayoutReader::kMaxDepth + 5), "widgets nested deeper than 64"},
        {"brackets nested too deep", std::string(100000, '['), "nested deeper than"},
        {"too many widgets", manyChildren(LayoutReader::kMaxWidgets + 1), "more than 10000 widgets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        Widget* w = LayoutReader::createFromString(c.text, "broken.json");
        EXPECT_EQ(w, nullptr);
        // This is a reference to the reader's stored error, not a copy, so it has to be used
        // before the next load changes it.
        const std::string& err = LayoutReader::getLastError();
        // rfind with position 0 can match only at the very start, which makes this a test that the
        // error begins with the layout's name.
        EXPECT_EQ(err.rfind("layout \"broken.json\": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        // Exactly one line may be logged per failure, with the same words as the last error. It is
        // an ASSERT because the next line reads element 0, which does not exist in an empty list.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines[0], err);
        // Frees what the failed load left in the release pool, so objects do not pile up from case
        // to case.
        ReleasePool::instance().drain();
    }
}

// Together with the broken cases this pins down both sides of the limits. A stricter comparison,
// such as >= in place of >, would fail here.
TEST_F(LayoutReaderSuite, LimitsAreInclusive) {
    // Just inside every limit still loads.
    EXPECT_NE(LayoutReader::createFromString(nested(LayoutReader::kMaxDepth - 1), "deep.json"), nullptr)
        << LayoutReader::getLastError();
    // With the root added, the kMaxWidgets - 1 children make exactly kMaxWidgets widgets. In the
    // same way nested(kMaxDepth - 1) above is exactly kMaxDepth deep.
    EXPECT_NE(LayoutReader::createFromString(manyChildren(LayoutReader::kMaxWidgets - 1), "wide.json"), nullptr)
        << LayoutReader::getLastError();
    // Zero is a valid size although -1 is refused, while a font size of zero is an error.
    EXPECT_NE(LayoutReader::createFromString(root(R"("type":"Layout","size":[16384,0],"opacity":255)"), "edge.json"), nullptr)
        << LayoutReader::getLastError();
}

TEST_F(LayoutReaderSuite, MissingFileIsAnErrorNamingIt) {
    ErrorCapture errors;
    EXPECT_EQ(LayoutReader::createFromFile("nowhere/none.json"), nullptr);
    // The error has to carry the path as it was asked for, so that the log shows which layout
    // could not be opened.
    EXPECT_NE(LayoutReader::getLastError().find("layout \"nowhere/none.json\""), std::string::npos);
    EXPECT_FALSE(errors.lines.empty());
}

// Every layout the game ships must load, so a broken one fails here rather than on a screen.
TEST_F(LayoutReaderSuite, EveryShippedLayoutLoads) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error_code, is_directory returns false for a folder that does not exist instead of
    // throwing, so a checkout without assets skips the test rather than failing it.
    if (!fs::is_directory(TW_SOURCE_ASSETS, ec)) GTEST_SKIP() << "no assets folder";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TW_SOURCE_ASSETS, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The picture manifest (pictures.json and its part files under pictures/) is not a layout.
        const fs::path rel = fs::relative(entry.path(), TW_SOURCE_ASSETS, ec);
        // Compares only the first component of the relative path: pictures/a.json is passed over,
        // but ui/pictures/a.json would still be loaded as a layout.
        if (rel == "pictures.json" || *rel.begin() == "pictures") continue;
        Widget* w = LayoutReader::createFromFile(entry.path().string());
        // EXPECT and not ASSERT, so one run goes on to report each layout that does not load.
        EXPECT_NE(w, nullptr) << LayoutReader::getLastError();
        // The trees are not added to a scene, so draining after each one keeps memory from growing
        // with the number of layouts.
        ReleasePool::instance().drain();
        ++checked;
    }
    // Finding no layouts is reported as a skip, because a pass would suggest that something had
    // been checked.
    if (checked == 0) GTEST_SKIP() << "no layouts shipped yet";
}

}  // namespace
}  // namespace tw::ui
