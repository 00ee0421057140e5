/*
 * Turns a text, a font and an optional box into lines, a drawn size and a content size, and passes
 * them to the renderer. Setters for anything that affects measuring end in relayout(), which takes
 * the lines and size from fitText() and measures them with FontCache. draw() only reads those
 * results, so a new setter that changes the layout must call relayout() as well. Alignment and
 * colour are read at draw time and need no new layout.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"

namespace tw {

namespace {

// init() lays the text out without a box, and setDimensions() then does it again with the box. A
// label that fails to initialise is deleted here; otherwise the caller receives it autoreleased
// and must retain or attach it to keep it.
Label* make(FontKind kind, const std::string& font, float size, const std::string& text, const Size& dims,
            TextHAlignment h, TextVAlignment v) {
    auto* label = new (std::nothrow) Label();
    if (!label || !label->init(kind, font, size, text)) {
        delete label;
        return nullptr;
    }
    label->setAlignment(h, v);
    label->setDimensions(dims.width, dims.height);
    label->autorelease();
    return label;
}

// Zero, negative and non-finite sizes become 20, and 900 becomes 512, the largest size FontCache
// opens.
float sanitizeSize(float size) {
    if (!std::isfinite(size) || size <= 0) return Label::kDefaultFontSize;
    return std::min(size, static_cast<float>(FontCache::kMaxPointSize));
}

// Unusable extents become 0, which relayout() takes as "no fixed size" on that axis.
float sanitizeExtent(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

Label* Label::create() { return make(FontKind::System, "", kDefaultFontSize, "", {}, TextHAlignment::Left, TextVAlignment::Top); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dims,
                            TextHAlignment h, TextVAlignment v) {
    return make(FontKind::TrueType, fontFile, fontSize, text, dims, h, v);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                               float maxLineWidth) {
    return make(FontKind::Bitmap, fntFile, kBitmapFontSize, text, Size(maxLineWidth, 0), h, TextVAlignment::Top);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dims, TextHAlignment h, TextVAlignment v) {
    return make(FontKind::System, fontName, fontSize, text, dims, h, v);
}

bool Label::init() { return init(FontKind::System, "", kDefaultFontSize, ""); }

bool Label::init(FontKind kind, const std::string& fontName, float fontSize, const std::string& text) {
    setAnchorPoint({0.5f, 0.5f});
    kind_ = kind;
    fontName_ = fontName;
    // The file must be resolved before relayout(), which measures with fontFile_ and not with the
    // name.
    fontFile_ = FontCache::getInstance()->resolve(fontName, kind);
    fontSize_ = sanitizeSize(fontSize);
    text_ = text;
    relayout();
    return true;
}

void Label::setString(const std::string& utf8) {
    // An unchanged text returns early and saves measuring it all again.
    if (utf8 == text_) return;
    text_ = utf8;
    relayout();
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character.
// The bytes C3 A9 thus count as one.
int Label::getStringLength() const {
    int n = 0;
    for (unsigned char c : text_)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(sanitizeExtent(width), sanitizeExtent(height));
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    // Resolves under the current kind_, which is why setFont() stores the new kind before it calls
    // this.
    fontFile_ = FontCache::getInstance()->resolve(fontName, kind_);
    relayout();
}

void Label::setFontSize(float size) {
    fontSize_ = sanitizeSize(size);
    relayout();
}

void Label::setFont(FontKind kind, const std::string& fontName) {
    kind_ = kind;
    setFontName(fontName);
}

void Label::setLetterFloor(float points) {
    letterFloor_ = std::isfinite(points) && points > 0 ? points : kWordFloor;
    relayout();
}

// Measures at drawnSize_, not fontSize_, so the content size matches text that was shrunk to its
// box.
void Label::relayout() {
    FontCache* fonts = FontCache::getInstance();
    FitRequest fit;
    fit.text = text_;
    fit.font = fontFile_;
    fit.largest = fontSize_;
    fit.floor = letterFloor_;
    fit.box = dimensions_;
    FittedText fitted = fitText(fit);
    lines_ = std::move(fitted.lines);
    drawnSize_ = fitted.size;
    lineHeight_ = fonts->lineHeight(fontFile_, drawnSize_);
    float widest = 0;
    for (const auto& line : lines_) widest = std::max(widest, fonts->lineWidth(line, fontFile_, drawnSize_));
    float w = dimensions_.width > 0 ? dimensions_.width : widest;
    float h = dimensions_.height > 0 ? dimensions_.height : lineHeight_ * static_cast<float>(lines_.size());
    setContentSize(Size(w, h));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (text_.empty()) return;
    // Joins the fitted lines with '\n' so that the renderer gets the breaks already chosen in
    // relayout().
    std::string shown;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) shown += '\n';
        shown += lines_[i];
    }
    TextStyle style;
    style.font = fontFile_;
    style.fontSize = drawnSize_;
    // The style counts alignment from -1 for left or bottom to 1 for right or top, with 0 for the
    // centre.
    style.hAlign = hAlign_ == TextHAlignment::Left ? -1 : hAlign_ == TextHAlignment::Right ? 1 : 0;
    style.vAlign = vAlign_ == TextVAlignment::Bottom ? -1 : vAlign_ == TextVAlignment::Top ? 1 : 0;
    const Color3B& c = getDisplayedColor();
    // Each channel is scaled by the node's value over 255 and truncated: 200 with 128 gives 25600
    // / 255, so 100. A node value of 255 leaves the text colour unchanged.
    Color4B color(static_cast<uint8_t>(textColor_.r * c.r / 255), static_cast<uint8_t>(textColor_.g * c.g / 255),
                  static_cast<uint8_t>(textColor_.b * c.b / 255),
                  static_cast<uint8_t>(textColor_.a * getDisplayedOpacity() / 255));
    renderer.drawText(shown, style, Rect{{0, 0}, getContentSize()}, nodeToWorld, color);
}

}  // namespace tw
