/*
 * Builds the sprites of three board types from constant tables: 1 straight, 2 diagonal roads, 3
 * slant cells. A piece's index selects its table row, and bridges refer to islands by index, so
 * the order of the tables matters. Positions are fractions of the visible area that fraction()
 * turns into points. Frames come from an atlas shared through a user count, so a board must take
 * the atlas before it creates islands, road labels or slant cells. The factories return
 * autoreleased sprites, or null on failure.
 */
#include "block/xaycau/XaycauPieces.h"

#include <vector>

#include <cstdlib>
#include <new>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kTag = "Xaycau";
constexpr const char* kBridgePicture = "Xaycau/bridgeLONG2.png";
constexpr const char* kRoadPicture = "Xaycau/road.png";
constexpr float kCheoDrop = 22;

// n is the number of spans the island needs and also picks its picture: 3 gives "dao3.png", or
// "dao3s.png" for the highlighted copy.
struct IslandSpec {
    int n;
    float x, y;
};
const IslandSpec kThangIslandSpecs[xaycau::kThangIslands] = {
    {3, 0.103f, 0.82f}, {4, 0.103f, 0.58f}, {2, 0.103f, 0.21f}, {3, 0.164f, 0.48f}, {1, 0.164f, 0.29f},
    {6, 0.225f, 0.82f}, {4, 0.225f, 0.65f}, {5, 0.286f, 0.48f}, {4, 0.286f, 0.21f}, {1, 0.347f, 0.4f},
    {4, 0.408f, 0.82f}, {4, 0.469f, 0.65f}, {3, 0.469f, 0.4f},  {2, 0.53f, 0.82f},  {3, 0.53f, 0.58f},
    {4, 0.591f, 0.48f}, {2, 0.652f, 0.82f}, {3, 0.652f, 0.21f}, {3, 0.713f, 0.58f}, {2, 0.774f, 0.48f},
    {1, 0.774f, 0.21f}, {2, 0.835f, 0.58f}, {4, 0.896f, 0.82f}, {5, 0.896f, 0.65f}, {5, 0.896f, 0.4f},
    {2, 0.896f, 0.21f},
};

// a and b are indices into kThangIslandSpecs, and x, y is the middle of the bridge. Row 0 joins
// islands 0 and 5 at x 0.103 and 0.225, hence x 0.164. If an island moves, its bridges must be
// moved by hand, since nothing here derives them.
struct BridgeSpec {
    int a, b;
    float length, rotation, x, y;
};
const BridgeSpec kThangBridgeSpecs[xaycau::kThangBridges] = {
    {0, 5, 105, 0, 0.164f, 0.82f},     {5, 10, 180, 0, 0.3165f, 0.82f},   {10, 13, 105, 0, 0.469f, 0.82f},
    {13, 16, 105, 0, 0.591f, 0.82f},   {16, 22, 260, 0, 0.774f, 0.82f},   {0, 1, 140, 90, 0.103f, 0.7f},
    {5, 6, 85, 90, 0.225f, 0.735f},    {13, 14, 140, 90, 0.53f, 0.7f},    {16, 17, 435, 90, 0.652f, 0.515f},
    {22, 23, 85, 90, 0.896f, 0.735f},  {6, 11, 255, 0, 0.347f, 0.65f},    {11, 23, 490, 0, 0.6825f, 0.65f},
    {11, 12, 150, 90, 0.469f, 0.525f}, {23, 24, 150, 90, 0.896f, 0.525f}, {1, 14, 495, 0, 0.3165f, 0.58f},
    {14, 18, 185, 0, 0.6215f, 0.58f},  {18, 21, 105, 0, 0.774f, 0.58f},   {1, 2, 245, 90, 0.103f, 0.395f},
    {3, 7, 105, 0, 0.225f, 0.48f},     {7, 15, 335, 0, 0.4385f, 0.48f},   {15, 19, 180, 0, 0.6825f, 0.48f},
    {3, 4, 105, 90, 0.164f, 0.385f},   {7, 8, 165, 90, 0.286f, 0.345f},   {19, 20, 165, 90, 0.774f, 0.345f},
    {9, 12, 105, 0, 0.408f, 0.4f},     {12, 24, 490, 0, 0.6825f, 0.4f},   {24, 25, 105, 90, 0.896f, 0.305f},
    {2, 8, 185, 0, 0.1945f, 0.21f},    {8, 17, 415, 0, 0.469f, 0.21f},    {17, 20, 105, 0, 0.713f, 0.21f},
    {20, 25, 105, 0, 0.835f, 0.21f},
};

