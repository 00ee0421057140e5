#pragma once
// Puzzle 16 of chapter 1: four couples cross a wide river with an island in the middle, in a
// two-seat boat that moves one landing at a time and never empty. No wife may be at a landing
// with a man unless her own husband is there too. The world is twice the screen's width; the
// player drags it, it follows the boat, and two arrows row the boat west or east.
#include <vector>

#include "engine/input/Touch.h"
#include "iq/GameScr.h"
#include "iq/wideriver/Item16.h"

class Game16 : public GameScr {
public:
    static Game16* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game16"; }

    // Drags of the world (the layer's own touch handlers).
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void onTouchesMoved(const std::vector<tw::Touch*>& touches);

    void resetGame() override;
    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    void disPlayGameOver() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    // The Go button is inert here; its gate still guards every crossing.
    using GameScr::processBTGo;
    void checkWin();
    Item16* findWifeFor(Item16* man);
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();
    void updateStatusButton();
    // The crossing asked for by the released arrow.
    void processBTGo(tw::ui::Button* arrow);
    void touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type);

    float dragStartX = 0;
    Boat16* boat = nullptr;
    std::vector<Item16*> passengers;
    tw::Node* worldNode = nullptr;
    bool dragAllowed = false;
    tw::ui::Button* leftArrow = nullptr;
    tw::ui::Button* rightArrow = nullptr;

private:
    void endEffects();
};
