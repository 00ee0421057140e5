#pragma once
// A picture known to the engine: a decoded image file, or a placeholder drawn from the picture
// manifest. Pixels are produced only when something draws it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // The label for a language, falling back to the Vietnamese one, then the symbol.
    const std::string& textFor(const std::string& language) const;
};

class Texture : public Ref {
public:
    // A texture of the given pixel size with no pixels yet (a placeholder, or a test's picture).
    static Texture* createEmpty(const std::string& name, int pixelsWide, int pixelsHigh);
    // RGBA8 pixels, row 0 at the top.
    static Texture* createWithPixels(const std::string& name, int pixelsWide, int pixelsHigh,
                                     std::vector<uint8_t> rgba);

    const std::string& name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPixels() const { return !pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Set for pictures drawn from the manifest rather than decoded from a file.
    const PlaceholderLook* placeholder() const { return look_.get(); }
    void setPlaceholder(const PlaceholderLook& look) { look_ = std::make_shared<PlaceholderLook>(look); }

protected:
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<const PlaceholderLook> look_;
};

// Pictures by file name. Removing entries never invalidates a texture a live sprite still holds
// (sprites retain theirs).
class TextureCache {
public:
    static TextureCache* getInstance();
    // The texture for `file`, loading it on first use; null (after one log line) when missing.
    Texture* addImage(const std::string& file);
    Texture* getTextureForKey(const std::string& file) const;
    void addTexture(const std::string& key, Texture* texture);
    void removeTexture(Texture* texture);
    void removeAllTextures();

private:
    struct Entry {
        std::string key;
        Texture* texture;
    };
    std::vector<Entry> entries_;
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

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    std::string name_;
};

}  // namespace tw
