/*
 * Sets up the walk on board table 1 and supplies its rules for choosing a bridge and moving over
 * it.
 */
#include "block/bridges/Bridges_norGameLayer.h"

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "engine/action/Actions.h"

bool Bridges_norGameLayer::init() {
    if (!initWalk(1)) return false;
    setPathImageAchievement(withLanguage("Quacau/achi8%s.png"));
    setPathImageHelp(withLanguage("Quacau/help81%s.png"));
    return true;
}

Bridges_norBridge* Bridges_norGameLayer::takeBridge(int from, int to) {
    for (auto& bridge : bridges) {
        // A crossed bridge fails this test, so it cannot be taken twice; with no match the result
        // is null.
        if (!bridge->checkConnectedTiles(from, to)) continue;
        bridge->setOpacity(Bridges_norBridge::kCrossed);
        return bridge.get();
    }
    return nullptr;
}

std::vector<tw::FiniteTimeAction*> Bridges_norGameLayer::walkOver(Bridges_norBridge*, Bridges_norTile* tile, tw::Vec2) {
    // Each hop takes 0.1 seconds whatever its length.
    return {tw::MoveTo::create(0.1f, tile->getPosition())};
}
