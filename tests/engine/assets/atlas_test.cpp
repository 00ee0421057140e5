/*
 * Loads sprite atlases from fixture files and from documents built in memory, then checks the
 * resulting frames, the error messages and the animations made from them. The frame, texture and
 * animation caches are shared by the whole process, so the fixture resets the first two around
 * every test and the animation test empties the third itself. Expected failures are read from a
 * Capture, which collects warnings and errors for as long as it lives. It has to exist before the
 * call whose messages are wanted.
 */
#include <gtest/gtest.h>

#include "capture.h"
#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

using namespace tw;
using twtest::Capture;

namespace {

// Resetting before and after each test keeps frames and textures loaded by one from satisfying
// lookups in another, in this suite or elsewhere.
class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override { twtest::useFixtures(); }
    void TearDown() override { twtest::useFixtures(); }
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

// The name stands for the file the data would have come from. It appears in error messages, and
// its folder is where the picture is looked up: "gone.png" is reported as "assets/atlas/gone.png".
bool load(const std::string& doc, const std::string& name = "assets/atlas/broken.plist") {
    return SpriteFrameCache::getInstance()->addSpriteFramesWithData(reinterpret_cast<const uint8_t*>(doc.data()),
                                                                    doc.size(), name);
}

std::string atlas(const std::string& frames, const std::string& picture = "board.png") {
    return "<plist><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + picture +
           "</string></dict></dict></plist>";
}

}  // namespace

TEST_F(AtlasTest, FramesAreRectanglesOfTheAtlasPicture) {
    Capture cap;
    ASSERT_TRUE(frames->addSpriteFramesWithFile("assets/atlas/board.plist")) << cap.all();
    struct Case {
        const char* name;
        Rect rect;
    };
    const std::vector<Case> cases = {
        {"dao2.png", {64, 0, 64, 64}},        // "{{x,y},{w,h}}" with spaces
        {"bridge.png", {128, 64, 128, 64}},   // x/y/width/height integers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* f = frames->getSpriteFrameByName(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), c.rect);
        // Frames without a manifest entry of their own share the texture of the whole atlas and
        // differ only in their rectangle.
        EXPECT_EQ(f->getTexture()->name(), "assets/atlas/board.png");
        Sprite* s = Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.rect.size);
        // The sprite reports the name of its frame, not that of the atlas picture it is drawn
        // from.
        EXPECT_EQ(s->getPictureName(), c.name);
    }
    // A frame with its own manifest entry gets its own look, so placeholder pieces stay distinct.
    SpriteFrame* own = frames->getSpriteFrameByName("dao1.png");
    ASSERT_NE(own, nullptr);
    // Even with a look of its own, the frame keeps the rectangle's 64x64 size.
    EXPECT_EQ(own->getRect(), Rect(0, 0, 64, 64));
    ASSERT_NE(own->getTexture()->placeholder(), nullptr);
    EXPECT_EQ(own->getTexture()->placeholder()->shape, PlaceholderLook::Shape::Circle);
    EXPECT_EQ(own->getTexture()->placeholder()->textFor("e"), "1");
    // Its caption comes along to the sprite that shows the frame.
    Sprite* island = Sprite::createWithSpriteFrameName("dao1.png");
    ASSERT_NE(island, nullptr);
    ASSERT_NE(island->getCaption(), nullptr);
    EXPECT_EQ(island->getCaption()->textFor(""), "island 1");
    EXPECT_TRUE(cap.errors.empty()) << cap.all();
    // Loading the same file twice counts as success, so callers need not check whether it is
    // already there.
    EXPECT_TRUE(frames->addSpriteFramesWithFile("assets/atlas/board.plist")) << "again: a no-op";
    frames->removeSpriteFramesFromFile("assets/atlas/board.plist");
    EXPECT_FALSE(frames->hasSpriteFrame("dao2.png"));
}

