#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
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
    if (texture != texture_) {
        texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    pictureName_ = texture->name();
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect())) return false;
    if (!frame->getName().empty()) pictureName_ = frame->getName();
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
    setTextureRect(Rect{{0, 0}, texture->contentSize()});
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return;
    Texture* t = frame->getTexture();
    if (t != texture_) {
        t->retain();
        if (texture_) texture_->release();
        texture_ = t;
    }
    pictureName_ = frame->getName().empty() ? t->name() : frame->getName();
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
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    Color3B c = getDisplayedColor();
    renderer.drawPicture(*texture_, rect_, Rect{{0, 0}, getContentSize()}, nodeToWorld,
                         Color4B{c, getDisplayedOpacity()}, flipX_, flipY_);
}

}  // namespace tw
