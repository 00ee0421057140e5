/*
 * Checks how picture files and manifest entries become textures and sprites, and what is logged
 * when they can't. Most cases ask the shared texture cache for a name: a real file gives pixels, a
 * name known just to the manifest gives a placeholder look, and anything else gives null and one
 * error line. Other cases write their own PNG files into a temporary directory to follow decoding,
 * keeping and saving, or feed bytes straight to the image and manifest readers. The cache, file
 * search and release pool are shared by the whole process, so the fixture resets them around each
 * of its cases, and a test counts errors from the moment it creates its Capture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "capture.h"
#include "engine/assets/Image.h"
#include "engine/assets/PictureManifest.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Sprite.h"

using namespace tw;
using twtest::Capture;

namespace {

// Shared set-up for cases that go through the texture cache. The cache outlives a single test, so
// state left in it would change which pointers, counts and log lines the next test sees.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        twtest::useFixtures();
        cache->setKeptBytesLimit(0);  // each case counts what it keeps from nothing
        // The limit of 0 has just emptied the store of kept pictures; the normal bound must be
        // back before the test body, or nothing would be kept for reuse.
        cache->setKeptBytesLimit(TextureCache::kDefaultKeptBytes);
    }
    // Tests move the resource root, search paths, manifest and byte limit. All four are put back
    // here, even after a failed assertion has left the test body early.
    void TearDown() override {
        twtest::useFixtures();
        cache->setKeptBytesLimit(TextureCache::kDefaultKeptBytes);
    }
    TextureCache* cache = TextureCache::getInstance();
};

// Copies the characters without a terminating zero, so the text handed to the decoder is as long
// as it looks.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST_F(TextureTest, RealPngIsDecodedToRgbaWithRowZeroAtTheTop) {
    Texture* t = cache->addImage("assets/real/rgb3x2.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 3);
    EXPECT_EQ(t->pixelsHigh(), 2);
    EXPECT_EQ(t->placeholder(), nullptr) << "a real file wins over the manifest";
    // Six pixels of four bytes, row by row: red, green, blue, then white, black and fully
    // transparent. A picture decoded bottom row first would begin with white.
    const std::vector<uint8_t> expect = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                         255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(t->pixels(), expect);
    EXPECT_EQ(cache->addImage("assets/real/rgb3x2.png"), t) << "cached by name";
}

TEST_F(TextureTest, JpegIsDecodedToOpaqueRgba) {
    Texture* t = cache->addImage("assets/real/orange16x8.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 16);
    EXPECT_EQ(t->pixelsHigh(), 8);
    ASSERT_EQ(t->pixels().size(), 16u * 8u * 4u);
    // Column 9 of row 5, which is byte 4 * (16 * 5 + 9) = 356. JPEG is lossy, so the colours are
    // compared within 4, while alpha, which the format doesn't carry, must be exactly 255.
    const uint8_t* p = &t->pixels()[4 * (16 * 5 + 9)];
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 100, 4);
    EXPECT_NEAR(p[2], 50, 4);
    EXPECT_EQ(p[3], 255);
}

TEST_F(TextureTest, ManifestPicturesArePlaceholdersOfTheirSizeWithNoPixels) {
    Sprite* s = Sprite::create("assets/ui/bt_go.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(120, 60));
    const Texture* t = s->getTexture();
    EXPECT_FALSE(t->hasPixels());
    ASSERT_NE(t->placeholder(), nullptr);
    const PlaceholderLook& look = *t->placeholder();
    EXPECT_EQ(look.shape, PlaceholderLook::Shape::RoundRect);
    EXPECT_EQ(look.fill, Color4B(0x3a, 0x8f, 0xd8, 255));
    EXPECT_EQ(look.textFor("e"), "Go");
    EXPECT_EQ(look.textFor(""), "Đi");
    // A language without a text of its own falls back to the entry under the empty key, so "fr"
    // shows the same words as "".
    EXPECT_EQ(look.textFor("fr"), "Đi");

    // Defaults fill in what an entry leaves out.
    Texture* tiles = cache->addImage("tmx/tiles.png");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->contentSize(), Size(128, 64));
    EXPECT_EQ(tiles->placeholder()->fill, Color4B(0xcc, 0xcc, 0xcc, 255));
    EXPECT_EQ(tiles->placeholder()->textFor("e"), "#");
}

TEST_F(TextureTest, MissingPictureLogsOneLineOncePerNameAndGivesNull) {
    Capture cap;
    EXPECT_EQ(Sprite::create("assets/ui/nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create("assets/ui/nothing.png"), nullptr);
    EXPECT_EQ(cache->addImage("assets/ui/nothing.png"), nullptr);
    // Three requests, two through Sprite and one through the cache, share a single report. The
    // count starts fresh because the fixture clears the record of names already reported.
    ASSERT_EQ(cap.errors.size(), 1u) << cap.all();
    EXPECT_EQ(cap.errors[0], "texture: missing picture \"assets/ui/nothing.png\"");
    EXPECT_EQ(cap.missing, std::vector<std::string>{"assets/ui/nothing.png"});
}

TEST_F(TextureTest, RemovingAllTexturesLeavesTexturesOfLiveSpritesIntact) {
    // The RefPtr keeps the sprite, and through it the texture, alive while the cache is emptied
    // and the pool drained.
    RefPtr<Sprite> s(Sprite::create("assets/real/rgb3x2.png"));
    ASSERT_TRUE(s);
    // A plain pointer that owns nothing. Once the sprite is gone it stays valid just because the
    // cache keeps the decoded picture.
    Texture* t = s->getTexture();
    cache->removeAllTextures();
    ReleasePool::instance().drain();
    EXPECT_EQ(cache->getTextureForKey("assets/real/rgb3x2.png"), nullptr);
    s.reset();
    ReleasePool::instance().drain();
    // This has to be an assertion that stops the test: with nothing kept, the next line would read
    // through a dangling pointer.
    ASSERT_EQ(cache->keptCount(), 1u) << "the decoded file is kept for the next use";
    EXPECT_EQ(t->pixels().size(), 24u);
    EXPECT_EQ(cache->addImage("assets/real/rgb3x2.png"), t) << "asked again, it is not decoded again";
}

TEST_F(TextureTest, KeptPicturesFollowTheirFilesAndStayWithinTheirBound) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directories.
    const fs::path dir = fs::temp_directory_path() / ("tw_kept_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    // Writes a 2 x 2 picture of one colour. Its red value tells which file, and which writing of
    // it, a texture came from, and its pixels take 2 * 2 * 4 = 16 bytes, the unit of the limit
    // used further down.
    auto write = [&](const fs::path& p, uint8_t red) {
        const std::vector<uint8_t> rgba = {red, 0, 0, 255, red, 0, 0, 255, red, 0, 0, 255, red, 0, 0, 255};
        ASSERT_TRUE(Image::saveToPNG(p.string(), 2, 2, rgba));
    };
    write(dir / "a" / "p.png", 10);
    write(dir / "b" / "p.png", 20);
    write(dir / "a" / "q.png", 30);
    write(dir / "a" / "r.png", 40);
    FileUtils::getInstance()->setDefaultResourceRoot(dir.string());
    FileUtils::getInstance()->setSearchPaths({"a"});
    // Gives the first red byte of the named picture, or -1 when there is no texture or it has no
    // pixels. Asking hasPixels() first makes a file that is still waiting get decoded.
    auto red = [&](const char* name) {
        Texture* t = cache->addImage(name);
        return t && t->hasPixels() ? t->pixels()[0] : -1;
    };
    // Each step lets go of everything, as a closing screen does, then asks for "p.png" again.
    auto closeScreen = [&] {
        // Both steps are needed: the cache gives up its textures, then the pool gives up the
        // references still waiting in it. A RefPtr held by the test isn't affected.
        cache->removeAllTextures();
        ReleasePool::instance().drain();
    };
    // Held to the end of the test so that its address can't be given to another texture, which
    // would make the pointer comparison below pass by accident.
    RefPtr<Texture> first(cache->addImage("p.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixels()[0], 10);
    closeScreen();
    EXPECT_EQ(cache->addImage("p.png"), first.get()) << "reopened: the same decoded picture";

    const struct {
        const char* what;
        std::function<void()> change;
        int red;
    } cases[] = {
        {"file rewritten", [&] { write(dir / "a" / "p.png", 11); }, 11},
        {"another search path finds another file", [&] { FileUtils::getInstance()->setSearchPaths({"b", "a"}); }, 20},
        {"back to the first path", [&] { FileUtils::getInstance()->setSearchPaths({"a"}); }, 11},
        {"file removed and put back changed", [&] {
             fs::remove(dir / "a" / "p.png");
             write(dir / "a" / "p.png", 12);
         }, 12},
    };
    // The cases build on each other and must run in this order. The third expects 11 and not 10
    // because the first rewrote a/p.png, and the second merely looked elsewhere, finding b/p.png
    // with 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture is released before its file or search path changes, so the next request
        // meets a kept copy that no longer matches and has to notice it.
        closeScreen();
        c.change();
        EXPECT_EQ(red("p.png"), c.red);
    }

    // Room for two 2 x 2 pictures: the least recently asked for goes first.
    closeScreen();
    // 32 bytes, exactly two pictures of 16. Lowering the limit must also trim what is already
    // kept, which the next line checks.
    cache->setKeptBytesLimit(2 * 16);
    EXPECT_LE(cache->keptBytes(), 32u);
    // Holding q matters for the last comparison of this part: while the old texture lives, a newly
    // decoded one can't land on its address and look like the same object.
    RefPtr<Texture> p(cache->addImage("p.png")), q(cache->addImage("q.png"));
    ASSERT_TRUE(p && q);
    closeScreen();
    // This request makes p more recently used than q. When r then brings the total to 48 bytes, q
    // is the one to go and p stays.
    EXPECT_EQ(cache->addImage("p.png"), p.get());
    closeScreen();
    ASSERT_NE(cache->addImage("r.png"), nullptr);
    EXPECT_EQ(cache->keptCount(), 2u);
    EXPECT_EQ(cache->addImage("p.png"), p.get()) << "recently used: kept";
    EXPECT_NE(cache->addImage("q.png"), q.get()) << "the oldest was let go and is decoded anew";

    // A limit of 0 empties the store at once, without waiting for another request.
    cache->setKeptBytesLimit(0);
    EXPECT_EQ(cache->keptCount(), 0u);
    EXPECT_EQ(cache->keptBytes(), 0u);
    fs::remove_all(dir);
}

TEST_F(TextureTest, SavedPngDecodesToTheSamePixels) {
    namespace fs = std::filesystem;
    const std::string path = (fs::temp_directory_path() / ("tw_save_" + std::to_string(::getpid()) + ".png")).string();
    std::vector<uint8_t> rgba(5 * 4 * 4);
    // Fills 80 bytes with steps of 7, wrapping past 255: the last is 79 * 7 = 553, stored as 41.
    // Alpha varies too (21, 49 and so on), so a save that mixed alpha into the colours would not
    // give back equal bytes.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(Image::saveToPNG(path, 5, 4, rgba));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 5);
    EXPECT_EQ(back.getData(), rgba);

    // Overwrites the same file without alpha. Reading it back still gives four bytes per pixel:
    // the first alpha becomes 255 instead of 21, and index 4 is again the second pixel's red, 28.
    ASSERT_TRUE(back.saveToFile(path, /*asRGB=*/true));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(path));
    EXPECT_EQ(rgb.getData()[3], 255) << "alpha dropped";
    EXPECT_EQ(rgb.getData()[4], rgba[4]);
    fs::remove(path);

    Capture cap;
    // A 5 x 4 picture needs 80 bytes and gets 3, so the save must refuse instead of reading past
    // the buffer. This and the two failures after it log one line each, which makes the 3 counted
    // at the end.
    EXPECT_FALSE(Image::saveToPNG(path, 5, 4, std::vector<uint8_t>(3)));
    EXPECT_FALSE(Image::saveToPNG("/nonexistent-dir/x.png", 5, 4, rgba));
    // A device that takes no data (a full disk): the write fails, and the device stays.
    const std::vector<uint8_t> large(640 * 480 * 4, 100);
    EXPECT_FALSE(Image::saveToPNG("/dev/full", 640, 480, large));
    // A failed save must not remove its target when that is a device and not a half-written file.
    EXPECT_TRUE(fs::exists("/dev/full"));
    EXPECT_EQ(cap.errors.size(), 3u) << cap.all();
}

