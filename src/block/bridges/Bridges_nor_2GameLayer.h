#pragma once
// Bridge walking on the small map: 9 pieces of land and 19 bridges, three pairs of them twins;
// cross every bridge exactly once. The walker goes over the bridge to the point tapped.
#include "block/BlockPuzzle.h"
#include "block/bridges/BridgeWalk.h"

class Bridges_nor_2GameLayer : public BlockPuzzle<Bridges_nor_2GameLayer, BridgeWalk> {
public:
    const char* className() const override { return "Bridges_nor_2GameLayer"; }
    bool init() override;

protected:
    tw::Vec2 firstStand(Bridges_norTile*, tw::Vec2 at) override { return at; }
    // Of twins the one nearer the walker (the later on a tie).
    Bridges_norBridge* takeBridge(int from, int to) override;
    // Onto the bridge, then on to the point tapped.
    std::vector<tw::FiniteTimeAction*> walkOver(Bridges_norBridge* bridge, Bridges_norTile* tile, tw::Vec2 at) override;
};
