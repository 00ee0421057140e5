#pragma once
// A node that shows text. Whatever font the game names (a TrueType file, a bitmap .fnt file, a
// system font name), the text is measured and drawn from a real TrueType face (FontCache), so the
// content size is known headless and layout code can rely on it.
#include <string>
#include <vector>

#include "engine/scene/FontCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextFit.h"

namespace tw {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 20;
    // Bitmap fonts carry no size of their own here; this is the size their text is drawn at.
    static constexpr float kBitmapFontSize = 36;

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);

    bool init() override;
    bool init(FontKind kind, const std::string& fontName, float fontSize, const std::string& text);
    const char* className() const override { return "Label"; }

    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }
    // Characters (not bytes) of the text.
    int getStringLength() const;

    // Multiplied with the node colour (setColor) and the displayed opacity when drawn.
    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // A fixed box: width > 0 wraps lines to it; height > 0 fixes the content height (text is placed
    // in it by the vertical alignment). Zero means "fit the text". A text that does not fit its box
    // wraps at blanks, then shrinks down to its letter floor (TextFit.h); at the floor it spills.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    float getMaxLineWidth() const { return dimensions_.width; }

    // Font name as the game gave it, and the face it resolved to.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    const std::string& getFontFile() const { return fontFile_; }
    FontKind getFontKind() const { return kind_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // The size the text is drawn at: the font size, or less where the text was shrunk to fit its box.
    float getDrawnFontSize() const { return drawnSize_; }
    // The least size fitting may shrink the text to: kWordFloor unless set (kReadingFloor for a
    // help, answer or panel text). It never makes a text larger than its font size.
    void setLetterFloor(float points);
    float getLetterFloor() const { return letterFloor_; }
    void setBMFontFilePath(const std::string& fntFile) { setFont(FontKind::Bitmap, fntFile); }
    void setFont(FontKind kind, const std::string& fontName);

    // The text as drawn: wrapped lines.
    const std::vector<std::string>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();

    std::string text_;
    std::string fontName_;
    std::string fontFile_;
    FontKind kind_ = FontKind::System;
    float fontSize_ = kDefaultFontSize;
    float drawnSize_ = kDefaultFontSize;
    float letterFloor_ = kWordFloor;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size dimensions_;
    Color4B textColor_{255, 255, 255, 255};
    std::vector<std::string> lines_;
    float lineHeight_ = 0;
};

}  // namespace tw
