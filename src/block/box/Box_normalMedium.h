#pragma once
// Push boxes on a tile map: the player walks one cell per swipe and pushes a box when the cell
// beyond it is free. Every destination covered wins; a push after which no box has two free
// opposite neighbours loses. A cell beyond the map's border counts as a wall.
#include <string>

#include "block/BlockPuzzle.h"
#include "block/box/BoxBoard.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

class Box_normalMedium : public BlockPuzzle<Box_normalMedium, BoxBoard> {
public:
    enum Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    static constexpr float kMinSwipe = 20.0f;
    static constexpr const char* kMap1 = "Box_normal/boxnormalMedium1.tmx";
    static constexpr const char* kMap2 = "Box_normal/boxnormalMedium2.tmx";

    const char* className() const override { return "Box_normalMedium"; }
    bool init() override;

    virtual bool initWithMap(const std::string& file);
    virtual void movePlayer(const tw::Vec2& target, Direction direction);
    virtual bool isGameWin();
    virtual bool isGameOver();
    // Neither a box nor a wall at the cell (a cell off the map is a wall).
    virtual bool isMove(int x, int y);

    tw::Sprite* getPlayer() const { return player; }
    // The player's cell.
    tw::Vec2 playerCell();

protected:
    bool isWall(const tw::Vec2& cell) const;
    bool hasBox(const tw::Vec2& cell) const;
    void onTouchesBegan(const std::vector<tw::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<tw::Touch*>& touches) override;

    tw::Sprite* player = nullptr;
    tw::Vec2 touchStart;
    tw::Vec2 touchEnd;
};