// A screen asks for far more pictures than it shows at first (a scrolled list, a hidden tab), so
// a file is read up to its size at once and decoded only when something needs its pixels.
TEST_F(TextureTest, FilesAreDecodedOnlyWhenTheirPixelsAreNeeded) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tw_deferred_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<uint8_t> rgba = {90, 0, 0, 255, 90, 0, 0, 255, 90, 0, 0, 255, 90, 0, 0, 255};
    ASSERT_TRUE(Image::saveToPNG((dir / "good.png").string(), 2, 2, rgba));
    bool found = false;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile((dir / "good.png").string(), &found);
    ASSERT_TRUE(found);
    const std::string tag = "IDAT";
    // Finds the chunk that holds the compressed rows. The tag takes offsets 0 to 3 and the
    // two-byte zlib header 4 and 5, so offset 6 is the first byte of the compressed data itself.
    const auto idat = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(idat, bytes.end());
    idat[6] ^= 0x5a;  // the compressed rows, past a header that still reads well
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the cache opens it. The manifest below is written the same way.
    std::ofstream(dir / "bad.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "pictures.json")
        << R"({"pictures": {"bad.png": {"size": [8, 8], "shape": "circle", "fill": "#00ff00"}}})";
    FileUtils::getInstance()->setDefaultResourceRoot(dir.string());
    cache->setManifestFile((dir / "pictures.json").string());

    Capture cap;
    Texture* good = cache->addImage("good.png");
    Texture* bad = cache->addImage("bad.png");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr) << "its header reads well, so it is taken as a file for now";
    // These checks must come before the first hasPixels() call, because that call does the
    // decoding and ends the pending state.
    EXPECT_TRUE(good->decodePendingYet());
    EXPECT_TRUE(bad->decodePendingYet());
    EXPECT_EQ(good->contentSize(), Size(2, 2)) << "the size comes from the header, before any decoding";
    EXPECT_TRUE(cap.errors.empty()) << cap.all();

    ASSERT_TRUE(good->hasPixels());
    EXPECT_EQ(good->pixels(), rgba);
    EXPECT_FALSE(good->decodePendingYet());

    // Decoding fails here, on first need, and not when the texture was added. The error is logged
    // once, and the texture turns to the green circle its manifest entry describes.
    EXPECT_FALSE(bad->hasPixels());
    ASSERT_EQ(cap.errors.size(), 1u) << cap.all();
    EXPECT_NE(cap.errors[0].find("\"bad.png\""), std::string::npos) << cap.errors[0];
    ASSERT_NE(bad->placeholder(), nullptr) << "a broken file shows its manifest look, as it would have at once";
    EXPECT_EQ(bad->placeholder()->shape, PlaceholderLook::Shape::Circle);
    // Asking again gives the same answer without another attempt, so the error count below stays
    // at 1.
    EXPECT_FALSE(bad->hasPixels());
    EXPECT_EQ(cap.errors.size(), 1u) << "tried once";
    fs::remove_all(dir);
}

