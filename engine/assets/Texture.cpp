/*
 * Builds textures from raw pixels, encoded files or manifest looks, and caches them by picture
 * name. A lookup tries the live entries first, then the recently used textures whose file is
 * unchanged, then the file itself, then the manifest's placeholder. Factory functions return
 * autoreleased objects, so a texture lives past the next pool drain only if a cache entry, the
 * kept list, a frame or another holder retains it. Live entries and kept ones hold separate
 * references, which is why emptying the former leaves the latter ready for reuse. Loading a file
 * reads only its header; the first request for pixels decodes the rest.
 */
#include "engine/assets/Texture.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/PictureManifest.h"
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

Texture* Texture::createWithPixels(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    return createWithPixels(name, w, h, PixelBytes(rgba.begin(), rgba.end()));
}

Texture* Texture::createWithPixels(const std::string& name, int w, int h, PixelBytes rgba) {
    // Widening before multiplying keeps the product out of int arithmetic. A 2 x 3 picture must
    // bring exactly 24 bytes; any other length, or a side of zero or less, gives null.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
    auto* t = new Texture();
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(rgba);
    t->autorelease();
    return t;
}

// An entry with empty text counts as absent: with labels {"": "A", "e": ""}, asking for "e" yields
// "A". The result refers into this look, so it must not outlive it.
const std::string& PlaceholderLook::textFor(const std::string& language) const {
    auto it = labels.find(language);
    if (it != labels.end() && !it->second.empty()) return it->second;
    it = labels.find("");
    if (it != labels.end() && !it->second.empty()) return it->second;
    return symbol;
}

const std::string& PictureCaption::textFor(const std::string& language) const {
    // Static because the function returns a reference, which needs a string that outlives the
    // call.
    static const std::string kNone;
    auto it = texts.find(language);
    if (it != texts.end() && !it->second.empty()) return it->second;
    it = texts.find("");
    return it != texts.end() ? it->second : kNone;
}

Texture* Texture::createWithImageData(const std::string& name, const uint8_t* data, std::size_t size) {
    Image img;
    if (!img.initWithImageData(data, size, name)) return nullptr;
    const int w = img.getWidth(), h = img.getHeight();
    return createWithPixels(name, w, h, img.takeData());
}

Texture* Texture::createDeferred(const std::string& name, std::vector<uint8_t> encoded,
                                std::shared_ptr<const PlaceholderLook> fallback) {
    // The header's size is fixed here, so layout and the kept-bytes count can use it before any
    // decoding.
    int w = 0, h = 0;
    if (!Image::readSize(encoded.data(), encoded.size(), w, h, name)) return nullptr;
    auto* t = new Texture();
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    t->encoded_ = std::make_unique<const std::vector<uint8_t>>(std::move(encoded));
    t->fallback_ = std::move(fallback);
    t->autorelease();
    return t;
}

void Texture::decodePending() const {
    if (!encoded_) return;
    // Moving the bytes out first makes this a one-time attempt: a failed decode is not repeated on
    // the next request, and the encoded bytes are freed on return either way.
    const std::unique_ptr<const std::vector<uint8_t>> bytes = std::move(encoded_);
    Image img;
    // A decoded size that differs from the header's counts as failure, since callers may already
    // have used the announced width and height.
    if (img.initWithImageData(bytes->data(), bytes->size(), name_) && img.getWidth() == width_ &&
        img.getHeight() == height_) {
        pixels_ = img.takeData();
        return;
    }
    look_ = fallback_;  // the decoder has said what is wrong with the file
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() : manifest_(std::make_unique<PictureManifest>()) {}

TextureCache::~TextureCache() {
    removeAllTextures();
    setKeptBytesLimit(0);
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = entries_.find(file);
    return it == entries_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    // Retaining before releasing the old entry matters when the same texture is added again under
    // its key: its count must not touch zero in between.
    texture->retain();
    auto [it, inserted] = entries_.emplace(key, texture);
    if (!inserted) {
        it->second->release();
        it->second = texture;
    }
}

Texture* TextureCache::keep(const std::string& key, Texture* texture) {
    addTexture(key, texture);
    return texture;
}

void TextureCache::setManifestFile(const std::string& file) {
    manifestFile_ = file;
    manifestLoaded_ = false;
}

const PictureManifest& TextureCache::manifest() {
    const std::string& root = FileUtils::getInstance()->getDefaultResourceRoot();
    // A change of resource root forces a reload only while no manifest file is named; with a named
    // one, only setManifestFile does.
    if (!manifestLoaded_ || (manifestFile_.empty() && manifestLoadedFrom_ != root)) {
        // Set before loading, so a load that fails is not tried again on every lookup.
        manifestLoaded_ = true;
        manifestLoadedFrom_ = root;
        if (manifestFile_.empty()) {
            manifest_->loadShipped(root);
        } else {
            manifest_->loadFromFile(manifestFile_);
        }
    }
    return *manifest_;
}

const PictureEntry* TextureCache::findPlaceholder(const std::string& name) { return manifest().find(name); }

Texture* TextureCache::loadFile(const std::string& file, const std::string& fullPath, const PictureEntry* entry,
                               bool& broken) {
    bool found = false;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath, &found);
    // The look is copied, so the deferred texture does not depend on the manifest entry staying in
    // place.
    Texture* t = found ? Texture::createDeferred(file, std::move(bytes),
                                                 entry ? std::make_shared<PlaceholderLook>(entry->look) : nullptr)
                       : nullptr;
    broken = !t;
    return t;
}

