#pragma once
// Named sprite frames, filled from atlas files.
#include <string>
#include <unordered_map>

#include "engine/assets/Texture.h"

namespace tw {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    std::unordered_map<std::string, SpriteFrame*> frames_;
};

}  // namespace tw
