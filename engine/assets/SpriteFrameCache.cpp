/*
 * Keeps named sprite frames, loaded from atlas property lists or added one by one, and holds one
 * reference to each. An atlas goes from file to bytes to a Value tree to addFrames, which finds
 * its texture, checks every rectangle and only then stores frames. A second table remembers which
 * names each atlas brought in, both to skip loading the same file again and to remove its frames
 * together. When the texture is a placeholder, a frame with a manifest entry gets a drawn texture
 * of its own instead of a cut from the shared one.
 */
#include "engine/assets/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PictureManifest.h"
#include "engine/base/Log.h"

namespace tw {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

// Takes its own reference and replaces any frame already stored under the name.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining comes before the release below, so adding the same frame again under its name
    // cannot drop its last reference in between.
    frame->retain();
    frame->setName(name);
    // emplace does not overwrite: for a name already present it returns the existing slot, whose
    // old frame is released before the pointer is swapped.
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

// The cache keeps its reference and adds none for the caller, who must retain the frame to hold it
// beyond its removal from here.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        TW_LOGW("frames", "no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, f] : frames_) f->release();
    frames_.clear();
    // The atlas records go too. Otherwise addSpriteFramesWithFile would see its plist as loaded
    // and return without bringing the frames back.
    framesByAtlas_.clear();
}

// An unknown name is ignored, which lets removeSpriteFramesFromFile run through names that were
// already removed singly. The atlas record stays, so the plist still counts as loaded.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesByAtlas_.find(plist);
    if (it == framesByAtlas_.end()) return;
    // The call changes frames_ only, so the name list and `it` stay valid during the loop.
    for (const auto& n : it->second) removeSpriteFrameByName(n);
    framesByAtlas_.erase(it);
}

// "{{2,3},{10,20}}" flattens to "2,3,10,20" and gives origin 2,3 and size 10,20. `out` is written
// only when the whole text has been accepted.
bool parseRectString(const std::string& text, Rect& out) {
    // Strip braces and spaces, then expect exactly four comma-separated numbers.
    std::string flat;
    int depth = 0, maxDepth = 0;
    for (char c : text) {
        if (c == '{') maxDepth = std::max(maxDepth, ++depth);
        else if (c == '}') {
            if (--depth < 0) return false;
        } else if (c != ' ' && c != '\t') flat += c;
    }
    // The braces must balance and nest exactly two deep, so "{2,3,10,20}" is refused with a
    // maximum depth of 1.
    if (depth != 0 || maxDepth != 2) return false;
    float v[4];
    const char* p = flat.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        double d = std::strtod(p, &end);
        // `end` equal to `p` means that no number was found, as in "2,,10,20".
        if (end == p || !std::isfinite(d)) return false;
        v[i] = static_cast<float>(d);
        p = end;
        if (i < 3) {
            if (*p != ',') return false;
            ++p;
        }
    }
    // Text left after the fourth number, such as a fifth value, makes the rectangle invalid.
    if (*p != '\0') return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The key is the name exactly as passed, and an atlas already recorded counts as success
    // without touching the disk.
    if (framesByAtlas_.count(plist)) return true;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    if (full.empty()) {
        TW_LOGE("frames", "broken atlas \"%s\": file not found on the search paths", plist.c_str());
        return false;
    }
    bool found = false;
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(full, &found);
    if (!found) return false;
    return addSpriteFramesWithData(data.data(), data.size(), plist, textureFile);
}

// Does not look for an earlier load: data given again under the same name is parsed again and
// replaces the frames of the same names.
bool SpriteFrameCache::addSpriteFramesWithData(const uint8_t* data, std::size_t size, const std::string& name,
                                               const std::string& textureFile) {
    Value root;
    if (!FileUtils::getInstance()->getValueFromData(data, size, name, root)) return false;
    return addFrames(root, name, textureFile);
}

namespace {

// Accepts whole and fractional numbers but not numeric strings, and reports a missing key the same
// way as a wrong type.
bool readIntField(const ValueMap& m, const char* key, float& out) {
    auto it = m.find(key);
    if (it == m.end()) return false;
    const Value& v = it->second;
    if (v.getType() != Value::Type::Int && v.getType() != Value::Type::Float) return false;
    out = v.asFloat();
    return true;
}

}  // namespace

