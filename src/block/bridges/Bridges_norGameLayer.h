#pragma once
// Bridge walking on the big map: 48 islands and 73 bridges; cross every bridge exactly once.
// The walker hops from island centre to island centre.
#include "block/BlockPuzzle.h"
#include "block/bridges/BridgeWalk.h"

class Bridges_norGameLayer : public BlockPuzzle<Bridges_norGameLayer, BridgeWalk> {
public:
    const char* className() const override { return "Bridges_norGameLayer"; }
    bool init() override;
    bool IsFinishAchievement() override { return getTimeGame() <= 40; }

protected:
    tw::Vec2 firstStand(Bridges_norTile* tile, tw::Vec2) override { return tile->getPosition(); }
    // The first uncrossed bridge joining the two islands.
    Bridges_norBridge* takeBridge(int from, int to) override;
    std::vector<tw::FiniteTimeAction*> walkOver(Bridges_norBridge* bridge, Bridges_norTile* tile, tw::Vec2 at) override;
};
