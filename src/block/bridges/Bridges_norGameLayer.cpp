#include "block/bridges/Bridges_norGameLayer.h"

#include "app/SceneOf.h"
#include "block/GMCommon.h"
#include "block/bridges/BridgesCommon.h"
#include "engine/action/Actions.h"

tw::Scene* Bridges_norGameLayer::createScene() { return sceneWith(tw::createNode<Bridges_norGameLayer>(), IfMissing::EmptyScene); }
GMScene* Bridges_norGameLayer::createGMReset() { return tw::createNode<Bridges_norGameLayer>(); }

Bridges_norGameLayer::~Bridges_norGameLayer() { bridges::dropAtlas(); }

bool Bridges_norGameLayer::init() {
    if (!GMScene::init()) return false;
    isMoving = false;
    currentTile = -1;
    bridges::listenForTaps(this, [this](tw::Vec2 at) { onTap(at); });
    if (!bridges::buildBoard(this, 1, tiles, bridges, walker)) return false;
    setPathImageAchievement(withLanguage("Quacau/achi8%s.png"));
    setPathImageHelp(withLanguage("Quacau/help81%s.png"));
    return true;
}

void Bridges_norGameLayer::onTap(tw::Vec2 at) {
    // A game decided by the clock or the board takes no more crossings.
    if (hasEnded()) return;
    for (int i = 0; i < tileCount(); ++i) {
        Bridges_norTile* tile = tileAt(i);
        if (!bridges::islandHolds(tile, at)) continue;
        if (!walker->isVisible()) {
            walker->setPosition(tile->getPosition());
            walker->setVisible(true);
            currentTile = i;
            GMCommon::getInstance()->playEffect(bridges::kJump, false);
        } else if (i != currentTile && !isMoving && checkCrossingPossibility(currentTile, i)) {
            Bridges_norTile* from = tileAt(currentTile);
            from->setActiveBridges(from->getActiveBridges() - 1);
            tile->setActiveBridges(tile->getActiveBridges() - 1);
            currentTile = i;
            isMoving = true;
            walker->runAction(tw::Sequence::create(tw::MoveTo::create(0.1f, tile->getPosition()),
                                                   tw::CallFunc::create([this] { movingDone(); }), nullptr));
            GMCommon::getInstance()->playEffect(bridges::kJump, false);
        }
    }
}

bool Bridges_norGameLayer::checkCrossingPossibility(int from, int to) {
    for (auto& bridge : bridges) {
        if (!bridge->checkConnectedTiles(from, to)) continue;
        bridge->setOpacity(Bridges_norBridge::kCrossed);
        return true;
    }
    return false;
}

void Bridges_norGameLayer::movingDone() {
    isMoving = false;
    bool left = false;
    for (auto& bridge : bridges) left = left || bridge->getOpacity() == Bridges_norBridge::kUncrossed;
    // The last bridge wins even though it leaves the walker's island bare.
    if (!left)
        EffectGameWin();
    else if (tileAt(currentTile)->getActiveBridges() == 0)
        EffectGameOver();
}
