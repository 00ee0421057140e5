#pragma once
// Bridge walking on the big map: 48 islands and 73 bridges; cross every bridge exactly once.
// The walker hops from island centre to island centre.
#include "block/GMScene.h"
#include "block/bridges/BridgesBoard.h"

class Bridges_norGameLayer : public GMScene {
public:
    static tw::Scene* createScene();
    const char* className() const override { return "Bridges_norGameLayer"; }
    ~Bridges_norGameLayer() override;
    bool init() override;
    GMScene* createGMReset() override;
    bool IsFinishAchievement() override { return getTimeGame() <= 40; }

    // Marks the first uncrossed bridge joining the two islands as crossed; false when none.
    bool checkCrossingPossibility(int from, int to);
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
    void onTap(tw::Vec2 at);

    tw::Sprite* walker = nullptr;
    int currentTile = -1;
    bool isMoving = false;
    bridges::Tiles tiles;
    bridges::Bridges bridges;
};