// Island 4c + r stands in column c and row r; numbers in index order.
const int kCheoNumbers[xaycau::kCheoIslands] = {3, 2, 2, 1, 3, 1, 2, 2, 2, 7, 5, 3, 1, 2, 3, 3};

const int kCheoRoadEnds[xaycau::kCheoRoads][2] = {
    {0, 4},   {0, 13},  {0, 9},   {0, 5},   {0, 6},   {0, 7},   {0, 1},   {4, 8},   {4, 13},  {4, 9},
    {4, 10},  {4, 11},  {4, 5},   {4, 3},   {4, 2},   {4, 1},   {8, 12},  {8, 13},  {8, 14},  {8, 15},
    {8, 9},   {8, 7},   {8, 6},   {8, 5},   {8, 1},   {12, 13}, {12, 11}, {12, 10}, {12, 9},  {12, 5},
    {12, 1},  {1, 5},   {1, 14},  {1, 10},  {1, 6},   {1, 7},   {1, 2},   {5, 9},   {5, 14},  {5, 10},
    {5, 11},  {5, 6},   {5, 3},   {5, 2},   {9, 13},  {9, 14},  {9, 15},  {9, 10},  {9, 7},   {9, 6},
    {9, 2},   {13, 14}, {13, 11}, {13, 10}, {13, 6},  {13, 2},  {2, 6},   {2, 15},  {2, 11},  {2, 7},
    {2, 3},   {6, 10},  {6, 15},  {6, 11},  {6, 7},   {6, 3},   {10, 14}, {10, 15}, {10, 11}, {10, 7},
    {10, 3},  {14, 15}, {14, 11}, {14, 7},  {14, 3},  {3, 7},   {7, 11},  {11, 15},
};

// Length and lean of a road by its column and row distance; pairs without a road are absent.
struct RoadShape {
    int dc, dr;
    float length, angle;
};
// The angle is measured from the upright: 0 for neighbours in a column, 90 for neighbours in a
// row. Islands 0 and 13 are 3 columns and 1 row apart, which gives length 550 and angle 68.
const RoadShape kRoadShapes[] = {{0, 1, 140, 0},    {1, 0, 130, 90},   {1, 1, 225, 35},  {1, 2, 405, 21.5f},
                                 {2, 1, 375, 59},   {1, 3, 595, 17},   {3, 1, 550, 68}};

tw::Vec2 fraction(float x, float y) {
    const tw::Size v = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 o = tw::Director::getInstance()->getVisibleOrigin();
    return {o.x + v.width * x, o.y + v.height * y};
}

// The slant board's numbered vertices, top row first ('.' for none): their index runs row by row
// from the top, left to right.
const char* const kSlantRows[7] = {"0..2.....110", "..21.233..2.", ".3.2...13..2", "1...12.3....",
                                   "02..3.1..32.", ".2.2..11..1.", "..2.2....2.."};
