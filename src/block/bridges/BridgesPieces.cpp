/*
 * Holds the layouts of the three boards and builds their pieces one at a time. A caller takes the
 * size of a table from tileCount or bridgeCount, then asks initTile or initBridge for each index
 * below it. The index is checked and turned into a frame name and fractions of the screen, which
 * place converts to points. A bridge stores the indices of the two islands it joins, so the order
 * of the island tables must not change without the bridge tables.
 */
#include <string>

#include "block/bridges/Bridges_norBridge.h"
#include "block/bridges/Bridges_norTile.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kTag = "Bridges";

struct Spot {
    const char* frame;
    float x, y;  // fractions of the visible size, y from the bottom
};

// The easy map: nine pieces of land, each its own picture.
struct Land {
    Spot spot;
    int active;
};
// The number after each spot is how many entries of kEasyBridges name that island, so the two
// tables change together. Islands 1 and 8 alone have an odd count, so a walk over every bridge has
// to start on one and end on the other.
constexpr Land kEasyIslands[9] = {
    {{"pi1.png", 0.28f, 0.89f}, 4},  {{"pi2.png", 0.726f, 0.89f}, 3}, {{"pi3.png", 0.17f, 0.635f}, 4},
    {{"pi4.png", 0.17f, 0.365f}, 4}, {{"pi5.png", 0.5f, 0.5f}, 8},    {{"pi6.png", 0.831f, 0.635f}, 4},
    {{"pi7.png", 0.831f, 0.365f}, 4}, {{"pi8.png", 0.28f, 0.11f}, 4}, {{"pi9.png", 0.726f, 0.11f}, 3},
};

struct Span {
    Spot spot;
    int tile1, tile2;
};
// The pairs 0-2, 5-6 and 3-7 are listed twice, as two bridges side by side that differ in x.
constexpr Span kEasyBridges[19] = {
    {{"cau3.png", 0.505f, 0.9f}, 0, 1},    {{"cau1.png", 0.1f, 0.774f}, 0, 2},
    {{"cau1.png", 0.25f, 0.774f}, 0, 2},   {{"cau1.png", 0.4f, 0.774f}, 0, 4},
    {{"cau1.png", 0.56f, 0.774f}, 1, 4},   {{"cau1.png", 0.84f, 0.774f}, 1, 5},
    {{"cau3.png", 0.28f, 0.63f}, 2, 4},    {{"cau2.png", 0.7205f, 0.63f}, 4, 5},
    {{"cau1.png", 0.1f, 0.5f}, 2, 3},      {{"cau1.png", 0.84f, 0.5f}, 5, 6},
    {{"cau1.png", 0.95f, 0.5f}, 5, 6},     {{"cau2.png", 0.28f, 0.37f}, 3, 4},
    {{"cau3.png", 0.72f, 0.37f}, 4, 6},    {{"cau1.png", 0.1f, 0.223f}, 3, 7},
    {{"cau1.png", 0.25f, 0.223f}, 3, 7},   {{"cau1.png", 0.45f, 0.223f}, 4, 7},
    {{"cau1.png", 0.605f, 0.223f}, 4, 8},  {{"cau1.png", 0.84f, 0.223f}, 6, 8},
    {{"cau3.png", 0.498f, 0.1f}, 7, 8},
};

// The hard map: 6 rows by 8 columns, odd columns set half a row higher.
constexpr int kHardPairs[73][2] = {
    {0, 8},   {8, 16},  {16, 24}, {32, 40}, {0, 1},   {8, 9},   {16, 17}, {24, 25}, {32, 33}, {40, 41},
    {1, 9},   {9, 17},  {17, 25}, {25, 33}, {33, 41}, {9, 10},  {17, 18}, {25, 26}, {33, 34}, {2, 10},
    {10, 18}, {18, 26}, {26, 34}, {34, 42}, {2, 3},   {10, 11}, {18, 19}, {26, 27}, {34, 35}, {42, 43},
    {3, 11},  {11, 19}, {19, 27}, {27, 35}, {35, 43}, {11, 12}, {19, 20}, {27, 28}, {35, 36}, {4, 12},
    {12, 20}, {20, 28}, {28, 36}, {36, 44}, {4, 5},   {12, 13}, {20, 21}, {28, 29}, {36, 37}, {44, 45},
    {5, 13},  {13, 21}, {21, 29}, {29, 37}, {37, 45}, {13, 14}, {21, 22}, {29, 30}, {37, 38}, {6, 14},
    {14, 22}, {22, 30}, {30, 38}, {38, 46}, {6, 7},   {14, 15}, {22, 23}, {30, 31}, {38, 39}, {46, 47},
    {7, 15},  {23, 31}, {39, 47},
};

float hardX(int i) { return 0.14f + 0.105f * static_cast<float>(i % 8); }
// `laid` is false for the bridge midpoints, which take island 47 at the grid's own height.
float hardY(int i, bool laid) {
    if (laid && i == 47) return 0.195f;
    // Rows count down from the top: island 9 is row 1, column 1, so its height is 0.82 - 0.14 +
    // 0.07 = 0.75.
    const int r = i / 8, c = i % 8;
    return 0.82f - 0.14f * static_cast<float>(r) + (c % 2 ? 0.07f : 0.0f);
}
// Gives the number of entries in kHardPairs that name island i, worked out from its place. Islands
// 24 and 32 have 2 because no bridge joins them to each other; 8 and 16 have 3, the only odd
// counts. All counts add up to 146, twice the 73 bridges.
int hardActive(int i) {
    const int r = i / 8, c = i % 8;
    if (r == 0 || r == 5 || c == 7) return 2;
    if (c > 0) return 4;
    return (i == 8 || i == 16) ? 3 : 2;
}

