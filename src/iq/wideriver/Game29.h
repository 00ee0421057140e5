#pragma once
// Puzzle 29 of chapter 1: a cabbage, a tiger, a buffalo and a poisoned cheese must reach the left
// bank of a wide river with an island, in a one-seat boat, within 32 crossings. The buffalo eats
// the cabbage; the tiger and the buffalo eat cheese: plain cheese is harmless bait, the poisoned
// one loses. The river is wider than the screen: the player drags it, and it follows the boat.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "iq/GameScr.h"
#include "iq/wideriver/Item29.h"

class Game29 : public GameScr {
public:
    static constexpr int kCrossings = 32;
    static constexpr float kCrossingSeconds = 2.0f;
    static constexpr float kCameraSeconds = 0.25f;
    static constexpr float kLossDelay = 1.0f;

    static Game29* create() { return tw::createNode<Game29>(); }
    bool init() override;
    const char* className() const override { return "Game29"; }

    void resetGame() override;
    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    void disPlayGameOver() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    virtual void checkWin();
    // What the piece would eat at this arrival, or null.
    virtual Item29* findItemCanEatting(Item29* eater);
    virtual tw::Vec2 getPosRightItem(int slot);
    virtual tw::Vec2 getPosLeftItem(int slot);
    virtual tw::Vec2 getPosMidItem(int slot);

    bool initUIGame();
    void setPosItem(Item29* piece, int slot);
    // The animals of the piece's kind at its landing (itself included).
    std::vector<tw::RefPtr<Item29>> findAllItemSame(Item29* piece);
    // The animals of the given kind at the piece's landing.
    std::vector<tw::RefPtr<Item29>> findItemSameStatus(Item29* piece, int kind);
    bool checkEatFomatItem(Item29* cheese, Item29* eater);
    void updateTimeCount();
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();
    void updateStatusButton();
    using GameScr::processBTGo;
    void processBTGo(tw::ui::Button* arrow);
    void touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type);

    // The world node's place that shows the world point (x, y).
    static tw::Vec2 cameraTarget(tw::Vec2 p);

    // Cabbage, tiger, buffalo: the pieces that count for the win and that eat.
    std::vector<Item29*> animals;
    tw::Node* worldNode = nullptr;
    Item29* cheeseA = nullptr;
    Item29* cheeseB = nullptr;
    Item29* poisonedCheese = nullptr;
    float dragStartX = 0;
    Boat29* boat = nullptr;
    bool dragAllowed = false;
    tw::ui::Button* leftArrow = nullptr;
    tw::ui::Button* rightArrow = nullptr;
    int crossingsLeft = 0;
    tw::Label* counterLabel = nullptr;

private:
    Item29* addPiece(int kind, int slot);
    void eat(Item29* eater, Item29* prey);
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void onTouchesMoved(const std::vector<tw::Touch*>& touches);
    void endEffect();
};