TEST_F(TextureTest, BrokenPictureBytesAreRefusedWithTheirName) {
    bool found = false;
    const auto png = FileUtils::getInstance()->getDataFromFile("assets/real/rgb3x2.png", &found);
    const auto jpg = FileUtils::getInstance()->getDataFromFile("assets/real/orange16x8.jpg", &found);
    ASSERT_TRUE(found);
    std::vector<uint8_t> hugePng = png;
    // The signature takes 8 bytes, the chunk length 4 and the tag 4, so the big-endian width
    // starts at byte 16. Changing its top byte turns 3 into 0x7f000003, a size that must be
    // refused before memory is set aside for it.
    hugePng[16] = 0x7f;  // width 0x7f000003 in the header
    std::vector<uint8_t> badCrc = png;
    // The header's 13 data bytes fill 16 to 28 and its checksum 29 to 32, so this spoils the
    // checksum and leaves the size readable.
    badCrc[30] ^= 0xff;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each entry stops a decoder at a different depth. The PNG cut to 40 bytes, for one, has a
    // whole header of 33 bytes and then 7 of the 8 bytes that open the next chunk.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", bytesOf("hello, not a picture")},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + 40)},
        {"absurd png width", hugePng},
        {"png header damaged", badCrc},
        {"jpeg start only", std::vector<uint8_t>(jpg.begin(), jpg.begin() + 3)},
        {"truncated jpeg", std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Capture cap;
        // Unlike addImage(), which accepts a file on its header alone, this call must return null
        // even when the header is whole and the damage lies behind it.
        EXPECT_EQ(Texture::createWithImageData("pic.png", c.bytes.data(), c.bytes.size()), nullptr);
        ASSERT_GE(cap.errors.size(), 1u);
        EXPECT_NE(cap.errors[0].find("\"pic.png\""), std::string::npos) << cap.errors[0];
    }
}

