/*
 * Picks one of three pictures from the widget's state at each draw, so nothing has to be swapped
 * when the button is pressed, dimmed or disabled. Loading the normal picture sets the content
 * size, and a size change recentres the title. The title label is made by the first title setter;
 * the getters answer with defaults and do not create it.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"

namespace tw::ui {

Button* Button::create() { return createNode<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* b = new (std::nothrow) Button();
    if (b && b->init(normal, pressed, disabled, type)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    // This call is virtual, so a subclass's own init() runs before the pictures load.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.load(name, type);
    adaptSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_.load(name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { disabled_.load(name, type); }

void Button::adaptSize() {
    // An empty normal picture leaves the size as it was instead of setting it to zero.
    if (!scale9_ && !normal_.empty()) setContentSize(normal_.size());
}

const Picture& Button::getShownPicture() const {
    // The disabled look wins over a press: a dimmed button being touched does not show its pressed
    // picture.
    if (showsDisabledLook()) return disabled_.empty() ? normal_ : disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

// Grey stands in for a missing disabled picture, so this test must match the fallback to normal_
// in getShownPicture().
bool Button::isShownGreyed() const { return showsDisabledLook() && disabled_.empty(); }

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    getShownPicture().draw(renderer, Rect{{0, 0}, getContentSize()}, nodeToWorld,
                           widgetTint(getDisplayedColor(), getDisplayedOpacity(), isShownGreyed()), scale9_,
                           capInsets_);
}

void Button::onContentSizeChanged() {
    if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

Label* Button::ensureTitle() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", "", Label::kDefaultFontSize);
        addChild(title_, 1);
        // The button may have got its size before the title existed, and then no size change would
        // follow to centre the new label.
        onContentSizeChanged();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) { ensureTitle()->setString(text); }
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontName) {
    // The ending decides the kind, and its case counts: "a.ttf" is TrueType, "a.TTF" is passed on
    // as a system font name.
    bool ttf = fontName.ends_with(".ttf") || fontName.ends_with(".otf");
    ensureTitle()->setFont(ttf ? FontKind::TrueType : FontKind::System, fontName);
}

void Button::setTitleFontSize(float size) { ensureTitle()->setFontSize(size); }
float Button::getTitleFontSize() const { return title_ ? title_->getFontSize() : Label::kDefaultFontSize; }
void Button::setTitleColor(const Color3B& color) { ensureTitle()->setColor(color); }
Color3B Button::getTitleColor() const { return title_ ? title_->getColor() : Color3B::white(); }

}  // namespace tw::ui
