#pragma once
// Puzzle 17 of chapter 1, and the rules of the food-chain crossings that follow it (18 to 24):
// animals on the two banks and the island of a wide river, a two-seat boat that moves one
// landing at a time and may go empty. Each time the boat arrives, the animals at the two other
// landings may eat along the food chain; a bait cheese, where a level lays one, is eaten instead
// of a prey and costs nothing. All animals on the left bank win.
#include <vector>

#include "engine/input/Touch.h"
#include "iq/GameScr.h"
#include "iq/wideriver/Item17.h"

class Game17 : public GameScr {
public:
    static Game17* create();
    static tw::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Game17"; }

    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void onTouchesMoved(const std::vector<tw::Touch*>& touches);

    void resetGame() override;
    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    void disPlayGameOver() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    virtual void checkWin();
    // What the animal would eat now, or null: nothing at the boat's landing eats.
    virtual Item17* findItemCanEatting(Item17* eater);
    virtual tw::Vec2 getPosRightItem(int slot);
    virtual tw::Vec2 getPosLeftItem(int slot);
    virtual tw::Vec2 getPosMidItem(int slot);

    // The world, background, boat, drag and arrows every level shares.
    bool initUIGame();
    // Right bank, with the slot's three places.
    void setPosItem(Item17* animal, int slot);
    // The animals of the list of the animal's kind at its landing (itself included).
    std::vector<Item17*> findAllItemSame(Item17* animal);
    // The animals of the list of the given kind at the animal's landing.
    std::vector<Item17*> findItemSameStatus(Item17* animal, int kind);
    void processWhenBoatGoBegan();
    void processWhenBoatGoFinish();
    void updateStatusButton();
    using GameScr::processBTGo;
    void processBTGo(tw::ui::Button* arrow);
    void touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type);

    std::vector<Item17*> animals;
    tw::Node* worldNode = nullptr;
    Item17* cheeseItem = nullptr;
    float dragStartX = 0;
    Boat17* boat = nullptr;
    bool dragAllowed = false;
    tw::ui::Button* leftArrow = nullptr;
    tw::ui::Button* rightArrow = nullptr;

protected:
    // One animal of a level: its kind, its slot and the landing where it starts.
    struct Placing {
        int kind;
        int landing;
    };
    // The set-up of a level after the shared one: index, world, help picture (at helpZ), the
    // animals slot by slot, and the bait on the left bank when the level lays one.
    bool initLevel(int index, const char* helpPattern, int helpZ, const std::vector<Placing>& placings,
                   bool bait);

private:
    void eat(Item17* eater, Item17* prey);
    void endEffects();
};
