#pragma once
// One tile layer of a map: a grid of tile ids drawn in one pass. Cells are (column, row) with
// row 0 at the top, as tile-map files count them. A cell whose sprite someone asked for is drawn
// by that sprite instead (a child of the layer), so the game can move, hide or animate it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Value.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace tw {

class Sprite;
class Texture;

// The tilesets of one map with their pictures, shared by the map and its layers.
struct TMXTilesetTable {
    std::vector<TMXTilesetInfo> sets;
    std::vector<Texture*> textures;  // one per set, retained
    ~TMXTilesetTable();
    // Index into sets of the set a tile id belongs to, -1 when none does or the id lies beyond
    // its tile count.
    int indexFor(uint32_t gid) const;
};

class TMXLayer : public Node {
public:
    static TMXLayer* create(const TMXLayerInfo& info, const Size& mapTileSize,
                            std::shared_ptr<const TMXTilesetTable> tilesets);
    ~TMXLayer() override;
    const char* className() const override { return "TMXLayer"; }

    const std::string& getLayerName() const { return name_; }
    // Width and height in tiles.
    Size getLayerSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Size getMapTileSize() const { return tileSize_; }
    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(const std::string& name) const;

    // True when the cell lies on the layer (0 <= x < width, 0 <= y < height).
    bool containsCell(const Vec2& cell) const;

    // The tile id at a cell, 0 when empty or off the layer. `flags` receives the flip bits.
    uint32_t getTileGIDAt(const Vec2& cell, uint32_t* flags = nullptr) const;
    uint32_t tileGIDAt(const Vec2& cell) const { return getTileGIDAt(cell); }
    // Puts a tile (an id of one of the map's tilesets, with optional flip bits) at a cell; 0
    // removes it. Ignored, after a warning, off the layer or for an unknown id.
    void setTileGID(uint32_t gid, const Vec2& cell, uint32_t flags = 0);
    void removeTileAt(const Vec2& cell);
    // The tile's sprite at a cell, created on first request (anchor bottom left, at
    // getPositionAt(cell)); null when the cell is empty or off the layer.
    Sprite* getTileAt(const Vec2& cell);

    // The bottom-left corner of a cell in the layer's space (points, y up).
    Vec2 getPositionAt(const Vec2& cell) const;
    Vec2 positionAt(const Vec2& cell) const { return getPositionAt(cell); }

    // The properties of a tile id's tile (empty when it has none).
    ValueMap getPropertiesForGID(uint32_t gid) const;

    // Row by row from the top row, flip bits included.
    const std::vector<uint32_t>& getTiles() const { return gids_; }

    void setOpacity(uint8_t o) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    TMXLayer();

private:
    bool initWithInfo(const TMXLayerInfo& info, const Size& mapTileSize,
                      std::shared_ptr<const TMXTilesetTable> tilesets);
    bool cellIndex(const Vec2& cell, std::size_t& index) const;
    void applyTile(Sprite* sprite, uint32_t stored) const;
    // The sprite shown for a cell if it is still ours; drops it when someone took it away.
    Sprite* liveSprite(std::size_t index);
    void dropSprite(std::size_t index);

    std::string name_;
    int width_ = 0, height_ = 0;
    Size tileSize_;
    ValueMap properties_;
    std::vector<uint32_t> gids_;
    std::shared_ptr<const TMXTilesetTable> tilesets_;
    std::unordered_map<std::size_t, Sprite*> sprites_;  // retained
};

}  // namespace tw
