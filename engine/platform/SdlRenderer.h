#pragma once
// The drawing back end over an SDL_Renderer: the window's (accelerated or software) one, or a
// software one drawing into memory (SoftwareRenderer). Any affine transform of a picture is drawn
// as it is, each by the cheapest exact means: a plain copy when the picture stays upright (any
// scale, flip, opacity, tint), a rotated copy when it is turned, textured triangles only when it
// is sheared. Design points (y up) are stretched over the whole output (exact fit).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/SurfaceBlend.h"
#include "engine/scene/Renderer.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace tw {

class Texture;

class SdlRenderer : public Renderer {
public:
    // `target` is not owned and must outlive this object.
    // `surface` (not owned either) is what a software `target` draws into, if known, or the
    // window whose surface it draws into: upright pictures are then copied into it directly.
    explicit SdlRenderer(SDL_Renderer* target, SDL_Surface* surface = nullptr, SDL_Window* window = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and takes its size and the design size for this frame.
    void beginFrame(Color4B clear = Color4B{0, 0, 0, 255});
    // Frees cached pictures nobody else holds and text not drawn for a while.
    void endFrame();

    void drawPicture(const Texture& texture, const Rect& texRect, const Rect& quad,
                     const AffineTransform& nodeToWorld, Color4B tint, bool flipX, bool flipY) override;
    void drawSolidRect(const Rect& quad, const AffineTransform& nodeToWorld, Color4B color) override;
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color, const AffineTransform& nodeToWorld) override;
    void drawText(const std::string& utf8, const TextStyle& style, const Rect& box,
                  const AffineTransform& nodeToWorld, Color4B color) override;
    // The rim and the text are rasterised together once per line, colours and size.
    void drawOutlinedText(const std::string& utf8, const TextStyle& style, const Rect& box,
                          const AffineTransform& nodeToWorld, Color4B color, Color4B rim, float rimWidth) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    // Output pixels (origin top left) of a design point.
    Vec2 toOutput(Vec2 design) const { return {design.x * sx_, outH_ - design.y * sy_}; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    std::size_t cachedPictureCount() const { return pictures_.size(); }
    std::size_t cachedTextCount() const { return texts_.size() + outlined_.size(); }
    // Drops every cached texture (the language changed, or the target is about to go).
    void clearCaches();

    // Lines of text and placeholders unused for this many frames are freed.
    static constexpr uint64_t kEvictAfterFrames = 120;

private:
    // A picture as the output takes it: its pixels (the texture's own, or painted here) and,
    // once an SDL call needs it, an SDL texture of them.
    // A turned or stretched copy of a picture made once for a pose (angle, size, flips), so a
    // picture that keeps its pose costs a plain copy a frame. Its box's corner is at `left`,
    // `top` from the corner of the rectangle the picture is drawn in.
    struct Turned {
        int fromX = 0, fromY = 0, fromW = 0, fromH = 0;
        double angle = 0;
        int w = 0, h = 0;
        int flip = 0;  // SDL_RendererFlip
        std::vector<uint8_t> pixels;
        int width = 0, height = 0, left = 0, top = 0;
        uint64_t lastUsed = 0;
    };
    struct Raster {
        SDL_Texture* texture = nullptr;
        const uint8_t* pixels = nullptr;  // RGBA8 rows of `width`, or null
        std::vector<uint8_t> own;         // pixels painted here
        std::string name;                 // for error lines
        int width = 0, height = 0;        // may differ from the picture's (placeholders)
        bool opaque = false;              // every pixel: drawn at full opacity it needs no blending
        bool failed = false;              // the upload failed once; not tried again
        std::vector<Turned> turned;       // poses drawn lately, at most kTurnedPoses
    };
    static constexpr std::size_t kTurnedPoses = 32;
    struct Picture {
        RefPtr<Texture> source;  // held so the address cannot be reused while cached
        Raster raster;
        std::string language;    // placeholders are painted per language
        uint64_t lastUsed = 0;
    };
    struct Text {
        Raster raster;
        int rim = 0;  // outlined lines: the rim's width in pixels on each side
        uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, std::string>;  // face file, pixel size, line
    // ... and the text's and the rim's colours, the rim's width in pixels
    using OutlinedKey = std::tuple<std::string, int, std::string, uint32_t, uint32_t, int>;

    // Where a texture's source rectangle lands: its top-left, top-right and bottom-left corners
    // in output pixels.
    struct Placement {
        Vec2 topLeft, topRight, bottomLeft;
    };

    Picture* picture(const Texture& texture);
    // keepPixelSize: an upright texture within two pixels of its own size is shown at that size.
    void drawTexture(Raster& raster, const SDL_FRect& source, const Placement& at, Color4B tint,
                     bool keepPixelSize = false);
    SDL_Texture* uploaded(Raster& raster);
    void keepPixels(Raster& raster, std::vector<uint8_t> pixels, int width, int height);
    void drawSheared(Raster& raster, const SDL_FRect& source, const Placement& at, Color4B tint);
    // The pose of `raster` turned by `angle` degrees in a w x h rectangle, made when missing.
    const Turned* turned(Raster& raster, const SDL_Rect& from, double angle, int w, int h, int flip);
    PixelRect currentClip() const;
    Text* text(const std::string& file, int pixelSize, const std::string& line);
    Text* outlined(const OutlinedKey& key, Color4B color, Color4B rim);
    // Each line of `utf8` laid out in `box` as drawText lays it out: `draw` gets the line, its
    // top-left corner and the rasterising scale (texture pixels per point).
    template <class Draw>
    void layOutLines(const std::string& utf8, const TextStyle& style, const Rect& box, const AffineTransform& m,
                     int& pixelSize, Draw&& draw);
    void fillPolygon(const std::vector<Vec2>& outputPoints, Color4B color);
    float outputScale(const AffineTransform& m) const;

    SDL_Renderer* target_;
    bool software_ = false;  // SDL's own rasteriser draws (asked once: the kind never changes)
    SDL_Surface* fixedSurface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // this frame's surface written directly, or null
    SDL_Surface* turnSurface_ = nullptr;  // where poses are turned, by a renderer of its own
    SDL_Renderer* turnRenderer_ = nullptr;
    int outW_ = 1, outH_ = 1;
    float sx_ = 1, sy_ = 1;
    uint64_t frame_ = 0;
    std::string language_;
    bool clippedOut_ = false;
    std::vector<std::tuple<int, int, int, int>> clips_;
    std::unordered_map<const Texture*, Picture> pictures_;
    std::map<TextKey, Text> texts_;
    std::map<OutlinedKey, Text> outlined_;
};

}  // namespace tw
