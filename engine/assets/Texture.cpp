#include "engine/assets/Texture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace tw {

Texture* Texture::createEmpty(const std::string& name, int w, int h) {
    auto* t = new Texture();
    t->name_ = name;
    t->width_ = std::max(0, w);
    t->height_ = std::max(0, h);
    t->autorelease();
    return t;
}

Texture* Texture::createWithPixels(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
    auto* t = new Texture();
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(rgba);
    t->autorelease();
    return t;
}

const std::string& PlaceholderLook::textFor(const std::string& language) const {
    auto it = labels.find(language);
    if (it != labels.end() && !it->second.empty()) return it->second;
    it = labels.find("");
    if (it != labels.end() && !it->second.empty()) return it->second;
    return symbol;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    for (const auto& e : entries_)
        if (e.key == file) return e.texture;
    return nullptr;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    for (auto& e : entries_) {
        if (e.key == key) {
            texture->retain();
            e.texture->release();
            e.texture = texture;
            return;
        }
    }
    texture->retain();
    entries_.push_back({key, texture});
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = getTextureForKey(file)) return t;
    // Loading from files and the picture manifest comes with the assets room.
    TW_LOGE("texture", "missing picture \"%s\"", file.c_str());
    Trace::emit("missing", file);
    return nullptr;
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->texture == texture) {
            it->texture->release();
            entries_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& e : entries_) e.texture->release();
    entries_.clear();
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    texture->retain();
    f->rect_ = rect;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace tw