struct SlantNumber {
    int vertex;
    int n;
};
// Built on the first call and then shared. An entry's place in the list is the index of that
// island in type 3, so editing kSlantRows renumbers the islands, and the number of digits must
// stay equal to kSlantNumbers, which bounds the lookups. The top text row is lattice row 6: its
// first character becomes vertex 72 with number 0.
const std::vector<SlantNumber>& slantNumbers() {
    static const std::vector<SlantNumber> numbers = [] {
        std::vector<SlantNumber> out;
        for (int k = 0; k < 7; ++k)
            for (int c = 0; c < 12; ++c)
                if (kSlantRows[k][c] != '.') out.push_back({12 * (6 - k) + c, kSlantRows[k][c] - '0'});
        return out;
    }();
    return numbers;
}
// Vertices lie half a step from the cell centres set in initBridge: 0.061 + 0.039 is 0.1 across
// and 0.138 + 0.062 is 0.2 up. Change both places together.
tw::Vec2 slantVertexPosition(int v) { return fraction(0.061f + 0.078f * static_cast<float>(v % 12), 0.138f + 0.124f * static_cast<float>(v / 12)); }
void showSlantState(XaycauBridge* b, int state) {
    b->setSpriteFrame(state == 1 ? "bridge1.png" : "bridge2.png");
    // The frame is an upright plank: turned left it joins top left and bottom right (1), turned
    // right bottom left and top right (2).
    b->setRotation(state == 1 ? -45.0f : 45.0f);
}

// The lookup is tested first so that a missing frame is logged by name and comes back as null,
// which fromFrame turns into a failed piece.
tw::SpriteFrame* atlasFrame(const std::string& name) {
    tw::SpriteFrameCache* cache = tw::SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(name)) {
        TW_LOGE(kTag, "frame \"%s\" is missing from \"%s\"", name.c_str(), xaycau::kAtlas);
        return nullptr;
    }
    return cache->getSpriteFrameByName(name);
}

// Takes over the new piece: it is deleted if anything fails, otherwise autoreleased, so the caller
// has to add it to a parent or retain it. A null piece from the nothrow new is accepted and ends
// as null.
template <class T>
T* fromFrame(T* piece, const std::string& frame) {
    tw::SpriteFrame* f = atlasFrame(frame);
    if (!piece || !f || !piece->initWithSpriteFrame(f)) {
        delete piece;
        return nullptr;
    }
    piece->autorelease();
    return piece;
}

// Same ownership as fromFrame, but the picture is a file cut to rect. That is how one long picture
// serves bridges and roads of different lengths.
template <class T>
T* fromPicture(T* piece, const char* file, const tw::Rect& rect) {
    if (!piece || !piece->initWithFile(file, rect)) {
        TW_LOGE(kTag, "picture \"%s\" cannot be set", file);
        delete piece;
        return nullptr;
    }
    piece->autorelease();
    return piece;
}
}  // namespace

namespace xaycau {

// Returns the place in the list, not the number written there: vertex 72 gives 0, while vertex 73,
// a '.', gives -1.
int slantNumberAt(int vertex) {
    const auto& numbers = slantNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i].vertex == vertex) return static_cast<int>(i);
    return -1;
}


namespace {
// Number of successful takes not yet given back. On a replay it goes from 1 to 2 as the new board
// is built and back to 1 as the old one goes; the frames are removed when it reaches 0.
int atlasUsers = 0;
}

bool acquireAtlas() {
    if (!tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas)) return false;  // the cache logged it
    ++atlasUsers;
    return true;
}

void releaseAtlas() {
    // A replayed board is built before the old one goes, so the frames stay while one is alive.
    if (atlasUsers > 0 && --atlasUsers == 0) tw::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
}

bool setUpBoard(tw::Node* layer, bool& holdsAtlas) {
    if (!acquireAtlas()) return false;
    // Set before the background is loaded, so that if the picture fails the layer's destructor
    // still gives the atlas back.
    holdsAtlas = true;
    tw::Sprite* background = tw::Sprite::create("Xaycau/background.png");
    if (!background) return false;  // the texture cache named the picture
    const tw::Size v = tw::Director::getInstance()->getVisibleSize();
    const tw::Vec2 o = tw::Director::getInstance()->getVisibleOrigin();
    background->setPosition({o.x + v.width / 2, o.y + v.height / 2});
    layer->addChild(background, -1);
    return true;
}