TEST(PictureManifest, BrokenManifestsAndEntriesAreNamedAndSkipped) {
    struct Case {
        const char* what;
        std::string doc;
        std::size_t kept;         // good entries still loaded
        // A piece of the error line, mostly the path to the faulty field, so that whoever edits a
        // manifest can find the spot.
        const char* mustMention;
    };
    const std::vector<Case> cases = {
        {"not json", "{\"pictures\": {", 0, "(root)"},
        {"array root", "[1, 2]", 0, "expected an object"},
        {"no pictures", "{\"defaults\": {}}", 0, "pictures: missing"},
        {"size missing", R"({"pictures": {"a.png": {"fill": "#ffffff"}, "b.png": {"size": [1, 1]}}})", 1,
         "pictures/\"a.png\"/size: missing"},
        {"size not a pair", R"({"pictures": {"a.png": {"size": [10]}}})", 0, "expected [width, height]"},
        {"absurd size", R"({"pictures": {"a.png": {"size": [1e9, 10]}}})", 0, "must lie in 1..8192"},
        {"negative size", R"({"pictures": {"a.png": {"size": [-5, 10]}}})", 0, "must lie in"},
        {"bad colour", R"({"pictures": {"a.png": {"size": [2, 2], "fill": "blue"}}})", 0, "a.png\"/fill"},
        {"unknown shape", R"({"pictures": {"a.png": {"size": [2, 2], "shape": "star"}}})", 0, "/shape"},
        {"label of wrong type", R"({"pictures": {"a.png": {"size": [2, 2], "label": 5}}})", 0, "/label"},
        {"label language of wrong type", R"({"pictures": {"a.png": {"size": [2, 2], "label": {"e": 1}}}})", 0,
         "/label/e"},
        {"entry not an object", R"({"pictures": {"a.png": 3, "b.png": {"size": [4, 4]}}})", 1, "expected an object"},
        {"unknown kind", R"({"pictures": {"a.png": {"size": [2, 2], "kind": "sprite"}}})", 0, "a.png\"/kind"},
        {"caption of wrong type", R"({"pictures": {"a.png": {"size": [2, 2], "caption": 8}}})", 0, "/caption"},
        {"caption place not a pair", R"({"pictures": {"a.png": {"size": [2, 2], "caption": "8", "captionAt": 3}}})",
         0, "/captionAt"},
        {"caption size zero", R"({"pictures": {"a.png": {"size": [2, 2], "caption": "8", "captionSize": 0}}})", 0,
         "/captionSize"},
        {"caption colour bad", R"({"pictures": {"a.png": {"size": [2, 2], "caption": "8", "captionOutline": "#12"}}})",
         0, "/captionOutline"},
        {"caption look without a caption", R"({"pictures": {"a.png": {"size": [2, 2], "captionSize": 10}}})", 0,
         "given without a \"caption\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Capture cap;
        PictureManifest m;
        // The result is false as soon as anything is wrong, even if good entries were loaded. With
        // "size missing", a.png is dropped and b.png stays, giving false and a size of 1.
        EXPECT_FALSE(m.loadFromData(reinterpret_cast<const uint8_t*>(c.doc.data()), c.doc.size(), "pics.json"));
        EXPECT_EQ(m.size(), c.kept);
        // One fault gives one line: an entry is reported once and not again for each field that
        // depends on it.
        ASSERT_EQ(cap.errors.size(), 1u) << cap.all();
        EXPECT_NE(cap.errors[0].find("\"pics.json\""), std::string::npos) << cap.errors[0];
        EXPECT_NE(cap.errors[0].find(c.mustMention), std::string::npos) << cap.errors[0];
    }
}

TEST(PictureManifest, KindAndCaptionAreRead) {
    const std::string doc = R"({"pictures": {
        "bag.png": {"size": [46, 60], "caption": {"": "Túi 8", "e": "Bag 8"}, "captionAt": [23, 70],
                    "captionSize": 18, "captionColor": "#ffcc00", "captionOutline": "#00000080"},
        "age.png": {"size": [40, 50], "caption": "7"},
        "go.png": {"size": [120, 60], "kind": "button", "label": "Go"},
        "help.png": {"size": [900, 100], "kind": "text"},
        "frame.png": {"size": [60, 60], "kind": "frame"},
        "box.png": {"size": [60, 60], "kind": "panel"},
        "wolf.png": {"size": [90, 90]}}})";
    Capture cap;
    PictureManifest m;
    ASSERT_TRUE(m.loadFromData(reinterpret_cast<const uint8_t*>(doc.data()), doc.size(), "pics.json")) << cap.all();
    // Entries without a "kind" must come out as Thing, as the bag, age and wolf pictures do.
    const struct {
        const char* name;
        PictureKind kind;
        bool caption;
    } kinds[] = {{"bag.png", PictureKind::Thing, true},   {"age.png", PictureKind::Thing, true},
                 {"go.png", PictureKind::Button, false},  {"help.png", PictureKind::Text, false},
                 {"frame.png", PictureKind::Frame, false}, {"box.png", PictureKind::Panel, false},
                 {"wolf.png", PictureKind::Thing, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        ASSERT_NE(m.find(k.name), nullptr);
        EXPECT_EQ(m.find(k.name)->kind, k.kind);
        EXPECT_EQ(m.find(k.name)->caption != nullptr, k.caption);
    }
    // Refers into the manifest's own entry, so m has to stay alive and unchanged while it is used.
    const PictureCaption& bag = *m.find("bag.png")->caption;
    EXPECT_EQ(bag.textFor("e"), "Bag 8");
    EXPECT_EQ(bag.textFor("fr"), "Túi 8");
    EXPECT_TRUE(bag.hasAt);
    EXPECT_EQ(bag.at, Vec2(23, 70));
    EXPECT_EQ(bag.size, 18);
    // Six hex digits mean full opacity, while the outline's eight digits carry their own alpha,
    // 0x80.
    EXPECT_EQ(bag.color, Color4B(0xff, 0xcc, 0, 255));
    EXPECT_TRUE(bag.hasOutline);
    EXPECT_EQ(bag.outline, Color4B(0, 0, 0, 0x80));
    // A caption may also be a bare string, which then serves for every language. The place and
    // outline left out are marked as not given.
    const PictureCaption& age = *m.find("age.png")->caption;
    EXPECT_EQ(age.textFor("e"), "7");
    EXPECT_FALSE(age.hasAt);
    EXPECT_EQ(age.size, 0);  // 0.4 x the height, decided when drawn
    EXPECT_FALSE(age.hasOutline);
}

