#pragma once
// Sliding coloured boxes on a tile map: pick a box and flick it; it slides one cell a frame
// until a wall, another box or the map's border stops it. Every destination must end up under a
// box of its colour (a tile without properties matches any colour). Only the timer loses.
#include <string>

#include "block/BlockPuzzle.h"
#include "block/box/BoxBoard.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

class Box_wallEasy : public BlockPuzzle<Box_wallEasy, BoxBoard> {
public:
    static constexpr int kIdle = 4;
    static constexpr float kMapScale = 1.5f;
    static constexpr float kWinDelay = 0.5f;
    static constexpr const char* kMap1 = "Box_normal/boxwallEasy1.tmx";
    static constexpr const char* kMap2 = "Box_normal/boxwallEasy2.tmx";

    const char* className() const override { return "Box_wallEasy"; }
    bool init() override;
    void update(float dt) override;

    virtual bool initWithMap(const std::string& file);
    virtual void moveBox();
    virtual bool isGameWin();
    virtual void gameWin() { EffectGameWin(); }

    tw::Sprite* getSelectFrame() const { return selectFrame; }
    int getSlideDirection() const { return slideDirection; }
    tw::Vec2 getSelectedTile() const { return selectedTile; }

protected:
    bool isBlocked(const tw::Vec2& cell) const;
    tw::Vec2 cellOfTouch(const tw::Touch* touch) const;
    void onTouchesBegan(const std::vector<tw::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<tw::Touch*>& touches) override;

    tw::Sprite* selectFrame = nullptr;
    tw::Vec2 selectedTile;
    // 0 column - 1, 1 column + 1, 2 row + 1 (down), 3 row - 1 (up), 4 idle.
    int slideDirection = kIdle;
    int selectedGid = 0;
};
