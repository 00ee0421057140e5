#pragma once
// Bridge walking on the small map: 9 pieces of land and 19 bridges, three pairs of them twins;
// cross every bridge exactly once. The walker goes over the bridge to the point tapped.
#include "block/GMScene.h"
#include "block/bridges/BridgesBoard.h"

class Bridges_nor_2GameLayer : public GMScene {
public:
    static tw::Scene* createScene();
    const char* className() const override { return "Bridges_nor_2GameLayer"; }
    ~Bridges_nor_2GameLayer() override;
    bool init() override;
    GMScene* createGMReset() override;

    // The uncrossed bridge to take from `from` to `to`, now marked crossed: of twins the one
    // nearer the walker (the later on a tie). Null when there is none or a crossing runs.
    Bridges_norBridge* checkCrossingPossibility(int from, int to);
    void movingDone();

    tw::Sprite* getWalker() const { return walker; }
    int getCurrentTile() const { return currentTile; }
    bool getIsMoving() const { return isMoving; }
    Bridges_norTile* tileAt(int i) const { return tiles[static_cast<std::size_t>(i)].get(); }
    Bridges_norBridge* bridgeAt(int i) const { return bridges[static_cast<std::size_t>(i)].get(); }
    int tileCount() const { return static_cast<int>(tiles.size()); }
    int bridgeCount() const { return static_cast<int>(bridges.size()); }

protected:
    void onTap(tw::Vec2 at);

    tw::Sprite* walker = nullptr;
    int currentTile = -1;
    bool isMoving = false;
    bridges::Tiles tiles;
    bridges::Bridges bridges;
};
