#pragma once
// A tile map node built from a TMX file: its tile layers as TMXLayer children (in file order),
// its properties, object groups and per-tile properties. The node's content size is the map's
// size in points; cell (0, 0) is the top-left tile.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Value.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace tw {

class TMXTiledMap : public Node {
public:
    // Null, after one error line naming the file and what is wrong, when the map, a tileset file
    // or a tileset picture is missing or broken.
    static TMXTiledMap* create(const std::string& tmxFile);
    // The same from bytes; `nameForErrors` also anchors the map's relative file names.
    static TMXTiledMap* createWithData(const uint8_t* data, std::size_t size, const std::string& nameForErrors);
    static TMXTiledMap* createWithXML(const std::string& xml, const std::string& nameForErrors);
    const char* className() const override { return "TMXTiledMap"; }

    TMXLayer* getLayer(const std::string& name) const;
    const std::vector<TMXLayer*>& getLayers() const { return layers_; }
    const TMXObjectGroupInfo* getObjectGroup(const std::string& name) const;
    const std::vector<TMXObjectGroupInfo>& getObjectGroups() const { return info_->objectGroups; }

    // Width and height in tiles; tile size in points.
    Size getMapSize() const { return {static_cast<float>(info_->width), static_cast<float>(info_->height)}; }
    Size getTileSize() const { return info_->tileSize; }
    const ValueMap& getProperties() const { return info_->properties; }
    const Value& getProperty(const std::string& name) const;
    // The properties of a tile id's tile (flip bits ignored); empty when it has none.
    ValueMap getPropertiesForGID(uint32_t gid) const;
    const std::string& getFileName() const { return info_->fileName; }

    ~TMXTiledMap() override;
    TMXTiledMap();

private:
    bool initWithInfo(std::unique_ptr<TMXMapInfo> info);

    std::unique_ptr<TMXMapInfo> info_;
    std::shared_ptr<TMXTilesetTable> tilesets_;
    std::vector<TMXLayer*> layers_;  // children, not retained separately
};

}  // namespace tw
