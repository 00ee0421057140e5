#pragma once
// One picture a widget shows: a rectangle of a texture, retained while shown. Widgets that lose a
// picture (a missing file) keep an empty one and draw nothing for it.
#include <string>

#include "engine/assets/Texture.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tw {
class Renderer;
}

namespace tw::ui {

// Where a picture name is looked up: a picture file (or a sprite frame of that name), or only the
// sprite frames of loaded atlases.
enum class TextureResType { LOCAL, PLIST };

class Picture {
public:
    // "" clears the picture quietly; a missing picture clears it after the texture cache's log line.
    bool load(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void clear();
    bool empty() const { return !texture_; }
    Size size() const { return rect_.size; }
    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }

    // Stretches the picture over `quad` (node space). With scale9, the corners keep their pixel
    // size and only the edges and the centre stretch; capInsets is the centre rectangle in pixels
    // from the picture's top left, and a zero rectangle means the middle third.
    void draw(Renderer& renderer, const Rect& quad, const AffineTransform& nodeToWorld, Color4B tint,
              bool scale9 = false, const Rect& capInsets = Rect()) const;

    // Where `draw` with the same arguments puts the picture's caption (see tw::captionRect); a
    // zero rectangle when it has none.
    Rect captionRect(const Rect& quad, const AffineTransform& nodeToWorld, bool scale9 = false) const;

    // The transform `draw` carries the caption's picture points to the world with; false when the
    // picture has no caption.
    bool captionTransform(const Rect& quad, const AffineTransform& nodeToWorld, bool scale9, AffineTransform& out) const;

    // True when `name` can be shown (a known texture or sprite frame, or a file the cache loads).
    static bool exists(const std::string& name, TextureResType type = TextureResType::LOCAL);

private:
    // The texture's manifest caption, if any, over the picture where `draw` put it.
    void drawCaption(Renderer& renderer, const Rect& quad, const AffineTransform& nodeToWorld, Color4B tint,
                     bool keepSize) const;
    // From picture points to the node space of `quad`, for the caption; false when there is none.
    bool captionPlace(const Rect& quad, bool keepSize, AffineTransform& toQuad) const;

    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

// The tint of a widget's displayed colour and opacity; `dim` greys it (a dimmed widget with no
// disabled picture of its own).
Color4B widgetTint(const Color3B& displayedColor, uint8_t displayedOpacity, bool dim);

}  // namespace tw::ui
