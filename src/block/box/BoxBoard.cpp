/*
 * Builds the common part of a box puzzle in one pass: background and help picture, touch listener,
 * map, then the layers and the marker sprite that the caller keeps. A null return means a step
 * failed, and the members set before that step keep their values. The puzzle classes call openMap
 * from their own initWithMap and treat null as a failed init.
 */
#include "block/box/BoxBoard.h"

#include "app/LibUserDefautl.h"
#include "block/box/BoxMap.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace {
const tw::Vec2 kBoardCentre{640, 400};
}  // namespace

tw::Vec2 BoxBoard::tileCoordForPosition(const tw::Vec2& point) { return boxmap::cellAt(map, point); }

tw::Sprite* BoxBoard::openMap(const std::string& file, const char* helpPattern, const char* markerLayer, float scale) {
    tw::Sprite* bg = tw::Sprite::create("Box_normal/bgblock5.png");
    if (!bg) return nullptr;  // the texture cache logged the picture
    bg->setPosition(kBoardCentre);
    addChild(bg, -1);
    setPathImageHelp(withLanguage(helpPattern));

    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    listener->onTouchesEnded = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesEnded(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    map = tw::TMXTiledMap::create(file);
    if (!map) return nullptr;  // the map reader logged the file and what is wrong
    if (scale != 1) map->setScale(scale);
    const tw::Size size = map->getContentSize();
    // The size is unscaled, so half of it is multiplied by the scale to keep the centre fixed: a
    // map 480 wide at scale 1.5 starts at 640 - 360 = 280.
    map->setPosition(kBoardCentre.x - size.width * 0.5f * scale, kBoardCentre.y - size.height * 0.5f * scale);
    addChild(map);

    mapWidth = static_cast<int>(map->getMapSize().width);
    mapHeight = static_cast<int>(map->getMapSize().height);
    tw::TMXLayer* marker = boxmap::requireLayer(map, file, markerLayer);
    boxLayer = boxmap::requireLayer(map, file, "box");
    wallLayer = boxmap::requireLayer(map, file, "wall");
    destinationLayer = boxmap::requireLayer(map, file, "destination");
    // Tested only after all the lookups, so each missing layer gets its own log line.
    if (!marker || !boxLayer || !wallLayer || !destinationLayer) return nullptr;
    return boxmap::requireMarker(marker, file, mapWidth, mapHeight);
}
