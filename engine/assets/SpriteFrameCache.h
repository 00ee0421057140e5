#pragma once
// Named sprite frames, filled from atlas files (property lists naming rectangles of one picture;
// layout in README.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/assets/Value.h"

namespace tw {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // The frames are let go at exit, so nothing they hold shows as leaked.
    ~SpriteFrameCache() { removeSpriteFrames(); }
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Like getSpriteFrameByName without the warning for a missing name.
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t frameCount() const { return frames_.size(); }
    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);

    // Adds every frame of an atlas. The picture is the atlas's metadata/textureFileName (relative
    // to the atlas), else the atlas name with ".png". False, after one error line naming the file
    // and the path inside it, when the atlas or its picture is broken; then no frame is added.
    // Loading the same atlas again is a no-op.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the picture given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The same from bytes in memory; `nameForErrors` also anchors relative picture names.
    bool addSpriteFramesWithData(const uint8_t* data, std::size_t size, const std::string& nameForErrors,
                                 const std::string& textureFile = "");
    // Removes the frames an atlas added.
    void removeSpriteFramesFromFile(const std::string& plist);

    // Atlases hold at most this many frames.
    static constexpr std::size_t kMaxFrames = 65536;

private:
    bool addFrames(const Value& root, const std::string& plist, const std::string& textureFile);

    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, std::vector<std::string>> framesByAtlas_;
};

// Parses "{{x,y},{w,h}}" (spaces allowed). False when the text is not such a rectangle.
bool parseRectString(const std::string& text, Rect& out);

}  // namespace tw
