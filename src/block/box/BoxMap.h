#pragma once
// What both box families need from a map file: the file loaded, its named layers present and the
// one tile of a marker layer (the player, the selection frame). Each failure is one log line
// naming the file and what is missing.
#include <string>

#include "engine/tilemap/TMXTiledMap.h"

namespace boxmap {

tw::TMXLayer* requireLayer(tw::TMXTiledMap* map, const std::string& file, const char* name);

// The sprite of the first tile of a layer, scanning columns and within each column the rows.
tw::Sprite* requireMarker(tw::TMXLayer* layer, const std::string& file, int width, int height);

// The cell under a point of the map's own space. Rounds down, so a point left of or above the
// map lands on a cell off the map rather than on the border cell.
tw::Vec2 cellAt(const tw::TMXTiledMap* map, const tw::Vec2& point);

// One of a puzzle's two shipped maps, by the parity of rand() (so --seed picks it).
const char* pickMap(const char* first, const char* second);

// A cell one step away; `dx`, `dy` in cells.
inline tw::Vec2 step(const tw::Vec2& cell, int dx, int dy) {
    return {cell.x + static_cast<float>(dx), cell.y + static_cast<float>(dy)};
}

}  // namespace boxmap
