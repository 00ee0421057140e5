#pragma once
// An island of the bridge puzzles, or a square of the sliding walk. It counts the uncrossed
// bridges that still touch it, so the layer can tell when the walker is stuck.
#include "engine/scene/Sprite.h"

class Bridges_norTile : public tw::Sprite {
public:
    static constexpr const char* kAtlas = "Quacau/qua_cau.plist";

    // Board tables: 1 the 48 islands of the hard map, 2 the 9 islands of the easy map, 3 the 31
    // squares of the sliding walk. Null (after a log line) for another type, an index outside the
    // table or a frame the atlas does not hold. The atlas must be in the frame cache already.
    static Bridges_norTile* initTile(int type, int index);
    // How many pieces a table holds (0 for an unknown type).
    static int tileCount(int type);

    const char* className() const override { return "Bridges_norTile"; }

    virtual int getActiveBridges() { return activeBridges; }
    virtual void setActiveBridges(int n) { activeBridges = n; }

protected:
    int activeBridges = 0;
};
