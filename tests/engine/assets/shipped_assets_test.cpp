// Loads every shipped dictionary, atlas, tile map and the picture manifest, so a broken asset
// fails CI rather than a player's game. UI layouts (the other .json files) are checked by the ui
// tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "capture.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PictureManifest.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"

using namespace tw;
using twtest::Capture;
namespace fs = std::filesystem;

namespace {

// Points the shared instances at the source tree's assets instead of the fixtures. They outlive
// the test, so TearDown puts the fixture setup back for whatever runs next in the process.
class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        twtest::useFixtures();
        FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        TextureCache::getInstance()->setManifestFile("");
    }
    void TearDown() override { twtest::useFixtures(); }

    // Paths below assets/ with one of the extensions, sorted.
    static std::vector<std::string> filesWith(std::initializer_list<const char*> exts) {
        std::vector<std::string> out;
        std::error_code ec;
        // With an error_code, opening and advancing the walk report trouble through ec instead of
        // throwing, and the loop ends at the first error. A missing folder gives an empty list.
        for (auto it = fs::recursive_directory_iterator(TW_SOURCE_ASSETS, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const std::string ext = it->path().extension().string();
            // The extension includes its dot and is compared exactly, so ".PNG" would not match
            // ".png". Results are relative with forward slashes, ready to be looked up under the
            // root.
            for (const char* e : exts)
                if (ext == e) out.push_back(fs::relative(it->path(), TW_SOURCE_ASSETS).generic_string());
        }
        // Directory order is unspecified; sorting makes runs repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_F(ShippedAssets, PictureManifestIsValidAndSortedByName) {
    // pictures.json and each file under pictures/: valid, sorted within the file, no name twice.
    const std::vector<std::string> files = PictureManifest::shippedFiles(TW_SOURCE_ASSETS);
    ASSERT_FALSE(files.empty());
    Capture cap;
    PictureManifest all;
    EXPECT_TRUE(all.loadShipped(TW_SOURCE_ASSETS)) << cap.all();
    EXPECT_TRUE(cap.errors.empty()) << cap.all();
    EXPECT_GT(all.size(), 0u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        bool found = false;
        const std::string text = FileUtils::getInstance()->getStringFromFile(file, &found);
        ASSERT_TRUE(found);
        // The ordered type keeps names as the file has them, while plain json would sort them and
        // hide a misplaced one. With exceptions off, bad text gives a discarded value.
        auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        std::string previous;
        for (const auto& [name, entry] : doc["pictures"].items()) {
            // The comparison is by bytes, so capitals sort before small letters: "Z.png" comes
            // before "a.png".
            EXPECT_LT(previous, name) << file << ": \"" << name << "\" is out of order (or repeated)";
            previous = name;
        }
    }
}

TEST_F(ShippedAssets, EveryDictionaryAndAtlasLoads) {
    for (const auto& file : filesWith({".plist", ".xml"})) {
        SCOPED_TRACE(file);
        bool found = false;
        const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(file, &found);
        ASSERT_TRUE(found);
        const std::string text(bytes.begin(), bytes.end());
        if (text.find("<plist") == std::string::npos) continue;  // some other XML, not a dictionary
        Capture cap;
        Value root;
        EXPECT_TRUE(FileUtils::getInstance()->getValueFromData(bytes.data(), bytes.size(), file, root)) << cap.all();
        // A top-level "frames" key marks an atlas, which then also has to load through the sprite
        // frame cache, with its errors landing in the same Capture.
        if (root.getType() == Value::Type::Map && root.asValueMap().count("frames")) {
            EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file)) << cap.all();
        }
        EXPECT_TRUE(cap.errors.empty()) << cap.all();
    }
}

TEST_F(ShippedAssets, EveryTileMapLoads) {
    for (const auto& file : filesWith({".tmx"})) {
        SCOPED_TRACE(file);
        Capture cap;
        EXPECT_NE(TMXTiledMap::create(file), nullptr) << cap.all();
        EXPECT_TRUE(cap.errors.empty()) << cap.all();
        // The test holds no reference to the map, so draining the pool here lets each one go
        // before the next is loaded.
        ReleasePool::instance().drain();
    }
}