TextureCache::FileStamp TextureCache::stampOf(const std::string& fullPath) {
    struct stat st {};
    FileStamp s;
    // A failed stat leaves size at -1, which rememberKept refuses to store.
    if (::stat(fullPath.c_str(), &st) != 0) return s;
    s.size = static_cast<long long>(st.st_size);
    // Seconds and nanoseconds join into one number: 5 s and 20 ns become 5000000020, so two writes
    // within one second can still differ.
    s.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.inode = static_cast<long long>(st.st_ino);
    return s;
}

Texture* TextureCache::findKept(const std::string& key, const FileStamp& stamp) {
    auto it = keptIndex_.find(key);
    if (it == keptIndex_.end()) return nullptr;
    auto at = it->second;
    if (!(at->stamp == stamp)) {  // the file changed on disk: decode it again
        keptBytes_ -= at->bytes;
        kept_.erase(at);
        keptIndex_.erase(it);
        return nullptr;
    }
    // Splicing moves the node to the front without invalidating iterators, so the one in
    // keptIndex_ stays correct.
    kept_.splice(kept_.begin(), kept_, at);
    return at->texture.get();
}

void TextureCache::rememberKept(const std::string& key, const FileStamp& stamp, Texture* texture) {
    // Counted at their decoded size even before they are decoded: that is what they will hold.
    const std::size_t bytes = static_cast<std::size_t>(texture->pixelsWide()) * texture->pixelsHigh() * 4;
    // A picture larger than the whole limit is turned away here; once stored at the front, it
    // would make trimKept evict everything else before itself. A 1024 x 512 picture counts as
    // 2097152 bytes.
    if (stamp.size < 0 || bytes > keptLimit_) return;
    // An older entry under this key goes first, or its bytes would be counted twice and its node
    // would lose its index entry.
    if (auto it = keptIndex_.find(key); it != keptIndex_.end()) {
        keptBytes_ -= it->second->bytes;
        kept_.erase(it->second);
        keptIndex_.erase(it);
    }
    kept_.push_front(Kept{key, RefPtr<Texture>(texture), stamp, bytes});
    keptIndex_[key] = kept_.begin();
    keptBytes_ += bytes;
    trimKept();
}

void TextureCache::trimKept() {
    while (keptBytes_ > keptLimit_ && !kept_.empty()) {
        // The size and key live in the node, so both are used before pop_back destroys it.
        // Eviction drops only this list's reference; a texture still held elsewhere lives on.
        keptBytes_ -= kept_.back().bytes;
        keptIndex_.erase(kept_.back().key);
        kept_.pop_back();
    }
}

void TextureCache::setKeptBytesLimit(std::size_t bytes) {
    keptLimit_ = bytes;
    trimKept();
}

Texture* TextureCache::addImage(const std::string& file) {
    // A live entry is returned without looking at the disk, so a changed file is noticed only
    // after its entry is removed.
    if (Texture* t = getTextureForKey(file)) return t;
    bool broken = false;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    const PictureEntry* e = findPlaceholder(file);
    if (!full.empty()) {
        const FileStamp stamp = stampOf(full);
        // The path is part of the key because one name can resolve to different files when the
        // resource root changes.
        const std::string keptKey = file + '\n' + full;
        Texture* t = findKept(keptKey, stamp);
        if (!t) {
            t = loadFile(file, full, e, broken);
            if (t) rememberKept(keptKey, stamp, t);
        }
        if (t) {
            // A drawn piece keeps its manifest entry only for the words it carries (read again:
            // the manifest may have been reloaded since the file was decoded).
            t->setCaption(e ? e->caption : nullptr);
            return keep(file, t);
        }
    }
    // A broken file falls back to its placeholder too, so the game stays playable; the decoder
    // has already said what is wrong with the file.
    if (e) {
        // Manifest sizes lose their fraction here: 96.7 becomes 96. Placeholders go into the live
        // entries only, not the kept list.
        Texture* t = Texture::createEmpty(file, static_cast<int>(e->size.width), static_cast<int>(e->size.height));
        t->setPlaceholder(e->look);
        t->setCaption(e->caption);
        return keep(file, t);
    }
    // insert reports true only for a name not yet in the set, which limits the report to once. The
    // null result is not cached, so a later call searches again and can find a file that has since
    // appeared.
    if (reported_.insert(file).second) {
        if (!broken) TW_LOGE("texture", "missing picture \"%s\"", file.c_str());
        Trace::emit("missing", file);
    }
    return nullptr;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture* t = Texture::createWithPixels(key, image.getWidth(), image.getHeight(), image.getData());
    if (!t) {
        TW_LOGE("texture", "cannot make texture \"%s\" from an empty image", key.c_str());
        return nullptr;
    }
    return keep(key, t);
}

// Searches by pointer and drops the first match only; a texture stored under two keys keeps its
// other entry and that entry's reference.
void TextureCache::removeTexture(Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            entries_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    it->second->release();
    // Erasing by iterator avoids reading `key` again, which may be the texture's own name and gone
    // after the release.
    entries_.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, tex] : entries_) tex->release();
    entries_.clear();
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    // Pairs with the release in the destructor, so the frame's picture stays alive after the cache
    // lets it go.
    texture->retain();
    f->rect_ = rect;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace tw
