// The layout rules on small scenes built to break them one at a time, so a broken layout is seen
// to fail the check (and a clean one to pass it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextFit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "layout/LayoutCheck.h"

using namespace tw;

namespace {

// The name decides how the check sees the button: one in isBarName(), such as BT_Back, is
// collected as a Bar, any other as a Touchable, without touch having to be enabled on it. `at` is
// the button's centre in its parent's coordinates.
ui::Button* button(Node* parent, const std::string& name, Vec2 at, Size size) {
    ui::Button* b = ui::Button::create();
    b->setName(name);
    b->setContentSize(size);
    b->setPosition(at);
    parent->addChild(b);
    return b;
}

// Left at width 0 the label stays on a single line however long it gets; a positive width wraps
// it. Without a name its handle is its own words in quotes, which is what the expected faults
// match. The parent matters: a label added to a button is its descendant, and onPurpose() lets
// that overlap pass.
Label* text(Node* parent, const std::string& s, Vec2 at, float width = 0) {
    Label* l = Label::createWithSystemFont(s, "Arial", 30);
    if (width > 0) l->setMaxLineWidth(width);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

// Gives the view no role by itself. It becomes a Result through a name such as IMG_GameWin, or a
// Panel once the case also pushes it into `o.panels`.
ui::ImageView* panel(Node* parent, const std::string& name, Vec2 at, Size size) {
    ui::ImageView* v = ui::ImageView::create();
    v->setName(name);
    v->setContentSize(size);
    v->setPosition(at);
    parent->addChild(v);
    return v;
}

// A picture of `size` that carries `words` (its caption) at its centre, 30 points high.
Sprite* captioned(Node* parent, const std::string& name, Vec2 at, Size size, const std::string& words) {
    Texture* t = Texture::createEmpty("fixture/" + name + ".png", static_cast<int>(size.width),
                                      static_cast<int>(size.height));
    auto caption = std::make_shared<PictureCaption>();
    caption->texts[""] = words;
    caption->size = 30;
    t->setCaption(caption);
    Sprite* s = Sprite::createWithTexture(t);
    s->setName(name);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

// The plate a counter's number is drawn on.
Sprite* clockPlate(Node* parent, Vec2 at) {
    // collect() knows the plate by its picture, not by a node name, so the file must still be
    // called bgtime; onPlate() asks for the same name before it excuses a number lying on it.
    Sprite* s = Sprite::createWithTexture(Texture::createEmpty("gameLayer/bgtime.png", 120, 110));
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

// A picture drawn from the manifest whose words are painted into it, with the floor its kind gives.
Sprite* wordsPicture(Node* parent, const std::string& name, Vec2 at, Size size, const std::string& words,
                     float floor) {
    // The sprite gets no name: wordsHandle() reports painted words by the file name, so "jug_tag"
    // here becomes "picture:jug_tag".
    Texture* t = Texture::createEmpty("fixture/" + name + ".png", static_cast<int>(size.width),
                                      static_cast<int>(size.height));
    PlaceholderLook look;
    look.labels[""] = words;
    look.letterFloor = floor;
    t->setPlaceholder(look);
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

// A board of `size` the screen hit-tests by its squares.
Sprite* board(Node* parent, layoutcheck::Options& o, Vec2 at, Size size) {
    Sprite* s = Sprite::createWithTexture(Texture::createEmpty("fixture/board.png", static_cast<int>(size.width),
                                                               static_cast<int>(size.height)));
    s->setPosition(at);
    parent->addChild(s);
    // Without this entry the sprite would have no role and no rule would look at it. Its handle,
    // "board:board", comes from the picture's file name.
    o.boards.push_back(s);
    return s;
}

// One scene and its verdict. `build` fills an empty layer and sets whichever options the rule
// needs. It must break one rule once at most, since the test accepts no second fault.
struct Case {
    const char* name;
    std::function<void(Layer*, layoutcheck::Options&)> build;
    const char* fault;  // a part of the one fault line expected; "" for a clean screen
};

const Case kCases[] = {
    {"clean", [](Layer* l, layoutcheck::Options&) {
         button(l, "BT_Back", {100, 740}, {120, 50});
         // {80, 30} is in the button's own coordinates: the middle of its 160 x 60.
         text(button(l, "BT_Go", {640, 60}, {160, 60}), "Go", {80, 30});
         text(l, "a short clue", {640, 400});
     }, ""},
    {"long_text_off_the_edge", [](Layer* l, layoutcheck::Options&) {
         text(l, "an answer much too long for one line of the screen, so it runs past both of its edges and "
                 "goes on further still, well beyond the edges",
              {640, 400});
     }, "runs off the screen"},
    {"wrapped_text_fits", [](Layer* l, layoutcheck::Options&) {
         text(l, "an answer much too long for one line of the screen, so it wraps to the width it is given", {640, 400},
              1000);
     }, ""},
    {"text_over_text", [](Layer* l, layoutcheck::Options&) {
         text(l, "10", {600, 300});
         text(l, "11", {620, 300});
     }, "text:'10'"},
    {"text_over_the_result", [](Layer* l, layoutcheck::Options&) {
         // Order of the calls is the point here: the text is added after the picture, so it is
         // drawn later and pairMatters() sees text.order > result.order. The case
         // result_over_the_board_text adds the same kinds of node the other way round and must
         // pass.
         panel(l, "IMG_GameWin", {640, 540}, {560, 110});
         text(l, "the answer", {640, 540});
     }, "result:IMG_GameWin"},
    {"result_over_the_board_text", [](Layer* l, layoutcheck::Options&) {
         text(l, "a number of the finished board", {640, 540});
         panel(l, "IMG_GameWin", {640, 540}, {560, 110});
     }, ""},
    {"result_over_the_mark_that_shows_the_answer", [](Layer* l, layoutcheck::Options& o) {
         // A bare sprite has no role until it is pushed into `o.clues`. It covers
         // (335,343)-(445,387), wholly within the effect's (260,310)-(1020,630); a clue may not be
         // covered even by a result.
         Sprite* mark = Sprite::create();
         mark->setContentSize({110, 44});
         mark->setPosition(390, 365);
         l->addChild(mark);
         o.clues.push_back(mark);
         panel(l, "IMG_Effect", {640, 470}, {760, 320});
     }, "result:IMG_Effect"},
    {"clock_number_on_its_plate", [](Layer* l, layoutcheck::Options&) {
         clockPlate(l, {1006, 60});
         // The plate spans y from 5 to 115, so a number centred at 92 lies wholly on it.
         text(l, "30", {1006, 92});
     }, ""},
    {"text_half_over_the_clock", [](Layer* l, layoutcheck::Options&) {
         clockPlate(l, {1006, 60});
         // Centred at 120, above the plate's top edge at 115, the text is not wholly inside, so
         // onPlate() does not excuse the overlap.
         text(l, "a caption of the bank", {1006, 120});
     }, "bar:bgtime"},
    {"help_over_a_clue", [](Layer* l, layoutcheck::Options& o) {
         text(l, "No. 1968", {640, 400});
         o.panels.push_back(panel(l, "help", {640, 420}, {900, 200}));
     }, "overlaps panel:help"},
    {"piece_under_the_bar", [](Layer* l, layoutcheck::Options&) {
         button(l, "BT_Sound", {925, 770}, {130, 50});
         // The pad reaches up to y = 780 while the bar button starts at 745, so they share 35
         // points of height.
         button(l, "pad", {925, 740}, {80, 80});
     }, "piece:pad"},
    {"piece_under_a_piece", [](Layer* l, layoutcheck::Options& o) {
         Sprite* a = Sprite::create();
         a->setContentSize({100, 60});
         a->setPosition(600, 100);
         l->addChild(a);
         // Only this entry makes a plain sprite touchable. The two pieces overlap from x = 580 to
         // 650.
         o.pieces.push_back(a);
         button(l, "BT_Go", {640, 100}, {120, 60});
     }, "piece:BT_Go"},
    {"pieces_of_a_finished_board_may_touch", [](Layer* l, layoutcheck::Options& o) {
         // These tiles overlap by 60 points and would fail during play; `ended` is what lets two
         // touchable pieces lie over each other.
         o.ended = true;
         button(l, "tile_a", {600, 100}, {100, 60});
         button(l, "tile_b", {640, 100}, {100, 60});
     }, ""},
    {"button_off_the_top", [](Layer* l, layoutcheck::Options&) { button(l, "BT_Back", {95, 780}, {130, 48}); },
     "bar:BT_Back"},
    {"label_on_its_button", [](Layer* l, layoutcheck::Options&) {
         // BT_Next counts as a Result only when `o.ended` is set, so here it is an ordinary piece
         // carrying its label.
         text(button(l, "BT_Next", {640, 400}, {170, 70}), "Next", {85, 35});
     }, ""},
    {"caption_on_its_picture", [](Layer* l, layoutcheck::Options&) {
         captioned(l, "tag", {640, 400}, {200, 60}, "12");
     }, ""},
    {"caption_wider_than_its_picture", [](Layer* l, layoutcheck::Options&) {
         captioned(l, "tag", {640, 400}, {180, 80}, "a caption far wider than its button");
     }, "runs out of its picture"},
    {"caption_over_a_text", [](Layer* l, layoutcheck::Options&) {
         // The picture itself has no role, so the one fault is between its caption and the number.
         captioned(l, "bank", {300, 100}, {400, 200}, "Right bank");
         text(l, "30", {300, 100});
     }, "text:caption of bank"},
    {"caption_under_a_piece", [](Layer* l, layoutcheck::Options&) {
         captioned(l, "bank", {300, 100}, {400, 200}, "(goal)");
         button(l, "BT_Go", {300, 100}, {120, 60});
     }, "text:caption of bank"},
    {"words_at_their_floors", [](Layer* l, layoutcheck::Options& o) {
         text(l, "12 s", {300, 400})->setFontSize(kWordFloor);
         Node* help = Node::create();
         l->addChild(help);
         // readThrough() climbs from the label to its parents, so naming the container puts every
         // text under it at the reading floor.
         o.reading.push_back(help);
         text(help, "Carry the goat first.", {640, 600})->setFontSize(kReadingFloor);
         wordsPicture(l, "jug_tag", {900, 300}, {64, 28}, "3 L", kWordFloor);
     }, ""},
    {"small_words_on_a_piece", [](Layer* l, layoutcheck::Options&) {
         text(l, "12 s", {300, 400})->setFontSize(12);
     }, "text:'12 s' drawn at 12.0 points, under its floor of 18"},
    {"small_words_scaled_down", [](Layer* l, layoutcheck::Options&) {
         // The floor applies to the size as drawn: 30 points at scale 0.5 give 15, under 18.
         text(l, "12 s", {300, 400})->setScale(0.5f);
     }, "drawn at 15.0 points, under its floor of 18"},
    {"help_words_under_the_reading_floor", [](Layer* l, layoutcheck::Options& o) {
         Node* help = Node::create();
         l->addChild(help);
         o.reading.push_back(help);
         text(help, "Carry the goat first.", {640, 600})->setFontSize(20);
     }, "drawn at 20.0 points, under its floor of 22"},
    {"answer_words_under_the_reading_floor", [](Layer* l, layoutcheck::Options&) {
         // No entry in `o.reading` is needed: the name LbDapAn alone raises the floor to 22, so 20
         // points fail though they clear the 18 for ordinary words.
         Label* answer = text(l, "Carry the goat first.", {640, 600});
         answer->setFontSize(20);
         answer->setName("LbDapAn");
     }, "text:LbDapAn"},
    {"picture_words_shrunk_under_their_floor", [](Layer* l, layoutcheck::Options&) {
         // The words are shrunk to fit the 64 x 28 picture, so the expected text stops before the
         // size, which depends on the fitting.
         wordsPicture(l, "jug_tag", {900, 300}, {64, 28}, "16 lít", kReadingFloor);
     }, "picture:jug_tag '16 lít' drawn at"},
    {"board_under_the_bar", [](Layer* l, layoutcheck::Options& o) {
         button(l, "BT_Sound", {925, 770}, {130, 50});
         // The board's top edge is at 386 + 370 = 756, 11 points above the bar button's lower edge
         // at 745. In pieces_on_a_board it ends at 720 and stays clear.
         board(l, o, {640, 386}, {740, 740});
     }, "bar:BT_Sound (860,745)-(990,795) overlaps board:board"},
    {"pieces_on_a_board", [](Layer* l, layoutcheck::Options& o) {
         button(l, "BT_Sound", {925, 770}, {130, 50});
         board(l, o, {640, 370}, {700, 700});
         button(l, "queen", {640, 370}, {80, 80});
         text(l, "1", {600, 300});
     }, ""},
    {"hidden_and_clear_texts_do_not_count", [](Layer* l, layoutcheck::Options&) {
         // All three texts share one spot, so counting either of the other two would give a text
         // over text fault.
         text(l, "a clue", {640, 400});
         text(l, "under it, hidden", {640, 400})->setVisible(false);
         text(l, "under it, faded out", {640, 400})->setOpacity(0);
     }, ""},
};

class LayoutRules : public ::testing::TestWithParam<Case> {
protected:
    // The Director is shared by the whole process, so it is reset on both sides of a case to keep
    // one scene's state from reaching the next test.
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_P(LayoutRules, FindsWhatIsBrokenAndNothingElse) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layoutcheck::Options o;
    // Matches no screen in the allow-list, so only its "*" entries can excuse an overlap here.
    o.screen = "Fixture";
    GetParam().build(layer, o);
    const std::vector<std::string> faults = layoutcheck::check(scene, o);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    if (*GetParam().fault == 0) {
        EXPECT_TRUE(faults.empty()) << all;
    } else {
        // Must be an ASSERT: with no faults the test has to stop before faults[0] is read. Asking
        // for exactly one also catches a rule that fires where it should not.
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << all;
    }
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