TEST_F(AtlasTest, BrokenAtlasesAddNothingAndSayWhere) {
    // A valid entry placed next to a bad one shows that loading is all or nothing: the good frame
    // must not remain when its neighbour fails.
    const std::string ok = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";
    struct Case {
        const char* what;
        std::string doc;
        const char* mustMention;
    };
    // The rectangle at 200 with width 100 reaches 300, beyond the picture's 256. The negative and
    // the huge sizes have to fail the same bounds check, although their text parses as numbers.
    const std::vector<Case> cases = {
        {"truncated", atlas(ok).substr(0, 60), "line 1"},
        {"not a dictionary", "<plist><array/></plist>", "(root): expected a dictionary"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "frames: missing"},
        {"frames is a string", "<plist><dict><key>frames</key><string>x</string></dict></plist>", "frames: missing"},
        {"frame not a dictionary", atlas(ok + "<key>b.png</key><string>x</string>"), "frames/b.png: expected a dictionary"},
        {"bad rect text", atlas("<key>b.png</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>"),
         "frames/b.png/frame"},
        {"rect of wrong type", atlas("<key>b.png</key><dict><key>frame</key><integer>3</integer></dict>"),
         "frames/b.png/frame"},
        {"numbers missing", atlas("<key>b.png</key><dict><key>x</key><integer>3</integer></dict>"),
         "frames/b.png: needs"},
        {"outside the picture", atlas("<key>b.png</key><dict><key>frame</key><string>{{200,0},{100,8}}</string></dict>"),
         "does not lie inside the 256x128"},
        {"absurd size", atlas("<key>b.png</key><dict><key>frame</key><string>{{0,0},{1e9,1e9}}</string></dict>"),
         "does not lie inside"},
        {"negative size", atlas("<key>b.png</key><dict><key>frame</key><string>{{8,8},{-4,4}}</string></dict>"),
         "does not lie inside"},
        {"rotated", atlas("<key>b.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>rotated</key><true/></dict>"),
         "rotated frames are not supported"},
        {"missing picture", atlas(ok, "gone.png"), "picture \"assets/atlas/gone.png\" is missing"},
        {"picture name of wrong type",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key><integer>1</integer></dict></dict></plist>",
         "metadata/textureFileName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Capture cap;
        EXPECT_FALSE(load(c.doc));
        // The cache was emptied before the test and no case may add to it, so the count stays at
        // zero from one case to the next.
        EXPECT_EQ(frames->frameCount(), 0u);
        // An ASSERT, because calling back() on an empty vector is undefined.
        ASSERT_FALSE(cap.errors.empty());
        const std::string& last = cap.errors.back();
        // The same message must name both the file and the place in it, so a reader of the log can
        // find the fault from that one line.
        EXPECT_NE(last.find("assets/atlas/broken.plist"), std::string::npos) << last;
        EXPECT_NE(last.find(c.mustMention), std::string::npos) << cap.all();
    }
    // Created after the loop on purpose. The destructor of each Capture clears the log sink, so
    // one opened earlier would have stopped receiving messages after the first case.
    Capture cap;
    EXPECT_FALSE(frames->addSpriteFramesWithFile("assets/atlas/none.plist"));
    ASSERT_EQ(cap.errors.size(), 1u);
    EXPECT_NE(cap.errors[0].find("assets/atlas/none.plist"), std::string::npos);
}

TEST_F(AtlasTest, RectStringsParseOnlyTheExactShape) {
    struct Case {
        const char* text;
        bool ok;
        Rect r;
    };
    // Spaces between the parts are allowed, but a missing or extra brace, a letter or a fifth
    // number makes the whole text fail.
    const std::vector<Case> cases = {
        {"{{1,2},{3,4}}", true, {1, 2, 3, 4}},
        {"{ {1.5, 2}, {3, 4} }", true, {1.5f, 2, 3, 4}},
        {"{1,2,3,4}", false, {}},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,2},{3,4}}}", false, {}},
        {"{{1,2},{3,x}}", false, {}},
        {"{{1,2},{3,4,5}}", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        Rect r;
        EXPECT_EQ(parseRectString(c.text, r), c.ok) << c.text;
        // The rectangle is compared only on success; what a failed parse leaves in it is not fixed
        // by this test.
        if (c.ok) {
            EXPECT_EQ(r, c.r) << c.text;
        }
    }
}

TEST_F(AtlasTest, AnimationsFromNumberedFilesAndFromCachedFrames) {
    // Both ends of the range are included, and a range that runs backwards gives an empty list.
    EXPECT_EQ(Animation::numberedNames("gameLayer/buzz", 1, 3),
              (std::vector<std::string>{"gameLayer/buzz1.png", "gameLayer/buzz2.png", "gameLayer/buzz3.png"}));
    EXPECT_TRUE(Animation::numberedNames("x", 2, 1).empty());

    Capture cap;
    // Two of the three numbered names exist (as placeholders): the missing one is skipped, logged once.
    Animation* a = Animation::createWithFiles({"assets/ui/bt_go.png", "assets/ui/gone.png", "tmx/tiles.png"}, 0.2f);
    ASSERT_EQ(a->getFrames().size(), 2u);
    EXPECT_EQ(a->getFrames()[1]->getRect(), Rect(0, 0, 128, 64));
    // Two frames at 0.2 s each. The skipped picture leaves no gap in the timing.
    EXPECT_FLOAT_EQ(a->getDuration(), 0.4f);
    EXPECT_EQ(cap.errors.size(), 1u) << cap.all();

    ASSERT_TRUE(frames->addSpriteFramesWithFile("assets/atlas/board.plist"));
    // The last argument multiplies the playing time: 2 frames x 0.1 s x 3 = 0.6 s.
    Animation* b = Animation::createWithFrameNames(Animation::numberedNames("dao", 1, 2), 0.1f, 3);
    ASSERT_EQ(b->getFrames().size(), 2u);
    EXPECT_EQ(b->getFrames()[1]->getRect(), Rect(64, 0, 64, 64));
    EXPECT_FLOAT_EQ(b->getDuration(), 0.6f);

    AnimationCache::getInstance()->addAnimation(b, "dao");
    // Draining the pool drops references that were only waiting to be released, so the lookup
    // below shows that the cache holds the animation by itself.
    ReleasePool::instance().drain();
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("dao"), b);
    // The fixture's reset does not touch the animation cache, so the entry has to be removed here.
    AnimationCache::getInstance()->removeAll();
}
