#pragma once
// A node that shows a rectangle of a picture. Its content size is the rectangle's size.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace tw {

class Texture;
class SpriteFrame;
struct PictureCaption;

class Sprite : public Node {
public:
    static Sprite* create();
    // Null (after the texture cache's "missing picture" line) when the picture does not exist.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rectInPixels);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rectInPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rectInPixels);
    bool initWithTexture(Texture* texture, const Rect& rectInPixels);
    bool initWithSpriteFrame(SpriteFrame* frame);
    const char* className() const override { return "Sprite"; }

    // Changes the picture (and the content size to the picture's). False when missing.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // A rectangle of the picture in pixels, origin at the picture's top left.
    void setTextureRect(const Rect& rectInPixels);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& frameName);
    // A new frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // The file or frame name of the shown picture ("" when none).
    const std::string& getPictureName() const { return pictureName_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // The number or name the shown picture carries (its manifest caption), or null. It is drawn
    // over the picture where the picture puts it, upright and unmirrored however the sprite or
    // its parents are flipped, turned or scaled negatively, in the game's language.
    const PictureCaption* getCaption() const { return ownCaption_ ? ownCaption_.get() : caption_.get(); }
    // Words this one piece carries, in place of its picture's (two people drawn from one picture
    // named apart). They stay through later changes of picture; null gives the picture's back.
    void setOwnCaption(std::shared_ptr<const PictureCaption> caption) { ownCaption_ = std::move(caption); }
    // A piece that reuses a numbered picture where its number means nothing hides the caption.
    void setCaptionShown(bool shown) { captionShown_ = shown; }
    bool isCaptionShown() const { return captionShown_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void drawCaption(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B tint) const;

    Texture* texture_ = nullptr;
    Rect rect_;
    std::string pictureName_;
    std::shared_ptr<const PictureCaption> caption_;
    std::shared_ptr<const PictureCaption> ownCaption_;
    bool flipX_ = false, flipY_ = false;
    bool captionShown_ = true;
};

// Draws `caption` over a picture of `size` points shown through `nodeToWorld`: at the caption's
// point of the picture (mirrored with the picture's own flips), its letters upright at the size
// the picture is shown. Sprites and widget pictures share it.
void drawPictureCaption(Renderer& renderer, const PictureCaption& caption, Size size, bool flipX, bool flipY,
                        const AffineTransform& nodeToWorld, Color4B tint);

}  // namespace tw
