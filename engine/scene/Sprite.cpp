/*
 * Builds sprites from files, textures or sprite frames and draws the chosen texture rectangle,
 * with any caption over it. The setters that take a texture or frame store the texture, its name
 * and its caption, then end in setTextureRect, which also sets the node's content size. Drawing
 * reads that state back: the picture is stretched over the content size, and the caption is laid
 * out from the same size and flips. The sprite holds one reference to its current texture,
 * exchanged on a change and released in the destructor.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/platform/RenderSettings.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Renderer.h"

namespace tw {

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    if (s->initWithFile(file)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    if (s->initWithFile(file, rect)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // The null test must come first, because the rectangle is read from the texture itself.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect{{0, 0}, texture->contentSize()});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name needs no test here if the lookup gives null: initWithSpriteFrame refuses a
    // null frame, so the result is null as well.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    init();
    setTexture(t);
    // Must follow setTexture, which writes the texture's own name into pictureName_.
    pictureName_ = file;
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    if (!initWithTexture(t, rect)) return false;
    pictureName_ = file;
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    init();
    // Setting the same texture again skips the exchange, so the reference count does not grow; the
    // name, caption and rectangle are still refreshed.
    if (texture != texture_) {
        texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    pictureName_ = texture->name();
    caption_ = texture->caption();
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect())) return false;
    // initWithTexture has already stored the texture's name and caption, so a frame with an empty
    // name or no caption keeps those.
    if (!frame->getName().empty()) pictureName_ = frame->getName();
    if (frame->getCaption()) caption_ = frame->getCaption();
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    setTexture(t);
    pictureName_ = file;
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) return;
    if (texture != texture_) {
        texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    pictureName_ = texture->name();
    caption_ = texture->caption();
    setTextureRect(Rect{{0, 0}, texture->contentSize()});
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame, or one without a texture, leaves the current picture untouched.
    if (!frame || !frame->getTexture()) return;
    Texture* t = frame->getTexture();
    if (t != texture_) {
        t->retain();
        if (texture_) texture_->release();
        texture_ = t;
    }
    pictureName_ = frame->getName().empty() ? t->name() : frame->getName();
    caption_ = frame->getCaption() ? frame->getCaption() : t->caption();
    setTextureRect(frame->getRect());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    SpriteFrame* f = SpriteFrame::create(texture_, rect_);
    if (f) f->setName(pictureName_);
    return f;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares texture and rectangle, not names, so two differently named frames over the same
    // area both count as displayed.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    Color3B c = getDisplayedColor();
    // The quad uses the content size, not rect_, so a size set after the rectangle stretches the
    // picture.
    renderer.drawPicture(*texture_, rect_, Rect{{0, 0}, getContentSize()}, nodeToWorld,
                         Color4B{c, getDisplayedOpacity()}, flipX_, flipY_);
    if (getCaption() && captionShown_) drawCaption(renderer, nodeToWorld, Color4B{c, getDisplayedOpacity()});
}

void Sprite::drawCaption(Renderer& renderer, const AffineTransform& m, Color4B tint) const {
    drawPictureCaption(renderer, *getCaption(), getContentSize(), flipX_, flipY_, m, tint);
}

void drawPictureCaption(Renderer& renderer, const PictureCaption& caption, Size cs, bool flipX, bool flipY,
                        const AffineTransform& m, Color4B tint) {
    const std::string& text = caption.textFor(RenderSettings::language());
    if (text.empty() || tint.a == 0) return;
    // A card seen from behind (mirrored an odd number of times) shows no print.
    if (caption.frontOnly && ((m.a * m.d - m.b * m.c < 0) != (flipX != flipY))) return;
    // The caption's place is a point of the picture, so it follows the picture's own flips...
    Vec2 at = caption.hasAt ? caption.at : Vec2(cs.width / 2, cs.height / 2);
    // A flip mirrors the point inside the picture: with a width of 100, a caption at x 30 moves to
    // 70.
    if (flipX) at.x = cs.width - at.x;
    if (flipY) at.y = cs.height - at.y;
    // ...but its letters keep only the size the piece is shown at: no turn, no mirror.
    const Vec2 p = m.apply(at);
    // The lengths of the transformed axes give the scale without turn or sign: a scale of -2
    // yields 2, as does a quarter turn at scale 2.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0) return;
    const AffineTransform upright{sx, 0, 0, sy, p.x, p.y};
    TextStyle style;
    style.font = FontCache::getInstance()->resolve("caption bold", FontKind::System);
    // Without a size of its own the caption takes 0.4 of the picture's height, so 100 high gives
    // 40.
    style.fontSize = caption.size > 0 ? caption.size : 0.4f * cs.height;
    // A box wide enough for any caption, centred on the point: the text is centred in it.
    const float w = std::max(cs.width, style.fontSize) * 4, h = style.fontSize * 4;
    // Centred on the origin, since `upright` already moves the origin to p.
    const Rect box(-w / 2, -h / 2, w, h);
    // Multiplies each channel by the tint, 255 leaving it unchanged: 200 under a tint of 128
    // becomes 100.
    auto mix = [&](Color4B c) {
        return Color4B(static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
                       static_cast<uint8_t>(c.b * tint.b / 255), static_cast<uint8_t>(c.a * tint.a / 255));
    };
    if (caption.hasOutline) {
        // The rim grows with the letters but never drops below 1: size 40 gives 2.8, size 10 gives
        // 1.
        renderer.drawOutlinedText(text, style, box, upright, mix(caption.color), mix(caption.outline),
                                  std::max(1.0f, style.fontSize * 0.07f));
        return;
    }
    renderer.drawText(text, style, box, upright, mix(caption.color));
}

}  // namespace tw