// The sliding walk: 6 by 6 squares with five holes, indexed row by row from the bottom.
constexpr float kSquareX0 = 0.30f, kSquareDx = 0.08f;
constexpr float kSquareY0 = 0.18f, kSquareDy = 0.128f;
constexpr bool isHole(int col, int row) {
    return (row == 0 && col == 3) || (row == 1 && col == 1) || (row == 4 && col == 3) || (row == 5 && col == 0) ||
           (row == 5 && col == 5);
}
// k numbers only the squares that exist, since the && skips k++ on a hole. In row 0, columns 0 to
// 2 are squares 0 to 2 and column 3 is a hole, so index 3 gives column 4.
bool squareCell(int index, int& col, int& row) {
    int k = 0;
    for (row = 0; row < 6; ++row)
        for (col = 0; col < 6; ++col)
            if (!isHole(col, row) && k++ == index) return true;
    return false;
}

tw::Vec2 place(float fx, float fy) {
    const tw::Director* d = tw::Director::getInstance();
    const tw::Size s = d->getVisibleSize();
    const tw::Vec2 o = d->getVisibleOrigin();
    return {o.x + s.width * fx, o.y + s.height * fy};
}

// A new piece showing `frame`, handed to the release pool; null after a log line.
template <class T>
T* makePiece(const char* frame) {
    tw::SpriteFrameCache* cache = tw::SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(frame)) {
        TW_LOGE(kTag, "frame \"%s\" is not in \"%s\"", frame, Bridges_norTile::kAtlas);
        return nullptr;
    }
    T* piece = tw::createNodeWith<T>(&T::initWithSpriteFrame, cache->getSpriteFrameByName(frame));
    if (!piece) TW_LOGE(kTag, "frame \"%s\" cannot be shown", frame);
    return piece;
}

// Whether `index` is in board table `type`, which holds `count` pieces; logged when not.
bool inTable(int index, int count, const char* piece, int type) {
    if (index >= 0 && index < count) return true;
    TW_LOGE(kTag, "no %s %d in board table %d", piece, index, type);
    return false;
}

}  // namespace

int Bridges_norTile::tileCount(int type) {
    switch (type) {
        case 1: return 48;
        case 2: return 9;
        // The 36 cells less the five in isHole; the two must change together.
        case 3: return 31;
        default: return 0;
    }
}

Bridges_norTile* Bridges_norTile::initTile(int type, int index) {
    // Runs before any table is read. An unknown type has a count of 0, so every index of it is
    // refused and the last branch below is reached by type 3 alone.
    if (!inTable(index, tileCount(type), "island", type)) return nullptr;
    const char* frame = nullptr;
    float fx = 0, fy = 0;
    int active = 0;
    if (type == 1) {
        frame = "Island.png";
        fx = hardX(index);
        fy = hardY(index, true);
        active = hardActive(index);
    } else if (type == 2) {
        const Land& l = kEasyIslands[index];
        frame = l.spot.frame;
        fx = l.spot.x;
        fy = l.spot.y;
        active = l.active;
    } else {
        int col = 0, row = 0;
        squareCell(index, col, row);
        frame = "square.png";
        fx = kSquareX0 + kSquareDx * static_cast<float>(col);
        fy = kSquareY0 + kSquareDy * static_cast<float>(row);
    }
    Bridges_norTile* tile = makePiece<Bridges_norTile>(frame);
    if (!tile) return nullptr;
    tile->setPosition(place(fx, fy));
    tile->setActiveBridges(active);
    return tile;
}

int Bridges_norBridge::bridgeCount(int type) { return type == 1 ? 73 : type == 2 ? 19 : 0; }

Bridges_norBridge* Bridges_norBridge::initBridge(int type, int index) {
    if (!inTable(index, bridgeCount(type), "bridge", type)) return nullptr;
    const char* frame = nullptr;
    float fx = 0, fy = 0;
    int a = 0, b = 0;
    if (type == 1) {
        a = kHardPairs[index][0];
        b = kHardPairs[index][1];
        fx = (hardX(a) + hardX(b)) / 2;
        fy = (hardY(a, false) + hardY(b, false)) / 2;
        // Two islands in one column: pair 0-8 gives x 0.14 and y (0.82 + 0.68) / 2 - 0.003 =
        // 0.747.
        if (a % 8 == b % 8) {
            frame = "cau1.png";
            fy -= 0.003f;
        } else {
            // Each pair lists the lower index first, so a is the left end. An even column lies
            // half a row below its right neighbour and an odd one half a row above, which decides
            // the picture.
            frame = (a % 8) % 2 == 0 ? "cau2.png" : "cau3.png";
        }
    } else {
        const Span& s = kEasyBridges[index];
        frame = s.spot.frame;
        fx = s.spot.x;
        fy = s.spot.y;
        a = s.tile1;
        b = s.tile2;
    }
    Bridges_norBridge* bridge = makePiece<Bridges_norBridge>(frame);
    if (!bridge) return nullptr;
    bridge->setPosition(place(fx, fy));
    bridge->setTile1(a);
    bridge->setTile2(b);
    return bridge;
}

bool Bridges_norBridge::checkConnectedTiles(int a, int b) {
    const int t1 = getTile1(), t2 = getTile2();
    // The opacity test is exact, so any value other than 255 closes the bridge to the walker.
    return ((t1 == a && t2 == b) || (t1 == b && t2 == a)) && getOpacity() == kUncrossed;
}
