#pragma once
// What a tile-map file says, before anything is built from it: the orthogonal TMX format with
// CSV, XML or base64 layer data (uncompressed, zlib or gzip), embedded or external (.tsx)
// tilesets of one picture each, per-tile properties and object groups.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Value.h"
#include "engine/base/Math.h"

namespace tw {

// The top bits of a stored tile id say how the tile is flipped; the rest is the id.
constexpr uint32_t kTileFlippedHorizontally = 0x80000000u;
constexpr uint32_t kTileFlippedVertically = 0x40000000u;
constexpr uint32_t kTileFlippedDiagonally = 0x20000000u;
constexpr uint32_t kTileGIDMask = 0x1FFFFFFFu;

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;              // points
    int spacing = 0, margin = 0;
    int tileCount = -1;         // -1 until known (from the file or from its picture)
    int declaredTileCount = -1; // the file's tilecount, -1 when it gives none
    int columns = 0;
    std::string image;          // picture name, resolved like the map's own name
    Size imageSize;             // as the file states it (0 when it does not)
    std::vector<std::pair<int, ValueMap>> tileProperties;  // local id -> properties, sorted by id

    // Fixes tileCount and columns for a picture of the given size. False (with `error`) when the
    // picture holds no whole tile or fewer tiles than the file declares.
    bool fitPicture(int pixelsWide, int pixelsHigh, std::string& error);
    // The rectangle (pixels, origin top left) of a tile of this set.
    Rect rectForLocalId(int localId) const;
    const ValueMap* propertiesFor(int localId) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> gids;  // row by row from the top row, flip bits included
    bool visible = true;
    float opacity = 1;
    Vec2 offset;                 // points, as the file states (y down)
    ValueMap properties;
};

struct TMXObjectGroupInfo {
    std::string name;
    ValueMap properties;
    // One map per object: name, type, x, y (points from the map's bottom left, y up), width,
    // height, plus its properties.
    ValueVector objects;
};

struct TMXMapInfo {
    std::string fileName;
    int width = 0, height = 0;   // tiles
    Size tileSize;               // points
    ValueMap properties;
    std::vector<TMXTilesetInfo> tilesets;  // sorted by firstGid
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;

    // Parses a document. Null after one error line naming the file and the path inside it.
    // Relative tileset files and pictures are taken relative to `fileName`'s folder.
    static std::unique_ptr<TMXMapInfo> parse(const uint8_t* data, std::size_t size, const std::string& fileName);
    static std::unique_ptr<TMXMapInfo> parseFile(const std::string& file);

    // The tileset a tile id (flip bits ignored) belongs to, or null.
    const TMXTilesetInfo* tilesetForGID(uint32_t gid) const;
    // Every non-zero tile id of every layer belongs to a tileset and lies within its tile count
    // (where that is known). False with a message naming the layer and cell otherwise.
    bool checkTileIds(std::string& error) const;

    // Limits beyond which a map is refused as absurd.
    static constexpr int kMaxSide = 4096;          // tiles per row or column
    static constexpr long long kMaxCells = 1 << 22; // tiles per layer
    static constexpr long long kMaxTotalCells = 1 << 24;
    static constexpr int kMaxTileSide = 4096;      // points
    static constexpr std::size_t kMaxLayers = 256;
    static constexpr std::size_t kMaxTilesets = 256;
    static constexpr std::size_t kMaxObjects = 65536;
};

}  // namespace tw
