#include "block/bridges/Bridges_nor_2GameLayer.h"

#include "app/SceneOf.h"
#include "block/GMCommon.h"
#include "block/bridges/BridgesCommon.h"
#include "engine/action/Actions.h"

namespace {
constexpr float kPointsPerSecond = 800.0f;
}

tw::Scene* Bridges_nor_2GameLayer::createScene() { return sceneWith(tw::createNode<Bridges_nor_2GameLayer>(), IfMissing::EmptyScene); }
GMScene* Bridges_nor_2GameLayer::createGMReset() { return tw::createNode<Bridges_nor_2GameLayer>(); }

Bridges_nor_2GameLayer::~Bridges_nor_2GameLayer() { bridges::dropAtlas(); }

bool Bridges_nor_2GameLayer::init() {
    if (!GMScene::init()) return false;
    isMoving = false;
    currentTile = -1;
    bridges::listenForTaps(this, [this](tw::Vec2 at) { onTap(at); });
    if (!bridges::buildBoard(this, 2, tiles, bridges, walker)) return false;
    setPathImageHelp(withLanguage("Quacau/help81%s.png"));
    return true;
}

void Bridges_nor_2GameLayer::onTap(tw::Vec2 at) {
    // A game decided by the clock or the board takes no more crossings.
    if (hasEnded()) return;
    for (int i = 0; i < tileCount(); ++i) {
        Bridges_norTile* tile = tileAt(i);
        if (!bridges::islandHolds(tile, at)) continue;
        if (!walker->isVisible()) {
            walker->setPosition(at);
            walker->setVisible(true);
            currentTile = i;
            GMCommon::getInstance()->playEffect(bridges::kJump, false);
            continue;
        }
        if (i == currentTile || isMoving) continue;
        Bridges_norBridge* bridge = checkCrossingPossibility(currentTile, i);
        if (!bridge) continue;
        Bridges_norTile* from = tileAt(currentTile);
        from->setActiveBridges(from->getActiveBridges() - 1);
        tile->setActiveBridges(tile->getActiveBridges() - 1);
        currentTile = i;
        isMoving = true;
        const tw::Vec2 over = bridge->getPosition();
        const float d1 = walker->getPosition().distance(over);
        const float d2 = over.distance(at);
        walker->runAction(tw::Sequence::create(tw::MoveTo::create(d1 / kPointsPerSecond, over),
                                               tw::MoveTo::create(d2 / kPointsPerSecond, at),
                                               tw::CallFunc::create([this] { movingDone(); }), nullptr));
        GMCommon::getInstance()->playEffect(bridges::kJump, false);
    }
}

Bridges_norBridge* Bridges_nor_2GameLayer::checkCrossingPossibility(int from, int to) {
    if (isMoving) return nullptr;
    Bridges_norBridge* first = nullptr;
    Bridges_norBridge* last = nullptr;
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

void Bridges_nor_2GameLayer::movingDone() {
    isMoving = false;
    bool left = false;
    for (auto& bridge : bridges) left = left || bridge->getOpacity() == Bridges_norBridge::kUncrossed;
    // The last bridge wins even though it leaves the walker's island bare.
    if (!left)
        EffectGameWin();
    else if (tileAt(currentTile)->getActiveBridges() == 0)
        EffectGameOver();
}