// For type 2 the index splits into column index / 4 and row index % 4: island 6 is column 1, row
// 2, at fractions 0.40 and 0.64 before the drop. Other types and indices out of range give {0, 0},
// which looks like a real point, so check the range first.
tw::Vec2 islandPosition(int type, int index) {
    if (type == 1 && index >= 0 && index < kThangIslands)
        return fraction(kThangIslandSpecs[index].x, kThangIslandSpecs[index].y);
    if (type == 2 && index >= 0 && index < kCheoIslands)
        // The whole grid sits kCheoDrop lower than its fractions say, so its top row clears the
        // button bar and the clock.
        return fraction(0.25f + 0.15f * static_cast<float>(index / 4), 0.12f + 0.26f * static_cast<float>(index % 4)) -
               tw::Vec2{0, kCheoDrop};
    return {0, 0};
}

Ends bridgeEnds(int type, int index) {
    if (type == 1 && index >= 0 && index < kThangBridges) return {kThangBridgeSpecs[index].a, kThangBridgeSpecs[index].b};
    if (type == 2 && index >= 0 && index < kCheoRoads) return {kCheoRoadEnds[index][0], kCheoRoadEnds[index][1]};
    return {-1, -1};
}

}  // namespace xaycau

// Each type has its own branch with its own range check, and a request that fits none falls
// through to the log line at the end. Type 3 ignores arg and starts each cell on a random
// diagonal.
XaycauBridge* XaycauBridge::initBridge(int type, int index, int arg) {
    XaycauBridge* b = nullptr;
    if (type == 3 && index >= 0 && index < xaycau::kSlantCells) {
        const int state = std::rand() % 2 == 0 ? 1 : 2;
        b = fromFrame(new (std::nothrow) XaycauBridge(), state == 1 ? "bridge1.png" : "bridge2.png");
        if (!b) return nullptr;
        b->state = state;
        showSlantState(b, state);
        const int r = index / 11, c = index % 11;
        b->setPosition(fraction(0.1f + 0.078f * static_cast<float>(c), 0.2f + 0.124f * static_cast<float>(r)));
        // A row has 11 cells but 12 vertices, so one is added for each row below. Cell 12 is row
        // 1, column 1: its corner is 13, with 14 to the right, 25 above and 26 diagonally
        // opposite.
        const int corner = index + index / 11;  // bottom left
        // The first two are the ends of the diagonal of state 1, top left and bottom right; the
        // last two are those of state 2. A corner without a number is stored as -1.
        b->island1 = xaycau::slantNumberAt(corner + 12);
        b->island2 = xaycau::slantNumberAt(corner + 1);
        b->island3 = xaycau::slantNumberAt(corner + 13);
        b->island4 = xaycau::slantNumberAt(corner);
        return b;
    }
    if (type == 1 && index >= 0 && index < xaycau::kThangBridges && (arg == 22 || arg == 50)) {
        const BridgeSpec& s = kThangBridgeSpecs[index];
        b = fromPicture(new (std::nothrow) XaycauBridge(), kBridgePicture,
                        tw::Rect{0, 0, s.length, static_cast<float>(arg)});
        if (!b) return nullptr;
        b->setPosition(fraction(s.x, s.y));
        b->setRotation(s.rotation);
        b->island1 = s.a;
        b->island2 = s.b;
        return b;
    }
    if (type == 2 && index >= 0 && index < xaycau::kCheoRoads && (arg == 0 || arg == 1)) {
        const int a = kCheoRoadEnds[index][0], e = kCheoRoadEnds[index][1];
        // The signs are kept for the lean below, while the shape is looked up by absolute
        // distance. Road {4, 3} goes one column left and three rows up, so dc is -1, dr is 3, and
        // its angle becomes -17.
        const int dc = e / 4 - a / 4, dr = e % 4 - a % 4;
        const RoadShape* shape = nullptr;
        for (const RoadShape& r : kRoadShapes)
            if (r.dc == std::abs(dc) && r.dr == std::abs(dr)) shape = &r;
        if (!shape) return nullptr;  // every listed pair has a shape
        if (arg == 1) {
            b = fromPicture(new (std::nothrow) XaycauBridge(), kRoadPicture, tw::Rect{0, 0, 10, shape->length});
            if (!b) return nullptr;
            // A road that falls to the right leans the other way.
            b->setRotation(dc * dr < 0 ? -shape->angle : shape->angle);
        } else {
            b = fromFrame(new (std::nothrow) XaycauBridge(), "1.png");
            if (!b) return nullptr;
            b->state = 1;
        }
        // A road and its label both sit at the midpoint between the two islands, so the label lies
        // on the middle of its road.
        b->setPosition((xaycau::islandPosition(2, a) + xaycau::islandPosition(2, e)) * 0.5f);
        b->island1 = a;
        b->island2 = e;
        return b;
    }
    TW_LOGE(kTag, "no bridge of type %d, index %d, argument %d", type, index, arg);
    return nullptr;
}

