#pragma once
// The frame of the two bridge walks: islands and bridges read from a map, a walker put down on
// the first island tapped, then sent over an uncrossed bridge to each island tapped next. Every
// bridge crossed once wins; an island left with no uncrossed bridge loses. A walk names how the
// walker stands, which bridge it takes and how it goes over it.
#include <vector>

#include "block/GMScene.h"
#include "block/bridges/BridgesBoard.h"
#include "engine/action/Action.h"

class BridgeWalk : public GMScene {
public:
    ~BridgeWalk() override;
    void movingDone();

    // For tests and traces.
    tw::Sprite* getWalker() const { return walker; }
    int getCurrentTile() const { return currentTile; }
    bool getIsMoving() const { return isMoving; }
    Bridges_norTile* tileAt(int i) const { return tiles[static_cast<std::size_t>(i)].get(); }
    Bridges_norBridge* bridgeAt(int i) const { return bridges[static_cast<std::size_t>(i)].get(); }
    int tileCount() const { return static_cast<int>(tiles.size()); }
    int bridgeCount() const { return static_cast<int>(bridges.size()); }

protected:
    // GMScene's set-up, the taps and the board of the given map.
    bool initWalk(int board);
    void onTap(tw::Vec2 at);

    // Where the walker is first put down, on `tile` tapped at `at`.
    virtual tw::Vec2 firstStand(Bridges_norTile* tile, tw::Vec2 at) = 0;
    // The uncrossed bridge from `from` to `to`, now marked crossed; null when there is none.
    virtual Bridges_norBridge* takeBridge(int from, int to) = 0;
    // The steps of the walk over `bridge` onto `tile`, tapped at `at`.
    virtual std::vector<tw::FiniteTimeAction*> walkOver(Bridges_norBridge* bridge, Bridges_norTile* tile, tw::Vec2 at) = 0;

    tw::Sprite* walker = nullptr;
    int currentTile = -1;
    bool isMoving = false;
    bridges::Tiles tiles;
    bridges::Bridges bridges;
};
