#pragma once
// The sliding walk: 31 squares in the sea; the walker must stand on every square once. A tap on
// a square in his row or column, with free squares all the way, sends him sliding that way until
// the next square is a hole or already visited.
#include "block/BlockPuzzle.h"
#include "block/GMScene.h"
#include "block/bridges/BridgesBoard.h"

class Bridges_extGameLayer : public BlockPuzzle<Bridges_extGameLayer> {
public:
    const char* className() const override { return "Bridges_extGameLayer"; }
    ~Bridges_extGameLayer() override;
    bool init() override;

    // The first square of a slide toward `target` (and its direction set), or -1 when the
    // target is visited, off the walker's lines, or the way there is broken.
    int checkCrossingPossibility(int target);
    void movingDone();

    tw::Sprite* getWalker() const { return walker; }
    int getCurrentTile() const { return currentTile; }
    bool getIsMoving() const { return isMoving; }
    Bridges_norTile* tileAt(int i) const { return tiles[static_cast<std::size_t>(i)].get(); }
    int tileCount() const { return static_cast<int>(tiles.size()); }
    bool isVisited(int i) const { return tileAt(i)->getOpacity() == kVisited; }
    bool getGoUp() const { return goUp; }
    bool getGoDown() const { return goDown; }
    bool getGoLeft() const { return goLeft; }
    bool getGoRight() const { return goRight; }

    static constexpr uint8_t kVisited = 80;
    static constexpr uint8_t kFree = 255;

protected:
    void onTap(tw::Vec2 at);
    // The square standing at (x, y) give or take rounding, or -1.
    int squareAt(float x, float y) const;
    // The square one step from `from` in the running direction, or -1.
    int nextInDirection(int from) const;
    void stepTo(int square);

    tw::Sprite* walker = nullptr;
    int currentTile = -1;
    bool isMoving = false;
    bridges::Tiles tiles;
    bool goUp = false, goDown = false, goLeft = false, goRight = false;
    float visibleWidth = 0, visibleHeight = 0;
};
