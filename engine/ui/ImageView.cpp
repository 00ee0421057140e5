/*
 * Shows one picture stretched over the widget's content size, tinted by the displayed colour and
 * opacity and by whether the widget is enabled.
 */
#include "engine/ui/ImageView.h"

namespace tw::ui {

ImageView* ImageView::create() { return createNode<ImageView>(); }

ImageView* ImageView::create(const std::string& picture, TextureResType type) {
    ImageView* v = create();
    if (v) v->loadTexture(picture, type);
    return v;
}

void ImageView::loadTexture(const std::string& picture, TextureResType type) {
    picture_.load(picture, type);
    // An empty picture leaves the content size as it was, so it does not collapse the widget.
    if (!picture_.empty()) setContentSize(picture_.size());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    picture_.draw(renderer, Rect{{0, 0}, getContentSize()}, nodeToWorld,
                  widgetTint(getDisplayedColor(), getDisplayedOpacity(), !isEnabled()), scale9_, capInsets_);
}

}  // namespace tw::ui
