/*
 * Sets up the walk on board table 2, where two bridges may join the same islands and walking time
 * follows distance.
 */
#include "block/bridges/Bridges_nor_2GameLayer.h"

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "engine/action/Actions.h"

namespace {
constexpr float kPointsPerSecond = 800.0f;
}

bool Bridges_nor_2GameLayer::init() {
    if (!initWalk(2)) return false;
    setPathImageHelp(withLanguage("Quacau/help81%s.png"));
    return true;
}

Bridges_norBridge* Bridges_nor_2GameLayer::takeBridge(int from, int to) {
    Bridges_norBridge* first = nullptr;
    Bridges_norBridge* last = nullptr;
    // No pair has more than two bridges, so the first and last match cover every choice. Once one
    // twin is crossed, both pointers name the other.
    for (auto& bridge : bridges) {
        if (!bridge->checkConnectedTiles(from, to)) continue;
        if (!first) first = bridge.get();
        last = bridge.get();
    }
    if (!first) return nullptr;
    Bridges_norBridge* chosen = last;
    const tw::Vec2 w = walker->getPosition();
    if (first != last && w.distance(first->getPosition()) < w.distance(last->getPosition())) chosen = first;
    if (first == last) chosen = first;
    chosen->setOpacity(Bridges_norBridge::kCrossed);
    return chosen;
}

std::vector<tw::FiniteTimeAction*> Bridges_nor_2GameLayer::walkOver(Bridges_norBridge* bridge, Bridges_norTile*, tw::Vec2 at) {
    const tw::Vec2 over = bridge->getPosition();
    // Measured from where the walker stands now. Legs of 160 and 240 points take 0.2 and 0.3
    // seconds.
    const float d1 = walker->getPosition().distance(over);
    const float d2 = over.distance(at);
    return {tw::MoveTo::create(d1 / kPointsPerSecond, over), tw::MoveTo::create(d2 / kPointsPerSecond, at)};
}
