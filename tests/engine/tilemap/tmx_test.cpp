/*
 * Loads tile maps from fixture files and from text built in the test, then checks ids, properties,
 * positions, drawing and the errors for broken input. A cell's tile is drawn by its layer until
 * getTileAt makes a sprite for it; from then on the sprite shows it, and writes to the cell must
 * reach both. Cells count from the top left, while positions count up from the bottom left.
 * Capture gathers the errors logged during its lifetime, so tests can demand an exact number or a
 * certain wording.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <limits>

#include "../assets/capture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

using namespace tw;
using twtest::Capture;

namespace {

// Loads the same map afresh for each test, so a test may move or remove tiles without disturbing
// the others.
class TileMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        twtest::useFixtures();
        Capture cap;
        map = TMXTiledMap::create("tmx/boxes.tmx");
        // A fatal check, since the tests go straight on to use the map. The captured messages are
        // printed to tell why loading failed.
        ASSERT_NE(map.get(), nullptr) << cap.all();
        EXPECT_TRUE(cap.errors.empty()) << cap.all();
    }
    void TearDown() override {
        // The map is let go before the fixtures are set up again, so nothing loaded by this test
        // is still in use at that point.
        map.reset();
        twtest::useFixtures();
    }
    TMXLayer* layer(const char* name) const { return map->getLayer(name); }
    RefPtr<TMXTiledMap> map;
};

// Counts the tiles a layer draws itself.
struct CountingRenderer : Renderer {
    int pictures = 0;
    std::vector<Rect> quads;
    // Counts the call and keeps the target rectangle; texture, tint and flips are ignored. The
    // other drawing calls are empty because the base class requires them and a tile layer is
    // measured by its pictures alone.
    void drawPicture(const Texture&, const Rect&, const Rect& quad, const AffineTransform&, Color4B, bool, bool) override {
        ++pictures;
        quads.push_back(quad);
    }
    void drawSolidRect(const Rect&, const AffineTransform&, Color4B) override {}
    void drawSegment(Vec2, Vec2, float, Color4B, const AffineTransform&) override {}
    void drawText(const std::string&, const TextStyle&, const Rect&, const AffineTransform&, Color4B) override {}
};

}  // namespace

TEST_F(TileMapTest, SizesLayersAndPositions) {
    EXPECT_EQ(map->getMapSize(), Size(5, 4));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    // 5 columns of 32 by 4 rows of 32.
    EXPECT_EQ(map->getContentSize(), Size(160, 128));
    ASSERT_EQ(map->getLayers().size(), 5u);
    for (const char* n : {"floor", "wall", "box", "destination", "Player"}) EXPECT_NE(layer(n), nullptr) << n;
    EXPECT_EQ(layer("nope"), nullptr);
    EXPECT_FALSE(layer("Player")->isVisible());
    EXPECT_EQ(layer("floor")->getOpacity(), 128);
    // Bottom-left corners; row 0 is the top row.
    EXPECT_EQ(layer("box")->getPositionAt({0, 0}), Vec2(0, 96));
    // The row is turned over: y = (4 - 1 - 1) * 32 = 64, and x = 2 * 32 = 64.
    EXPECT_EQ(layer("box")->getPositionAt({2, 1}), Vec2(64, 64));
    EXPECT_EQ(layer("box")->getPositionAt({4, 3}), Vec2(128, 0));
}

TEST_F(TileMapTest, TileIdsFromEveryEncoding) {
    struct Case {
        const char* layer;  // and its encoding in the fixture
        Vec2 cell;
        uint32_t gid;
    };
    const std::vector<Case> cases = {
        {"wall", {0, 0}, 1},        {"wall", {1, 1}, 0},        {"wall", {4, 3}, 1},  // csv
        {"box", {2, 1}, 2},         {"box", {2, 2}, 3},         {"box", {3, 1}, 0},   // base64 + zlib
        {"destination", {3, 1}, 4}, {"destination", {3, 2}, 5},                      // base64
        {"Player", {1, 1}, 6},      {"Player", {0, 0}, 0},                            // xml tiles
        {"floor", {1, 0}, 8},       {"floor", {0, 0}, 8},                             // base64 + gzip
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layer(c.layer)->getTileGIDAt(c.cell), c.gid) << c.layer << " " << c.cell.x << "," << c.cell.y;
    }
    uint32_t flags = 0;
    // The flip bits travel in the same 32-bit number as the id. They are split off, so the id
    // reads as a plain 8 and the flip arrives in flags.
    EXPECT_EQ(layer("floor")->getTileGIDAt({0, 0}, &flags), 8u);
    EXPECT_EQ(flags, kTileFlippedHorizontally);
}

// Property types matter as much as their text: "level" must compare equal to a number and
// "movable" to a boolean, not to strings.
TEST_F(TileMapTest, PropertiesOfMapLayersTilesAndObjects) {
    EXPECT_EQ(map->getProperty("level"), Value(7));
    EXPECT_EQ(map->getProperty("title").asString(), "boxes");
    EXPECT_TRUE(map->getProperty("absent").isNull());
    EXPECT_EQ(layer("box")->getProperty("movable"), Value(true));

    struct Case {
        uint32_t gid;
        ValueMap props;
    };
    const std::vector<Case> cases = {
        {2, {{"color", Value("red")}, {"weight", Value(3)}}},
        {3, {{"color", Value("blue")}, {"heavy", Value(true)}}},
        {4, {{"color", Value("red")}, {"scale", Value(1.5)}}},
        {5, {}},                             // a tile with no properties
        {3 | kTileFlippedVertically, {{"color", Value("blue")}, {"heavy", Value(true)}}},
        {0, {}},
        {9, {}},                             // beyond the tileset
    };
    for (const auto& c : cases) {
        // Map and layer must give the same answer. Flip bits do not change which tile is meant, so
        // id 3 with a flip has the properties of plain 3, and ids without a tile give an empty map
        // instead of an error.
        EXPECT_EQ(map->getPropertiesForGID(c.gid), c.props) << c.gid;
        EXPECT_EQ(layer("box")->getPropertiesForGID(c.gid), c.props) << c.gid;
    }

    const TMXObjectGroupInfo* spots = map->getObjectGroup("spots");
    // Fatal, as are the checks like it, because the next line reads through the pointer.
    ASSERT_NE(spots, nullptr);
    ASSERT_EQ(spots->objects.size(), 1u);
    const Value& start = spots->objects[0];
    EXPECT_EQ(start["name"].asString(), "start");
    EXPECT_EQ(start["type"].asString(), "spawn");
    EXPECT_FLOAT_EQ(start["x"].asFloat(), 32);
    EXPECT_FLOAT_EQ(start["y"].asFloat(), 64) << "y up from the map's bottom";
    // An object's own properties sit in the same value as its name, type and position.
    EXPECT_EQ(start["hp"].asInt(), 3);
    EXPECT_EQ(map->getObjectGroup("none"), nullptr);
}

// The list covers what a plain cast to int would get wrong: -0.5 would be cut to 0 and look like a
// real cell, and casting infinity, NaN or 1e9-sized values beyond the int range is undefined.
// (4.99, 4) has a good column but a row one past the end.
TEST_F(TileMapTest, ReadsOffTheMapReportNoCell) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vec2> cells = {{-1, 1},    {5, 1},     {1, -1}, {1, 4},   {-0.5f, 1},
                                     {4.99f, 4}, {1e9f, 0},  {-1e9f, 0}, {inf, 0}, {0, nan}};
    TMXLayer* wall = layer("wall");
    for (const Vec2& c : cells) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        // Starts at a value other than 0, so a lookup that returned early without writing flags
        // would be caught.
        uint32_t flags = 7;
        EXPECT_EQ(wall->getTileGIDAt(c, &flags), 0u);
        EXPECT_EQ(flags, 0u);
        EXPECT_FALSE(wall->containsCell(c));
        EXPECT_EQ(wall->getTileAt(c), nullptr);
        wall->removeTileAt(c);  // no effect, no crash
        // Opened after the reads and once per cell, so the count of 1 belongs to this single
        // write.
        Capture cap;
        wall->setTileGID(1, c);
        EXPECT_EQ(cap.errors.size(), 1u) << "a write off the map is refused with a warning";
    }
    EXPECT_EQ(wall->getTileGIDAt({4.99f, 3.5f}), 1u) << "fractions within a cell belong to it";
    // None of the refused reads and writes may have left a sprite behind.
    EXPECT_EQ(wall->getChildrenCount(), 0u);
}

// Follows one layer through the game's way of changing it: ids are written to cells, and a sprite
// that exists for a cell has to change or vanish with it.
TEST_F(TileMapTest, WritesMoveBoxesAndKeepSpritesInStep) {
    TMXLayer* box = layer("box");
    // Push a box one cell to the right, as the game does: set the new cell, remove the old.
    box->setTileGID(box->getTileGIDAt({2, 1}), {3, 1});
    box->removeTileAt({2, 1});
    EXPECT_EQ(box->getTileGIDAt({3, 1}), 2u);
    EXPECT_EQ(box->getTileGIDAt({2, 1}), 0u);

    // Opened after the valid push, so the one error counted below comes from the unknown id.
    Capture cap;
    box->setTileGID(99, {1, 1});
    EXPECT_EQ(box->getTileGIDAt({1, 1}), 0u) << "unknown ids are refused";
    EXPECT_EQ(cap.errors.size(), 1u);

    // A cell's sprite: created once, at the cell's corner, showing that tile's rectangle.
    Sprite* s = box->getTileAt({2, 2});
    ASSERT_NE(s, nullptr);
    // The second request returns the same object, which lets the game keep changes it made to the
    // sprite.
    EXPECT_EQ(box->getTileAt({2, 2}), s);
    EXPECT_EQ(s->getParent(), box);
    // x = 2 * 32 = 64 and y = (4 - 1 - 2) * 32 = 32. With the anchor at (0, 0) this is the cell's
    // bottom-left corner.
    EXPECT_EQ(s->getPosition(), Vec2(64, 32));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(s->getTextureRect(), Rect(64, 0, 32, 32)) << "local id 2 of a 4-column set";
    EXPECT_EQ(box->getTileAt({1, 1}), nullptr) << "an empty cell has no sprite";

    box->setTileGID(5, {2, 2});
    // Id 5 is local id 4. In a set of 4 columns that is column 0 of row 1, hence (0, 32).
    EXPECT_EQ(s->getTextureRect(), Rect(0, 32, 32, 32)) << "the sprite follows a new id";
    box->removeTileAt({2, 2});
    EXPECT_EQ(s->getParent(), nullptr);
    // The box pushed to (3, 1) was never asked for as a sprite, so it is no child of the layer and
    // removing this one leaves none.
    EXPECT_EQ(box->getChildrenCount(), 0u);

    // The game may move a tile's sprite (the player) and hide another (the selection frame).
    Sprite* player = layer("Player")->getTileAt({1, 1});
    ASSERT_NE(player, nullptr);
    player->setPosition(player->getPosition() + Vec2(32, 0));
    // Moving the sprite does not move the tile. The layer still finds it under its old cell, and
    // the id stays there until someone writes it.
    EXPECT_EQ(layer("Player")->getTileAt({1, 1}), player);
    EXPECT_EQ(layer("Player")->getTileGIDAt({1, 1}), 6u);
}

TEST_F(TileMapTest, LayerDrawsItsTilesExceptThoseShownBySprites) {
    CountingRenderer r;
    TMXLayer* wall = layer("wall");
    wall->draw(r, AffineTransform::identity());
    // The wall is the border of the 5 x 4 map: two rows of 5 and two more tiles on each side make
    // 14.
    EXPECT_EQ(r.pictures, 14);
    // The first tile drawn is cell (0, 0), the top-left one, at y = 3 * 32 = 96.
    EXPECT_EQ(r.quads[0], Rect(0, 96, 32, 32));
    // The request itself creates the sprite, and from then on the layer must leave that cell out
    // or the tile would be drawn twice. That is the 13 below.
    ASSERT_NE(wall->getTileAt({0, 0}), nullptr);
    r.pictures = 0;
    wall->draw(r, AffineTransform::identity());
    EXPECT_EQ(r.pictures, 13);
    // A sprite taken away by the game hands the cell back to the layer.
    wall->getTileAt({0, 0})->removeFromParent();
    // Only the counter is cleared between draws; quads keeps growing, which is why it is read just
    // after the first one.
    r.pictures = 0;
    wall->draw(r, AffineTransform::identity());
    EXPECT_EQ(r.pictures, 14);
}

TEST(TileMapFiles, ExternalTilesetResolvesNextToItsFile) {
    twtest::useFixtures();
    Capture cap;
    // The reference keeps the map alive for the test. It is dropped by hand below, before the
    // fixtures are set up again.
    RefPtr<TMXTiledMap> map(TMXTiledMap::create("tmx/external.tmx"));
    ASSERT_TRUE(map) << cap.all();
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt({1, 1}), 4u);
    EXPECT_EQ(map->getPropertiesForGID(4)["color"].asString(), "green");
    EXPECT_TRUE(cap.errors.empty()) << cap.all();
    map.reset();
    twtest::useFixtures();
}

namespace {

// Base64 encoder for building layer data. Three bytes form one 24-bit number that is cut into four
// 6-bit digits, and '=' fills in for digits without input: the single byte 1 gives "AQ==".
std::string b64(const std::vector<uint8_t>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<uint32_t>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= in[i + 2];
        out += t[(v >> 18) & 63];
        out += t[(v >> 12) & 63];
        out += i + 1 < in.size() ? t[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? t[v & 63] : '=';
    }
    return out;
}

// Lays out each id as four bytes with the lowest first, the order in which tile data is stored.
// 258 becomes 2, 1, 0, 0. Shifting instead of copying memory keeps this true on any machine.
std::vector<uint8_t> le(std::vector<uint32_t> gids) {
    std::vector<uint8_t> out;
    for (uint32_t g : gids)
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(g >> (8 * k)));
    return out;
}

std::vector<uint8_t> deflate(const std::vector<uint8_t>& in) {
    // compressBound gives the largest size the result can have, so compress has room enough. It
    // then overwrites n with the size really used, and the buffer is cut down to that. The result
    // is a zlib stream, not gzip.
    uLongf n = compressBound(static_cast<uLong>(in.size()));
    std::vector<uint8_t> out(n);
    compress(out.data(), &n, in.data(), static_cast<uLong>(in.size()));
    out.resize(n);
    return out;
}

// No tilecount is given, so the number of tiles follows from the picture. It holds 8, making ids 1
// to 8 valid and 9 the first unknown one.
const char* kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32"><image source="tiles.png"/></tileset>)";

std::string mapDoc(const std::string& attrs, const std::string& body) {
    return "<map " + attrs + ">" + body + "</map>";
}

// A sound map of 4 cells around the given body. Whatever is wrong in a case then comes from that
// body, and the messages can say "expected 4".
std::string twoByTwo(const std::string& body) {
    return mapDoc(R"(orientation="orthogonal" width="2" height="2" tilewidth="32" tileheight="32")", body);
}

// Puts the tileset in front of the layer, so a case about layer data does not fail for want of
// one. Empty attributes mean the tiles are given as XML elements.
std::string layer(const std::string& dataAttrs, const std::string& data) {
    return std::string(kTileset) + "<layer name=\"L\"><data " + dataAttrs + ">" + data + "</data></layer>";
}

}  // namespace

// Loading must return null and log a message that names the map and says what is wrong. Many cases
// break one thing in a document that is otherwise complete, so a message about something else
// points to a check made too early or too late.
TEST(TileMapFiles, BrokenMapsFailWithAClearErrorAndNoCrash) {
    twtest::useFixtures();
    const std::string zlibOf4 = b64(deflate(le({1, 2, 3, 4})));
    // Well-formed compressed data with one id too many for a 2 x 2 map. It must be stopped while
    // unpacking, with an error that differs from the one for plain base64 of the wrong length.
    const std::string zlibOf5 = b64(deflate(le({1, 2, 3, 4, 5})));
    std::string badZlib = b64({0x78, 0x9c, 0xff, 0xff, 0x00, 0x01});
    struct Case {
        const char* what;
        std::string doc;
        // A piece of text the final error has to contain. It is kept short where the rest of the
        // wording may vary.
        const char* mustMention;
    };
    // Some numbers to read these by: csv entries count from 0, so the "x" in "1,x,3,4" is entry 1.
    // The 9 in "1,2,3,9" is the fourth tile, which is cell (1,1). With a tilecount of 8 the tile
    // ids inside the set run from 0 to 7, so 8 is out. 4096 x 4096 fails on its area, over 16
    // million cells, and the width of a billion on the attribute itself.
    const std::vector<Case> cases = {
        {"empty", "", "empty document"},
        {"truncated", twoByTwo(layer("encoding=\"csv\"", "1,2,3,4")).substr(0, 90), "line 1"},
        {"wrong root", "<plist><dict/></plist>", "expected <map>"},
        {"isometric", mapDoc(R"(orientation="isometric" width="2" height="2" tilewidth="32" tileheight="32")", ""),
         "orthogonal only"},
        {"infinite", mapDoc(R"(infinite="1" width="2" height="2" tilewidth="32" tileheight="32")", ""), "infinite"},
        {"width missing", mapDoc(R"(height="2" tilewidth="32" tileheight="32")", ""), "missing attribute width"},
        {"width not a number", mapDoc(R"(width="two" height="2" tilewidth="32" tileheight="32")", ""), "width=\"two\""},
        {"absurd width", mapDoc(R"(width="1000000000" height="2" tilewidth="32" tileheight="32")", ""), "width="},
        {"absurd area", mapDoc(R"(width="4096" height="4096" tilewidth="32" tileheight="32")", ""), "more than the limit"},
        {"zero tile size", mapDoc(R"(width="2" height="2" tilewidth="0" tileheight="32")", ""), "tilewidth"},
        {"csv too short", twoByTwo(layer("encoding=\"csv\"", "1,2,3")), "data holds 3 tiles, expected 4"},
        {"csv too long", twoByTwo(layer("encoding=\"csv\"", "1,2,3,4,1")), "data holds 5 tiles, expected 4"},
        {"csv junk", twoByTwo(layer("encoding=\"csv\"", "1,x,3,4")), "entry 1 \"x\" is not a tile id"},
        {"csv negative", twoByTwo(layer("encoding=\"csv\"", "1,-2,3,4")), "entry 1"},
        {"xml tiles too few", twoByTwo(layer("", "<tile gid=\"1\"/>")), "data holds 1 tiles"},
        {"bad base64", twoByTwo(layer("encoding=\"base64\"", "AAAA$AAA")), "bad base64"},
        {"base64 not whole", twoByTwo(layer("encoding=\"base64\"", "AAAAA")), "bad base64"},
        {"base64 wrong length", twoByTwo(layer("encoding=\"base64\"", b64(le({1, 2, 3})))),
         "data holds 3 tiles, expected 4"},
        {"base64 odd bytes", twoByTwo(layer("encoding=\"base64\"", b64({1, 0, 0, 0, 2}))), "not a multiple of 4"},
        {"bad zlib", twoByTwo(layer("encoding=\"base64\" compression=\"zlib\"", badZlib)), "bad compressed data"},
        {"zlib of raw text", twoByTwo(layer("encoding=\"base64\" compression=\"zlib\"", b64(le({1, 2, 3, 4})))),
         "bad compressed data"},
        {"zlib too long", twoByTwo(layer("encoding=\"base64\" compression=\"zlib\"", zlibOf5)), "more than width*height"},
        {"zlib truncated", twoByTwo(layer("encoding=\"base64\" compression=\"zlib\"", zlibOf4.substr(0, 12))),
         "compressed data"},
        {"unknown compression", twoByTwo(layer("encoding=\"base64\" compression=\"zstd\"", zlibOf4)),
         "unknown compression \"zstd\""},
        {"unknown encoding", twoByTwo(layer("encoding=\"hex\"", "00")), "unknown encoding \"hex\""},
        {"layer size differs", twoByTwo(std::string(kTileset) + R"(<layer name="L" width="3" height="2"><data encoding="csv">1,1,1,1,1,1</data></layer>)"),
         "differs from the map's 2x2"},
        {"layer without data", twoByTwo(std::string(kTileset) + "<layer name=\"L\"/>"), "no <data>"},
        {"unknown tile id", twoByTwo(layer("encoding=\"csv\"", "1,2,3,9")), "cell (1,1): unknown tile id 9"},
        {"tile id without tileset", twoByTwo(R"(<layer name="L"><data encoding="csv">0,1,0,0</data></layer>)"),
         "unknown tile id 1"},
        {"tileset without picture", twoByTwo(R"(<tileset firstgid="1" tilewidth="32" tileheight="32"/>)"), "no <image>"},
        {"tileset firstgid 0", twoByTwo(R"(<tileset firstgid="0" tilewidth="32" tileheight="32"><image source="tiles.png"/></tileset>)"),
         "firstgid"},
        {"tileset tile id out of range",
         twoByTwo(R"(<tileset firstgid="1" tilewidth="32" tileheight="32" tilecount="8"><image source="tiles.png"/><tile id="8"/></tileset>)"),
         "id=\"8\""},
        {"tilecount beyond the picture",
         twoByTwo(R"(<tileset firstgid="1" tilewidth="32" tileheight="32" tilecount="50"><image source="tiles.png"/></tileset>)"),
         "tilecount 50 exceeds the 8 tiles"},
        {"tile bigger than the picture",
         twoByTwo(R"(<tileset firstgid="1" tilewidth="200" tileheight="32"><image source="tiles.png"/></tileset>)"),
         "holds no whole tile"},
        {"missing tileset picture",
         twoByTwo(R"(<tileset firstgid="1" name="gone" tilewidth="32" tileheight="32"><image source="gone.png"/></tileset>)"),
         "picture \"tmx/gone.png\" is missing"},
        {"missing tileset file", twoByTwo(R"(<tileset firstgid="1" source="nowhere.tsx"/>)"), "tileset file not found"},
        {"bad property type", twoByTwo(R"(<properties><property name="n" type="int" value="x"/></properties>)"),
         "properties/n: \"x\" is not an integer"},
        {"unknown property type", twoByTwo(R"(<properties><property name="n" type="matrix" value="x"/></properties>)"),
         "unknown property type"},
        {"layer groups", twoByTwo("<group/>"), "layer groups are not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case, so an error left from the case before cannot satisfy this one.
        Capture cap;
        // The second argument is no file to open. It names the map in messages and is the place
        // from which relative paths start, which is why the missing picture is reported as
        // "tmx/gone.png".
        EXPECT_EQ(TMXTiledMap::createWithXML(c.doc, "tmx/bad.tmx"), nullptr);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(cap.errors.empty());
        // The last error must be the map's own summary. Others may come before it, from the steps
        // that failed underneath.
        const std::string& last = cap.errors.back();
        EXPECT_NE(last.find("broken tile map \"tmx/bad.tmx\""), std::string::npos) << cap.all();
        EXPECT_NE(last.find(c.mustMention), std::string::npos) << cap.all();
    }
    Capture cap;
    // A map file that is absent is a different failure from a broken one: a single error, naming
    // the path that was asked for.
    EXPECT_EQ(TMXTiledMap::create("tmx/none.tmx"), nullptr);
    ASSERT_EQ(cap.errors.size(), 1u);
    EXPECT_NE(cap.errors[0].find("tmx/none.tmx"), std::string::npos);
    twtest::useFixtures();
}