TEST_F(TextureTest, ACaptionReachesTheSpriteWhetherThePieceIsAFileOrAPlaceholder) {
    // The fixture manifest gives the real JPEG file a caption and the placeholder tile one too.
    for (const char* name : {"assets/real/orange16x8.jpg", "assets/ui/tile7.png"}) {
        SCOPED_TRACE(name);
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->getCaption(), nullptr);
        EXPECT_EQ(s->getCaption()->textFor("e"), "7");
    }
    EXPECT_EQ(Sprite::create("assets/real/rgb3x2.png")->getCaption(), nullptr);
    // The manifest adds its caption to a real file without taking over its look, so there is no
    // placeholder here.
    EXPECT_FALSE(cache->addImage("assets/real/orange16x8.jpg")->placeholder()) << "the file's pixels are used";
}

TEST_F(TextureTest, MissingManifestIsOneErrorAndRealFilesStillLoad) {
    Capture cap;
    // Set after the Capture begins, so the manifest's error is counted whether it is reported now
    // or at the first request.
    cache->setManifestFile(std::string(TW_FIXTURES) + "/assets/no-such-manifest.json");
    EXPECT_NE(cache->addImage("assets/real/rgb3x2.png"), nullptr);
    EXPECT_EQ(cache->addImage("assets/ui/bt_go.png"), nullptr);
    EXPECT_EQ(cache->addImage("assets/ui/other.png"), nullptr);
    // One line for the manifest and one for each of the two pictures without a file. The manifest
    // isn't reported again for the second picture.
    ASSERT_EQ(cap.errors.size(), 3u) << cap.all();
    EXPECT_NE(cap.errors[0].find("no-such-manifest.json"), std::string::npos) << cap.errors[0];
    EXPECT_NE(cap.errors[1].find("missing picture \"assets/ui/bt_go.png\""), std::string::npos);
}

