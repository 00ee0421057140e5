#pragma once
// The rings and piles of the tower puzzle. A ring is dragged by the player's finger instead of
// jumping; a pile is an invisible column that keeps its rings from bottom to top.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "iq/Item.h"

class Pile;

class Item8 : public Item {
public:
    static constexpr const char* kPicture = "gameLayer/vong%d.png";

    // Null (after one log line of the texture cache) when the ring's picture is missing.
    static Item8* create(GameScr* owner, int size);
    using Item::init;
    bool init(GameScr* owner, int size);
    const char* className() const override { return "Item8"; }

    void attack(tw::Vec2) override {}
    void destroy() override {}

    virtual bool getIsHolding() { return isHolding; }
    virtual void setIsHolding(bool on) { isHolding = on; }
    virtual int getVolume() { return volume; }
    virtual void setVolume(int v) { volume = v; }
    virtual Pile* getPile() { return pile; }
    virtual void setPile(Pile* p) { pile = p; }

    bool isHolding = false;
    int volume = 0;
    Pile* pile = nullptr;

private:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void onTouchesMoved(const std::vector<tw::Touch*>& touches);
    void onTouchesEnded(const std::vector<tw::Touch*>& touches);
};

class Pile : public tw::Node {
public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kBaseHeight = 152;
    static constexpr float kRingStep = 40;

    static Pile* create() { return tw::createNode<Pile>(); }
    bool init() override;
    const char* className() const override { return "Pile"; }

    // The column the pile accepts drops in: 130 wide, 350 above and below the pile, in world space.
    virtual tw::Rect boundingBox();

    void addObj(Item8* ring);
    void removeObj(Item8* ring);
    // The smallest ring, which is the top one; null when the pile is empty.
    Item8* getItemMinVolume();
    bool checkFocus(Item8* ring);
    // Where the next ring goes: the height counts rings only, whatever the pile's own y.
    tw::Vec2 getCurentPosInPile();
    // Tries to drop the ring (now at its dragged place) on this pile; false leaves it on its own.
    bool checkMovePileToPile(Item8* ring);

    // Bottom to top; each retained.
    std::vector<tw::RefPtr<Item8>> rings;
};
