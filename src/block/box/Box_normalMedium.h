#pragma once
// Push boxes on a tile map: the player walks one cell per swipe and pushes a box when the cell
// beyond it is free. Every destination covered wins; a push after which no box has two free
// opposite neighbours loses. A cell beyond the map's border counts as a wall.
#include <string>

#include "block/BlockPuzzle.h"
#include "block/GMScene.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

class Box_normalMedium : public BlockPuzzle<Box_normalMedium> {
public:
    enum Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    static constexpr float kMinSwipe = 20.0f;
    static constexpr const char* kMap1 = "Box_normal/boxnormalMedium1.tmx";
    static constexpr const char* kMap2 = "Box_normal/boxnormalMedium2.tmx";

    const char* className() const override { return "Box_normalMedium"; }
    bool init() override;

    virtual bool initWithMap(const std::string& file);
    // The cell under a point of the map's own space (column from the left, row from the top).
    virtual tw::Vec2 tileCoordForPosition(const tw::Vec2& point);
    virtual void movePlayer(const tw::Vec2& target, Direction direction);
    virtual bool isGameWin();
    virtual bool isGameOver();
    // Neither a box nor a wall at the cell (a cell off the map is a wall).
    virtual bool isMove(int x, int y);

    tw::TMXTiledMap* getMap() const { return map; }
    tw::Sprite* getPlayer() const { return player; }
    // The player's cell.
    tw::Vec2 playerCell();

protected:
    bool isWall(const tw::Vec2& cell) const;
    bool hasBox(const tw::Vec2& cell) const;
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void onTouchesEnded(const std::vector<tw::Touch*>& touches);

    tw::TMXTiledMap* map = nullptr;
    tw::Sprite* player = nullptr;
    int mapWidth = 0;
    int mapHeight = 0;
    tw::TMXLayer* boxLayer = nullptr;
    tw::TMXLayer* wallLayer = nullptr;
    tw::TMXLayer* destinationLayer = nullptr;
    tw::Vec2 touchStart;
    tw::Vec2 touchEnd;
};