TEST(PictureManifestParts, PartFilesAddToTheMainOneAndTheFirstEntryOfANameWins) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tidewit-manifest-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "pictures");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(root / "pictures.json", R"({"pictures": {"a.png": {"size": [10, 20]}}})");
    // Brings one new name and repeats a.png with another size. The main file is read first, so
    // a.png must stay 10 x 20 and not become 1 x 1.
    write(root / "pictures" / "b_menu.json", R"({"pictures": {"b.png": {"size": [30, 40]}, "a.png": {"size": [1, 1]}}})");
    write(root / "pictures" / "c_board.json", R"({"pictures": {"c.png": {"size": [5, 6]}}})");
    // Sits beside the part files but isn't JSON. If it were read as a manifest, the single error
    // expected below would become two.
    write(root / "pictures" / "notes.txt", "not a manifest");

    Capture cap;
    PictureManifest m;
    // False means that something was reported, not that nothing was loaded: all three names are
    // there afterwards.
    EXPECT_FALSE(m.loadShipped(root.string()));  // the repeated name is reported
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m.find("a.png")->size, (Size{10, 20}));
    EXPECT_EQ(m.find("b.png")->size, (Size{30, 40}));
    EXPECT_EQ(m.find("c.png")->size, (Size{5, 6}));
    ASSERT_EQ(cap.errors.size(), 1u);
    // The line names the part file that repeats the entry, not the main file whose entry is kept.
    EXPECT_NE(cap.errors[0].find("b_menu.json"), std::string::npos) << cap.errors[0];
    EXPECT_NE(cap.errors[0].find("a.png"), std::string::npos) << cap.errors[0];
    fs::remove_all(root);
}
