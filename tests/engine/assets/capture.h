#pragma once
// Test helper: collects log lines and trace events while alive, and points the file search at the
// test fixtures.
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Trace.h"

namespace twtest {

struct Capture {
    std::vector<std::string> errors;   // "tag: text" of warn and error lines
    std::vector<std::string> missing;  // details of "missing" trace events

    Capture() {
        tw::Logger::setSink([this](tw::LogLevel l, const std::string& tag, const std::string& text) {
            if (l >= tw::LogLevel::Warn) errors.push_back(tag + ": " + text);
        });
        tw::Trace::setSink([this](const std::string& kind, const std::string& details) {
            if (kind == "missing") missing.push_back(details);
        });
    }
    ~Capture() {
        tw::Logger::setSink(nullptr);
        tw::Trace::setSink(nullptr);
    }
    std::string all() const {
        std::string s;
        for (const auto& e : errors) s += e + "\n";
        return s;
    }
};

// Resource root = tests/fixtures, manifest = tests/fixtures/assets/pictures.json, caches empty.
inline void useFixtures() {
    auto* fu = tw::FileUtils::getInstance();
    fu->setDefaultResourceRoot(TW_FIXTURES);
    fu->setSearchPaths({});
    tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
    auto* tc = tw::TextureCache::getInstance();
    tc->removeAllTextures();
    tc->resetMissingReports();
    tc->setManifestFile(std::string(TW_FIXTURES) + "/assets/pictures.json");
    tw::ReleasePool::instance().drain();
}

}  // namespace twtest
