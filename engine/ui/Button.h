#pragma once
// A push button: a normal, a pressed and a disabled picture, and an optional title. A dimmed
// button (setBright(false)) shows its disabled picture, or its normal one greyed when it has none,
// and still takes touches; a disabled one (setEnabled(false)) takes none.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tw {
class Label;
}

namespace tw::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);
    const char* className() const override { return "Button"; }

    // Any name may be empty (no picture). The content size follows the normal picture unless
    // nine-slice scaling is on.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getNormalPicture() const { return normal_; }
    const Picture& getPressedPicture() const { return pressed_; }
    const Picture& getDisabledPicture() const { return disabled_; }
    // The picture drawn now.
    const Picture& getShownPicture() const;
    // Drawn greyed: dimmed or disabled with no disabled picture of its own.
    bool isShownGreyed() const;

    // With nine-slice scaling the pictures stretch to the content size set by the caller, keeping
    // their corners.
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    // --- title ------------------------------------------------------------------------------
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // Null until a title is set.
    Label* getTitleRenderer() const { return title_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void onContentSizeChanged() override;

private:
    void adaptSize();
    Label* ensureTitle();

    Picture normal_, pressed_, disabled_;
    bool scale9_ = false;
    Rect capInsets_;
    Label* title_ = nullptr;  // a child
};

}  // namespace tw::ui