bool SpriteFrameCache::addFrames(const Value& root, const std::string& plist, const std::string& textureFile) {
    auto fail = [&](const std::string& path, const std::string& what) {
        TW_LOGE("frames", "broken atlas \"%s\": %s: %s", plist.c_str(), path.c_str(), what.c_str());
        return false;
    };
    if (root.getType() != Value::Type::Map) return fail("(root)", "expected a dictionary");
    const Value& frames = root["frames"];
    if (frames.getType() != Value::Type::Map) return fail("frames", "missing or not a dictionary");
    if (frames.asValueMap().size() > kMaxFrames)
        return fail("frames", "more than " + std::to_string(kMaxFrames) + " frames");

    const std::string dir = FileUtils::directoryOf(plist);
    // The picture is chosen in this order: the caller's texture, the name in the metadata taken
    // relative to the plist's directory, then the plist's own name with its extension replaced, so
    // "ui/board.plist" gives "ui/board.png".
    std::string picture = textureFile;
    if (picture.empty()) {
        const Value& tex = root["metadata"]["textureFileName"];
        // An absent name is allowed and leads to the fallback, but one that is present has to be a
        // non-empty string.
        if (!tex.isNull() && (tex.getType() != Value::Type::String || tex.asString().empty()))
            return fail("metadata/textureFileName", "expected a picture name");
        if (!tex.isNull()) {
            picture = FileUtils::resolveRelative(dir, tex.asString());
        } else {
            auto dot = plist.find_last_of('.');
            picture = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
    }
    TextureCache* textures = TextureCache::getInstance();
    Texture* texture = textures->addImage(picture);
    if (!texture) return fail("metadata/textureFileName", "picture \"" + picture + "\" is missing");
    const float texW = static_cast<float>(texture->pixelsWide()), texH = static_cast<float>(texture->pixelsHigh());

    // Check every frame before adding any, so a broken atlas leaves the cache as it was.
    std::vector<std::pair<std::string, Rect>> parsed;
    parsed.reserve(frames.asValueMap().size());
    for (const auto& [name, entry] : frames.asValueMap()) {
        const std::string path = "frames/" + name;
        if (name.empty()) return fail(path, "empty frame name");
        if (entry.getType() != Value::Type::Map) return fail(path, "expected a dictionary");
        const ValueMap& m = entry.asValueMap();
        if (m.count("rotated") && m.at("rotated").asBool()) return fail(path + "/rotated", "rotated frames are not supported");
        Rect r;
        if (auto it = m.find("frame"); it != m.end()) {
            if (it->second.getType() != Value::Type::String || !parseRectString(it->second.asString(), r))
                return fail(path + "/frame", "expected \"{{x,y},{width,height}}\"");
        } else if (!(readIntField(m, "x", r.origin.x) && readIntField(m, "y", r.origin.y) &&
                     readIntField(m, "width", r.size.width) && readIntField(m, "height", r.size.height))) {
            return fail(path, "needs \"frame\" or the numbers x, y, width and height");
        }
        // Touching the edge is allowed: in a picture 100 wide, x 90 with width 10 fits and width
        // 11 does not. Writing the test as a negated whole also refuses NaN, for which each
        // comparison is false.
        if (!(r.size.width > 0 && r.size.height > 0 && r.origin.x >= 0 && r.origin.y >= 0 &&
              r.maxX() <= texW && r.maxY() <= texH)) {
            return fail(path, formatString("rectangle {{%g,%g},{%g,%g}} does not lie inside the %dx%d picture \"%s\"",
                                           r.origin.x, r.origin.y, r.size.width, r.size.height, texture->pixelsWide(),
                                           texture->pixelsHigh(), picture.c_str()));
        }
        parsed.emplace_back(name, r);
    }

    // Creating this record marks the atlas as loaded, so it waits until nothing above can fail any
    // more. A refused atlas can then be tried again.
    std::vector<std::string>& names = framesByAtlas_[plist];
    for (const auto& [name, rect] : parsed) {
        SpriteFrame* frame = nullptr;
        // A placeholder atlas shows each frame with the manifest's look for it, when it has one,
        // so the pieces of a board stay distinct and labelled; a frame of a real atlas takes only
        // the caption of its entry.
        const PictureEntry* own = textures->findPlaceholder(FileUtils::resolveRelative(dir, name));
        if (!own) own = textures->findPlaceholder(name);
        if (own && texture->placeholder()) {
            // The new texture covers just this frame, so its rectangle starts at 0,0 instead of
            // the position in the atlas. Fractional sizes are cut to whole pixels for the texture.
            Texture* t = Texture::createEmpty(FileUtils::resolveRelative(dir, name), static_cast<int>(rect.size.width),
                                              static_cast<int>(rect.size.height));
            t->setPlaceholder(own->look);
            t->setCaption(own->caption);
            frame = SpriteFrame::create(t, Rect{{0, 0}, rect.size});
        } else {
            frame = SpriteFrame::create(texture, rect);
        }
        // Covers both branches. The caption is null when the manifest entry has none.
        if (frame && own) frame->setCaption(own->caption);
        addSpriteFrame(frame, name);
        names.push_back(name);
    }
    return true;
}

}  // namespace tw
