/*
 * Holds the stateless helpers of the box boards: checked lookups in a loaded map, the conversion
 * from a point to a cell, and the choice between two maps. The lookups log a failure themselves,
 * so callers only pass the null on.
 */
#include "block/box/BoxMap.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace boxmap {

tw::TMXLayer* requireLayer(tw::TMXTiledMap* map, const std::string& file, const char* name) {
    tw::TMXLayer* layer = map->getLayer(name);
    if (!layer) TW_LOGE("block", "tile map \"%s\" has no layer \"%s\"", file.c_str(), name);
    return layer;
}

tw::Sprite* requireMarker(tw::TMXLayer* layer, const std::string& file, int width, int height) {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const tw::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            if (layer->getTileGIDAt(cell) != 0) return layer->getTileAt(cell);
        }
    }
    TW_LOGE("block", "tile map \"%s\": layer \"%s\" has no tile", file.c_str(), layer->getLayerName().c_str());
    return nullptr;
}

tw::Vec2 cellAt(const tw::TMXTiledMap* map, const tw::Vec2& point) {
    const tw::Size tile = map->getTileSize();
    const float rows = map->getMapSize().height;
    // Points count y upwards but rows count downwards, hence the subtraction. With 10 rows of 64,
    // y 600 gives 40 / 64, row 0, while y 0 gives row 10, just off the map.
    return {std::floor(point.x / tile.width), std::floor((rows * tile.height - point.y) / tile.height)};
}

const char* pickMap(const char* first, const char* second) { return std::rand() % 2 == 0 ? second : first; }

}  // namespace boxmap
