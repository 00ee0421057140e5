#pragma once
// A bridge between two islands. Crossed bridges are drawn faded, and the fade is the only record
// of the crossing: opacity 255 uncrossed, 80 crossed.
#include "engine/scene/Sprite.h"

class Bridges_norBridge : public tw::Sprite {
public:
    static constexpr uint8_t kUncrossed = 255;
    static constexpr uint8_t kCrossed = 80;

    // Board tables 1 (73 bridges) and 2 (19 bridges); null after a log line otherwise.
    static Bridges_norBridge* initBridge(int type, int index);
    static int bridgeCount(int type);

    const char* className() const override { return "Bridges_norBridge"; }

    virtual int getTile1() { return tile1; }
    virtual void setTile1(int t) { tile1 = t; }
    virtual int getTile2() { return tile2; }
    virtual void setTile2(int t) { tile2 = t; }

    // True when the bridge joins a and b (either way round) and is still uncrossed.
    bool checkConnectedTiles(int a, int b);

protected:
    int tile1 = 0;
    int tile2 = 0;
};
