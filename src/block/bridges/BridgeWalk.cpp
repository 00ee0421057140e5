/*
 * Drives a walk in which a tap starts a crossing and the end of the walker's action settles it.
 * onTap updates the islands' counts and currentTile at once, then movingDone, run as the last step
 * of the action, frees the walker and decides the game. Subclasses supply the standing point, the
 * bridge and the steps.
 */
#include "block/bridges/BridgeWalk.h"

#include "block/GMCommon.h"
#include "block/bridges/BridgesCommon.h"
#include "engine/action/Actions.h"

BridgeWalk::~BridgeWalk() { bridges::dropAtlas(); }

bool BridgeWalk::initWalk(int board) {
    if (!GMScene::init()) return false;
    isMoving = false;
    currentTile = -1;
    bridges::listenForTaps(this, [this](tw::Vec2 at) { onTap(at); });
    return bridges::buildBoard(this, board, tiles, bridges, walker);
}

void BridgeWalk::onTap(tw::Vec2 at) {
    // A game decided by the clock or the board takes no more crossings.
    if (hasEnded()) return;
    for (int i = 0; i < tileCount(); ++i) {
        Bridges_norTile* tile = tileAt(i);
        if (!bridges::islandHolds(tile, at)) continue;
        if (!walker->isVisible()) {
            walker->setPosition(firstStand(tile, at));
            walker->setVisible(true);
            currentTile = i;
            GMCommon::getInstance()->playEffect(bridges::kJump, false);
            continue;
        }
        if (i == currentTile || isMoving) continue;
        // takeBridge marks the bridge as crossed, so it is asked only once the tap is known to be
        // a valid move.
        Bridges_norBridge* bridge = takeBridge(currentTile, i);
        if (!bridge) continue;
        Bridges_norTile* from = tileAt(currentTile);
        // A crossed bridge is spent for both islands. One with three bridges drops to 2 on
        // arrival, 1 on leaving and 0 on the next arrival, where the walker is stranded.
        from->setActiveBridges(from->getActiveBridges() - 1);
        tile->setActiveBridges(tile->getActiveBridges() - 1);
        currentTile = i;
        isMoving = true;
        std::vector<tw::FiniteTimeAction*> steps = walkOver(bridge, tile, at);
        // Must stay the last step: it is what clears isMoving, and without it no further crossing
        // would start.
        steps.push_back(tw::CallFunc::create([this] { movingDone(); }));
        walker->runAction(tw::Sequence::create(steps));
        GMCommon::getInstance()->playEffect(bridges::kJump, false);
    }
}

void BridgeWalk::movingDone() {
    isMoving = false;
    bool left = false;
    // Opacity serves as the crossed mark, so changing a bridge's opacity for looks would alter the
    // result.
    for (auto& bridge : bridges) left = left || bridge->getOpacity() == Bridges_norBridge::kUncrossed;
    // The last bridge wins even though it leaves the walker's island bare.
    if (!left)
        EffectGameWin();
    else if (tileAt(currentTile)->getActiveBridges() == 0)
        EffectGameOver();
}
