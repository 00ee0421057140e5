/*
 * Finds the texture and rectangle behind a picture name, retains the texture, and draws it over a
 * quad either stretched whole or cut into nine parts, with its caption on top. load and exists
 * share lookUp, so they agree on what can be shown. Drawing a caption and asking where it lies
 * share captionPlace, so measured and drawn captions match; a change to caption placement belongs
 * there.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DrawnRect.h"

namespace tw::ui {

namespace {

// Tries a loaded texture, then a sprite frame, then loading a file; PLIST uses the middle step
// alone. texture and rect are written only on success.
bool lookUp(const std::string& name, TextureResType type, Texture*& texture, Rect& rect) {
    TextureCache* textures = TextureCache::getInstance();
    if (type == TextureResType::LOCAL) {
        if (Texture* t = textures->getTextureForKey(name)) {
            texture = t;
            rect = Rect{{0, 0}, t->contentSize()};
            return true;
        }
    }
    // Most names are picture files: ask the frame cache only when it has the name, so a plain
    // picture does not log a missing frame.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // A frame without a texture counts as not found, so a LOCAL name still goes on to the file.
    if (SpriteFrame* f = frames->hasSpriteFrame(name) ? frames->getSpriteFrameByName(name) : nullptr;
        f && f->getTexture()) {
        texture = f->getTexture();
        rect = f->getRect();
        return true;
    }
    if (type == TextureResType::PLIST) return false;
    if (Texture* t = textures->addImage(name)) {
        texture = t;
        rect = Rect{{0, 0}, t->contentSize()};
        return true;
    }
    return false;
}

}  // namespace

bool Picture::load(const std::string& name, TextureResType type) {
    // Cleared before the lookup, so a failed load leaves an empty picture rather than the previous
    // one.
    clear();
    if (name.empty()) return true;
    Texture* t = nullptr;
    Rect r;
    if (!lookUp(name, type, t, r)) return false;
    texture_ = RefPtr<Texture>(t);
    rect_ = r;
    name_ = name;
    return true;
}

void Picture::clear() {
    texture_.reset();
    rect_ = Rect();
    name_.clear();
}

// Runs the full lookup, so asking about a LOCAL name can make the texture cache load the file.
bool Picture::exists(const std::string& name, TextureResType type) {
    Texture* t = nullptr;
    Rect r;
    return lookUp(name, type, t, r);
}

void Picture::draw(Renderer& renderer, const Rect& quad, const AffineTransform& nodeToWorld, Color4B tint,
                   bool scale9, const Rect& capInsets) const {
    if (!texture_ || quad.size.width <= 0 || quad.size.height <= 0) return;
    if (!scale9) {
        renderer.drawPicture(*texture_, rect_, quad, nodeToWorld, tint, false, false);
        drawCaption(renderer, quad, nodeToWorld, tint, false);
        return;
    }
    const float tw = rect_.size.width, th = rect_.size.height;
    Rect centre = capInsets;
    // A picture of 90 by 60 gets the centre (30, 20, 30, 20).
    if (centre.size.width <= 0 || centre.size.height <= 0) centre = Rect(tw / 3, th / 3, tw / 3, th / 3);
    // The clamps keep left + right within tw and top + bottom within th, whatever the insets. With
    // tw 90, a centre at x 40 and 70 wide gives left 40 and right 0 instead of -20.
    float left = std::clamp(centre.origin.x, 0.f, tw);
    float top = std::clamp(centre.origin.y, 0.f, th);
    float right = std::clamp(tw - centre.origin.x - centre.size.width, 0.f, tw - left);
    float bottom = std::clamp(th - centre.origin.y - centre.size.height, 0.f, th - top);

    // Corners keep their size unless the box is smaller than two of them.
    const float W = quad.size.width, H = quad.size.height;
    // Borders of 30 and 30 in a box 40 wide scale by 40 / 60 to 20 each, which leaves the middle
    // column no width.
    float sx = left + right > W ? W / (left + right) : 1.f;
    float sy = top + bottom > H ? H / (top + bottom) : 1.f;
    float dl = left * sx, dr = right * sx, dt = top * sy, db = bottom * sy;

    // Four cut lines bound three columns or rows. Index 0 is the picture's top row in both srcY
    // and dstY, so dstY falls as the index grows, and heights there are taken as current minus
    // next.
    const float srcX[4] = {0, left, tw - right, tw};
    const float srcY[4] = {0, top, th - bottom, th};  // picture rows, top down
    const float dstX[4] = {quad.minX(), quad.minX() + dl, quad.maxX() - dr, quad.maxX()};
    const float dstY[4] = {quad.maxY(), quad.maxY() - dt, quad.minY() + db, quad.minY()};  // node space, y up
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            float dw = dstX[col + 1] - dstX[col], dh = dstY[row] - dstY[row + 1];
            // Zero insets and squeezed centres give parts with no area, which are skipped.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // The cuts are relative to the picture; adding the origin of rect_ moves them to its
            // place in an atlas.
            Rect src(rect_.origin.x + srcX[col], rect_.origin.y + srcY[row], sw, sh);
            Rect dst(dstX[col], dstY[row + 1], dw, dh);
            renderer.drawPicture(*texture_, src, dst, nodeToWorld, tint, false, false);
        }
    }
    drawCaption(renderer, quad, nodeToWorld, tint, true);
}

// Does not check the quad's size; draw and captionTransform reject an empty quad before coming
// here.
bool Picture::captionPlace(const Rect& quad, bool keepSize, AffineTransform& toQuad) const {
    const PictureCaption* caption = texture_ ? texture_->caption().get() : nullptr;
    const float rw = rect_.size.width, rh = rect_.size.height;
    if (!caption || rw <= 0 || rh <= 0) return false;
    // The caption's point is in picture points and follows the picture stretched over quad; its
    // letters stretch with it, unless the picture is a nine-part frame whose corners keep size.
    const Vec2 at = caption->hasAt ? caption->at : Vec2(rw / 2, rh / 2);
    const float sx = quad.size.width / rw, sy = quad.size.height / rh;
    const Vec2 p(quad.minX() + at.x * sx, quad.minY() + at.y * sy);
    // Both forms take the caption's point to p, but the translation leaves letter size alone. With
    // a picture 90 wide, a quad 180 wide from 0 and at.x 30, p.x is 60: the translation shifts by
    // 30, the other form doubles everything.
    toQuad = keepSize ? AffineTransform::translation(p.x - at.x, p.y - at.y)
                      : AffineTransform{sx, 0, 0, sy, quad.minX(), quad.minY()};
    return true;
}

void Picture::drawCaption(Renderer& renderer, const Rect& quad, const AffineTransform& nodeToWorld, Color4B tint,
                          bool keepSize) const {
    AffineTransform toQuad;
    if (!captionPlace(quad, keepSize, toQuad)) return;
    // toQuad applies first, then nodeToWorld. A true result from captionPlace guarantees that the
    // texture and caption exist.
    drawPictureCaption(renderer, *texture_->caption(), rect_.size, false, false, nodeToWorld.concat(toQuad), tint);
}

// Refuses the same empty quads as draw, so no place is given for a caption that is not drawn.
// `out` is untouched on false.
bool Picture::captionTransform(const Rect& quad, const AffineTransform& nodeToWorld, bool scale9,
                               AffineTransform& out) const {
    AffineTransform toQuad;
    if (quad.size.width <= 0 || quad.size.height <= 0 || !captionPlace(quad, scale9, toQuad)) return false;
    out = nodeToWorld.concat(toQuad);
    return true;
}

Rect Picture::captionRect(const Rect& quad, const AffineTransform& nodeToWorld, bool scale9) const {
    AffineTransform toWorld;
    if (!captionTransform(quad, nodeToWorld, scale9, toWorld)) return {};
    return pictureCaptionRect(*texture_->caption(), rect_.size, false, false, toWorld);
}

// Dimming halves each colour channel, rounding down (255 becomes 127), and leaves opacity as it
// is.
Color4B widgetTint(const Color3B& c, uint8_t opacity, bool dim) {
    if (!dim) return Color4B{c, opacity};
    return Color4B{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), opacity};
}

}  // namespace tw::ui
