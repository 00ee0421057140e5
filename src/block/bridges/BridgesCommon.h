#pragma once
// Small helpers the bridge layers share.
#include "app/LibUserDefautl.h"
#include "block/bridges/Bridges_norTile.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace bridges {

// An island answers taps on the central 60 % of its picture only, so taps near a bridge end do
// not land on the island under it.
inline bool islandHolds(Bridges_norTile* tile, tw::Vec2 at) {
    const tw::Vec2 p = tile->getPosition();
    const tw::Size s = tile->getContentSize();
    return at.x >= p.x - 0.3f * s.width && at.x <= p.x + 0.3f * s.width && at.y >= p.y - 0.3f * s.height &&
           at.y <= p.y + 0.3f * s.height;
}

}  // namespace bridges
