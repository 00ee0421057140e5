#pragma once
// Text widgets: a widget that shows a label and takes its content size from it. Text draws from a
// TrueType or system font; TextBMFont from a bitmap font file (drawn from a TrueType face too).
#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    const char* className() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    int getStringLength() const { return label_->getStringLength(); }
    // A .ttf/.otf name is a font file; anything else a system font name.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return label_->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    // Zero: fit the text. A width wraps lines; a height fixes the box.
    void setTextAreaSize(const Size& size);
    // The least size the text shrinks to in its area (Label::setLetterFloor).
    void setLetterFloor(float points);
    Size getTextAreaSize() const { return label_->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment h) { label_->setHorizontalAlignment(h); }
    void setTextVerticalAlignment(TextVAlignment v) { label_->setVerticalAlignment(v); }
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

    Label* getVirtualRenderer() const { return label_; }

protected:
    void syncSize();
    Label* label_ = nullptr;  // a child at the widget's origin
};

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    const char* className() const override { return "TextBMFont"; }

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return label_->getFontName(); }
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    int getStringLength() const { return label_->getStringLength(); }

    Label* getVirtualRenderer() const { return label_; }

private:
    void syncSize();
    Label* label_ = nullptr;
};

}  // namespace tw::ui
