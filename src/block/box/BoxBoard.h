#pragma once
// The screen both box families are played on: a background, a tile map centred on the board with
// its "box", "wall" and "destination" layers and one marker layer, and swipes (where a touch
// began and where it ended) handed to the family's handlers.
#include <string>
#include <vector>

#include "block/GMScene.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace tw {
struct Touch;
}  // namespace tw

class BoxBoard : public GMScene {
public:
    tw::TMXTiledMap* getMap() const { return map; }
    // The cell under a point of the map's own space (column from the left, row from the top).
    virtual tw::Vec2 tileCoordForPosition(const tw::Vec2& point);

protected:
    // Adds the background, names the help picture (`helpPattern` with the language), starts the
    // swipe listener and adds the map `file` drawn at `scale`. The marker is the one tile of the
    // layer `markerLayer`. Null after a log line naming the file and what is missing.
    tw::Sprite* openMap(const std::string& file, const char* helpPattern, const char* markerLayer, float scale = 1);

    virtual void onTouchesBegan(const std::vector<tw::Touch*>& touches) = 0;
    virtual void onTouchesEnded(const std::vector<tw::Touch*>& touches) = 0;

    tw::TMXTiledMap* map = nullptr;
    int mapWidth = 0;
    int mapHeight = 0;
    tw::TMXLayer* boxLayer = nullptr;
    tw::TMXLayer* wallLayer = nullptr;
    tw::TMXLayer* destinationLayer = nullptr;
};
