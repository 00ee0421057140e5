#pragma once
// A picture known to the engine: a decoded image file, or a placeholder drawn from the picture
// manifest. Pixels are produced only when something draws it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tw {

// How a picture with no file is drawn: the picture manifest's entry for it.
struct PlaceholderLook {
    enum class Shape { Rect, RoundRect, Circle, Ellipse, Triangle, Diamond, None };
    Shape shape = Shape::Rect;
    Color4B fill{200, 200, 200, 255};
    Color4B outline{40, 40, 40, 255};
    Color4B textColor{20, 20, 20, 255};
    std::map<std::string, std::string> labels;  // language suffix ("" Vietnamese, "e" English) -> text
    std::string symbol;                          // a short sign shown when there is no label
    // The least size, in points, its words shrink to when fitted to the picture (the manifest's
    // "letters"; 22 for a text or panel picture, 18 for the others).
    float letterFloor = 18;
    // The label for a language, falling back to the Vietnamese one, then the symbol.
    const std::string& textFor(const std::string& language) const;
};

// A number or name a drawn piece carries (a bag's value, a child's age). The picture itself may
// be flipped or turned by the game; the caption is drawn upright over it by the sprite, so its
// words never read backwards.
struct PictureCaption {
    std::map<std::string, std::string> texts;  // language suffix -> text, as PlaceholderLook::labels
    bool hasAt = false;
    Vec2 at;                 // points from the picture's bottom left; the centre when !hasAt
    float size = 0;          // letter size in points; 0 means 0.4 x the picture's height
    Color4B color{20, 20, 20, 255};
    bool hasOutline = false;
    Color4B outline{255, 255, 255, 255};
    bool frontOnly = false;  // printed on one face of a card: hidden while the piece shows its back
    // The text for a language, falling back to the Vietnamese one ("" when there is none).
    const std::string& textFor(const std::string& language) const;
};

class Texture : public Ref {
public:
    // A texture of the given pixel size with no pixels yet (a placeholder, or a test's picture).
    static Texture* createEmpty(const std::string& name, int pixelsWide, int pixelsHigh);
    // RGBA8 pixels, row 0 at the top.
    static Texture* createWithPixels(const std::string& name, int pixelsWide, int pixelsHigh,
                                     PixelBytes rgba);
    static Texture* createWithPixels(const std::string& name, int pixelsWide, int pixelsHigh,
                                     const std::vector<uint8_t>& rgba);
    // Decodes PNG or JPEG bytes; null after an error line naming `name` when they are not one.
    static Texture* createWithImageData(const std::string& name, const uint8_t* data, std::size_t size);
    // PNG or JPEG bytes whose header has been read: the pixels are decoded the first time
    // something asks for them, so a screen pays only for the pictures it draws. Null after an
    // error line when the header is not one we can read. Should the rest of the file turn out
    // broken, the texture shows `fallback` (its manifest look) if there is one, else nothing.
    static Texture* createDeferred(const std::string& name, std::vector<uint8_t> encoded,
                                   std::shared_ptr<const PlaceholderLook> fallback = nullptr);

    const std::string& name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Both decode a deferred picture first.
    bool hasPixels() const {
        decodePending();
        return !pixels_.empty();
    }
    const PixelBytes& pixels() const {
        decodePending();
        return pixels_;
    }
    // True while a deferred picture has not been decoded yet.
    bool decodePendingYet() const { return encoded_ != nullptr; }
    // Set for pictures drawn from the manifest rather than decoded from a file (and for a deferred
    // picture whose decoding failed, once it was tried).
    const PlaceholderLook* placeholder() const { return look_.get(); }
    void setPlaceholder(const PlaceholderLook& look) { look_ = std::make_shared<PlaceholderLook>(look); }
    // The manifest's caption for this picture, whether it is a file or a placeholder; null if none.
    const std::shared_ptr<const PictureCaption>& caption() const { return caption_; }
    void setCaption(std::shared_ptr<const PictureCaption> caption) { caption_ = std::move(caption); }

protected:
    // Decoding on demand does not change what the texture is, only when the work is done.
    void decodePending() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    mutable PixelBytes pixels_;
    mutable std::unique_ptr<const std::vector<uint8_t>> encoded_;  // a deferred picture's file bytes
    mutable std::shared_ptr<const PlaceholderLook> look_;
    std::shared_ptr<const PlaceholderLook> fallback_;
    std::shared_ptr<const PictureCaption> caption_;
};