int XaycauBridge::checkConnectedIslandWith(int island) const {
    if (island1 == island) return island2;
    if (island2 == island) return island1;
    return -1;
}

// Changes the cell alone; the counts of the vertices at its corners are not touched here.
void XaycauBridge::changeState() {
    state = state == 1 ? 2 : 1;
    showSlantState(this, state);
}

// With number 2, the third diagonal switches the picture to "dao273.png", and dropping back to 2
// restores "dao272.png". Numbers outside 0 to 4 are still counted but keep their picture.
void XaycauIsland::changeActiveBridges(bool up) {
    const int n = bridgesToConnect;
    const bool framed = n >= 0 && n <= 4;
    if (up) {
        ++activeBridges;
        if (activeBridges > n && framed) setSpriteFrame(tw::formatString("dao%d73.png", n));
    } else {
        --activeBridges;
        if (activeBridges <= n && framed) setSpriteFrame(tw::formatString("dao%d72.png", n));
    }
}

// Stepping down shows "1.png" whatever the result, so a label at one span has to be hidden by its
// board instead of being stepped to 0.
void XaycauBridge::changeState(bool up) {
    if (up) {
        state += 1;
        setSpriteFrame(state == 1 ? "1.png" : "2.png");
    } else {
        state -= 1;
        setSpriteFrame("1.png");
    }
}

XaycauIsland* XaycauIsland::initIsland(int type, int index, bool selected) {
    if (type == 3 && index >= 0 && index < xaycau::kSlantNumbers) {
        const SlantNumber& given = slantNumbers()[static_cast<std::size_t>(index)];
        // The numbered vertex, or (flag false) a spare sprite showing the "over" picture.
        XaycauIsland* island = fromFrame(new (std::nothrow) XaycauIsland(),
                                         tw::formatString(selected ? "dao%d72.png" : "dao%d73.png", given.n));
        if (!island) return nullptr;
        island->setPosition(slantVertexPosition(given.vertex));
        if (selected) {
            island->bridgesToConnect = given.n;
            island->activeBridges = 0;
        }
        return island;
    }
    int n = 0;
    float scale = 1.0f;
    if (type == 1 && index >= 0 && index < xaycau::kThangIslands) {
        n = kThangIslandSpecs[index].n;
        scale = 0.7f;
    } else if (type == 2 && index >= 0 && index < xaycau::kCheoIslands) {
        n = kCheoNumbers[index];
    } else {
        TW_LOGE(kTag, "no island of type %d, index %d", type, index);
        return nullptr;
    }
    XaycauIsland* island =
        fromFrame(new (std::nothrow) XaycauIsland(), tw::formatString(selected ? "dao%ds.png" : "dao%d.png", n));
    if (!island) return nullptr;
    island->setPosition(xaycau::islandPosition(type, index));
    island->setScale(scale);
    // The highlighted copy keeps 0 for both counts, so read and change them on the normal island.
    if (!selected) {
        island->bridgesToConnect = n;
        island->activeBridges = 0;
    }
    return island;
}
