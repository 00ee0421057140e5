#pragma once
// A widget that shows one picture. Loading a picture sets the content size to the picture's; a
// content size set afterwards stretches it (or, with nine-slice scaling, keeps its corners).
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    const char* className() const override { return "ImageView"; }

    void loadTexture(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    const Picture& getPicture() const { return picture_; }

    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    // The centre rectangle in pixels from the picture's top left (zero: the middle third).
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Picture picture_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace tw::ui