class Image;
class PictureManifest;
struct PictureEntry;

// Pictures by file name. A name resolves to a PNG or JPEG file on the search paths, else to a
// placeholder from the picture manifest, else it is missing: one log line and one "missing"
// trace event per name, and a null texture. Removing entries never invalidates a texture a live
// sprite still holds (sprites retain theirs).
class TextureCache {
public:
    static TextureCache* getInstance();
    // The texture for `file`, loading it on first use; null (after one log line) when missing.
    Texture* addImage(const std::string& file);
    // A texture made from a decoded image, cached under `key` (replacing what was there).
    Texture* addImage(const Image& image, const std::string& key);
    Texture* getTextureForKey(const std::string& file) const;
    void addTexture(const std::string& key, Texture* texture);
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t textureCount() const { return entries_.size(); }

    // Decoded files outlive their removal from the cache (screens empty it when they close), so
    // opening a screen again decodes nothing: up to keptBytesLimit() bytes of pixels, the least
    // recently asked for going first. A kept picture is used again only while its file (the same
    // path, size and modification time) is unchanged.
    static constexpr std::size_t kDefaultKeptBytes = std::size_t{128} << 20;
    void setKeptBytesLimit(std::size_t bytes);  // 0 keeps nothing (and frees what is kept)
    std::size_t keptBytesLimit() const { return keptLimit_; }
    std::size_t keptBytes() const { return keptBytes_; }
    std::size_t keptCount() const { return kept_.size(); }

    // The manifest file (resolved through the search paths). Default: "pictures.json" at the
    // resource root. Read on first need, and again after this call or a change of resource root.
    void setManifestFile(const std::string& file);
    const PictureManifest& manifest();
    // The manifest entry for a picture name, or null.
    const PictureEntry* findPlaceholder(const std::string& name);
    // Forgets which names were reported missing, so they are reported again (tests, reloads).
    void resetMissingReports() { reported_.clear(); }

    TextureCache();
    ~TextureCache();

private:
    Texture* loadFile(const std::string& file, const std::string& fullPath, const PictureEntry* entry, bool& broken);
    Texture* keep(const std::string& key, Texture* texture);
    struct FileStamp {
        long long size = -1, modified = 0, inode = 0;
        bool operator==(const FileStamp& o) const { return size == o.size && modified == o.modified && inode == o.inode; }
    };
    struct Kept {
        std::string key;  // picture name and the file it came from
        RefPtr<Texture> texture;
        FileStamp stamp;
        std::size_t bytes = 0;
    };
    static FileStamp stampOf(const std::string& fullPath);
    Texture* findKept(const std::string& key, const FileStamp& stamp);
    void rememberKept(const std::string& key, const FileStamp& stamp, Texture* texture);
    void trimKept();

    std::unordered_map<std::string, Texture*> entries_;
    std::list<Kept> kept_;  // most recently asked for first
    std::unordered_map<std::string, std::list<Kept>::iterator> keptIndex_;
    std::size_t keptBytes_ = 0;
    std::size_t keptLimit_ = kDefaultKeptBytes;
    std::set<std::string> reported_;
    std::unique_ptr<PictureManifest> manifest_;
    std::string manifestFile_;
    std::string manifestLoadedFrom_;
    bool manifestLoaded_ = false;
};

// A rectangle (pixels, origin top left) of a texture, with a name when it comes from an atlas.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels);
    ~SpriteFrame() override;
    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    // The words the frame's piece carries (from the manifest entry of the frame's name).
    const std::shared_ptr<const PictureCaption>& getCaption() const { return caption_; }
    void setCaption(std::shared_ptr<const PictureCaption> caption) { caption_ = std::move(caption); }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    std::string name_;
    std::shared_ptr<const PictureCaption> caption_;
};

}  // namespace tw
