// Feeds arbitrary bytes to the property-list reader and the atlas loader built on it.
#include <cstddef>
#include <cstdint>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        tw::Logger::setMinLevel(static_cast<tw::LogLevel>(static_cast<int>(tw::LogLevel::Error) + 1));
        tw::FileUtils::getInstance()->setDefaultResourceRoot("/nonexistent-tidewit-fuzz");
        return true;
    }();
    (void)once;
    auto* files = tw::FileUtils::getInstance();
    tw::Value v;
    if (files->getValueFromData(data, size, "fuzz.plist", v)) {
        // Walk the result through the conversions a caller would use.
        for (const auto& [k, item] : v.asValueMap()) {
            (void)item.asString();
            (void)item.asInt();
            (void)item.asBool();
            (void)item["frame"].asFloat();
        }
        for (const auto& item : v.asValueVector()) (void)item.asString();
    }
    (void)files->getValueMapFromData(data, size, "fuzz.plist");

    // The atlas loader, against a known picture so the frame checks run.
    auto* textures = tw::TextureCache::getInstance();
    textures->addTexture("fuzz/atlas.png", tw::Texture::createEmpty("fuzz/atlas.png", 256, 128));
    auto* frames = tw::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithData(data, size, "fuzz/atlas.plist", "fuzz/atlas.png");
    frames->removeSpriteFrames();
    textures->removeAllTextures();
    textures->resetMissingReports();
    tw::ReleasePool::instance().drain();
    return 0;
}
