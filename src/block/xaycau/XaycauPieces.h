#pragma once
// The pieces of the bridge puzzles: a bridge (or road, or road label) between two islands, and
// a numbered island. Both are sprites whose pictures come from the atlas "Xaycau/xay_cau.plist"
// or the bridge and road pictures; the board tables behind the factories live with them.
#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

class XaycauBridge : public tw::Sprite {
public:
    // Type 1: straight bridge `index` cut to height `arg` (22 one span, 50 two spans).
    // Type 2: diagonal road `index` when `arg` is 1, its count label when `arg` is 0.
    // Null after a log line for an unknown type or index or a picture that cannot be set.
    static XaycauBridge* initBridge(int type, int index, int arg);
    const char* className() const override { return "XaycauBridge"; }

    virtual int getIsland1() const { return island1; }
    virtual void setIsland1(int i) { island1 = i; }
    virtual int getIsland2() const { return island2; }
    virtual void setIsland2(int i) { island2 = i; }
    virtual int getIsland3() const { return island3; }
    virtual void setIsland3(int i) { island3 = i; }
    virtual int getIsland4() const { return island4; }
    virtual void setIsland4(int i) { island4 = i; }
    virtual int getState() const { return state; }
    virtual void setState(int s) { state = s; }

    // The island at the other end from `island`, or -1 when this bridge does not end there.
    int checkConnectedIslandWith(int island) const;
    // Road labels: one span more (up) or less, shown as "1.png" or "2.png".
    void changeState(bool up);
    // Slant cells: turns the cell to its other diagonal and shows it.
    void changeState();

protected:
    int island1 = -1;
    int island2 = -1;
    int island3 = -1;
    int island4 = -1;
    int state = 0;
};

class XaycauIsland : public tw::Sprite {
public:
    // Island `index` of table `type` (1 straight, 2 diagonal); `selected` picks the highlighted
    // copy. Null after a log line for an unknown type or index or a missing frame.
    static XaycauIsland* initIsland(int type, int index, bool selected);
    const char* className() const override { return "XaycauIsland"; }

    virtual int getBridgesToConnect() const { return bridgesToConnect; }
    virtual void setBridgesToConnect(int n) { bridgesToConnect = n; }
    virtual int getActiveBridges() const { return activeBridges; }
    virtual void setActiveBridges(int n) { activeBridges = n; }
    // Slant vertices: one diagonal more (up) or less touches the vertex; the picture shows when
    // more touch it than its number allows.
    void changeActiveBridges(bool up);

protected:
    int bridgesToConnect = 0;
    int activeBridges = 0;
};

namespace xaycau {
constexpr const char* kAtlas = "Xaycau/xay_cau.plist";
constexpr const char* kJump = "sounds/_jump.wav";
constexpr int kThangIslands = 26;
constexpr int kThangBridges = 31;
constexpr int kCheoIslands = 16;
constexpr int kCheoRoads = 78;
constexpr int kSlantCells = 66;
constexpr int kSlantNumbers = 34;
constexpr int kSlantVertices = 84;
// The numbered vertex (0 to 33) at a lattice vertex (12 row + column, rows from the bottom), or -1.
int slantNumberAt(int vertex);

// The atlas frames stay loaded while a board that took them is alive; each successful
// acquireAtlas is matched by one releaseAtlas.
bool acquireAtlas();
void releaseAtlas();
// The set-up every board of these puzzles shares: takes the atlas (sets `holdsAtlas`, to be
// released by the layer's destructor) and lays the sea background over the visible area.
bool setUpBoard(tw::Node* layer, bool& holdsAtlas);

// Board positions as fractions of the visible area, turned into points.
tw::Vec2 islandPosition(int type, int index);
// The two ends of a candidate, {-1, -1} when out of range.
struct Ends {
    int a, b;
};
Ends bridgeEnds(int type, int index);
}  // namespace xaycau
