/*
 * Two text widgets that each wrap one Label child and pass their setters on to it. Every setter
 * here ends in syncSize, which copies the label's size to the widget, so a new setter that can
 * change the text's extent must do the same. The label is made in init, and the setters use it
 * unchecked, so they need a successful init first.
 */
#include "engine/ui/Text.h"

namespace tw::ui {

namespace {

// The match is case-sensitive: "a.TTF" counts as a system font name.
bool isFontFile(const std::string& name) { return name.ends_with(".ttf") || name.ends_with(".otf"); }

// The label sits at the widget's origin and the widget takes its size, so anchors, hit tests and
// layout all see the text's real extent.
Label* attachLabel(Widget* owner, Label* label) {
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    owner->addChild(label);
    return label;
}

}  // namespace

Text* Text::create() { return createNode<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    // The widget's colour tints its text.
    setCascadeColorEnabled(true);
    // Starts with empty text, so label_ exists before any setter runs.
    label_ = attachLabel(this, Label::createWithSystemFont("", "", Label::kDefaultFontSize));
    syncSize();
    return true;
}

// Overwrites a content size set on the widget directly; setTextAreaSize is the way to fix the box.
void Text::syncSize() { setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    syncSize();
}

void Text::setFontName(const std::string& fontName) {
    // The kind is chosen anew on each call, so a widget can switch between a font file and a
    // system font.
    label_->setFont(isFontFile(fontName) ? FontKind::TrueType : FontKind::System, fontName);
    syncSize();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    syncSize();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    syncSize();
}

// The floor limits how far text shrinks in its area, so the label's size may change with it.
void Text::setLetterFloor(float points) {
    label_->setLetterFloor(points);
    syncSize();
}

TextBMFont* TextBMFont::create() { return createNode<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (!t) return nullptr;
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    // As in Text, this lets the widget's colour reach the label.
    setCascadeColorEnabled(true);
    label_ = attachLabel(this, Label::createWithBMFont("", ""));
    syncSize();
    return true;
}

void TextBMFont::syncSize() { setContentSize(label_->getContentSize()); }

void TextBMFont::setFntFile(const std::string& fntFile) {
    label_->setBMFontFilePath(fntFile);
    syncSize();
}

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    syncSize();
}

}  // namespace tw::ui
