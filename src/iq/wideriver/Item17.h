#pragma once
// The animals and the boats of the food-chain crossings on the wide river (puzzles 17 to 24, and
// the poisoned-cheese crossing 29).
#include <vector>

#include "iq/wideriver/WideRiver.h"

class Item17 : public WideRiverItem {
public:
    // The kinds of animal and bait; any other kind looks like a cabbage and eats nothing.
    static constexpr int kWolf = 1, kSheep = 2, kCabbage = 3, kSnake = 4, kHyena = 5, kCheese = 6, kTiger = 7,
                         kBuffalo = 8, kPoisonedCheese = 9;

    // Null when the kind's picture is missing.
    static Item17* create(GameScr* screen, int kind);
    const char* className() const override { return "Item17"; }
    // What a kind eats, in the order it looks for it.
    static std::vector<int> preyOf(int kind);

    // The eater's leap onto its prey.
    void attack(tw::Vec2 target) override;
    // Buzzes and shrinks away; it stays at its landing, marked eaten.
    void destroy() override;

    // A glide to the cheese and back.
    virtual void attackPhomat(tw::Vec2 target);
    virtual int getTypeAnimal() { return typeAnimal; }
    virtual void setTypeAnimal(int k) { typeAnimal = k; }
    virtual bool getIsDestroy() { return isDestroy; }
    virtual void setIsDestroy(bool d) { isDestroy = d; }

    int typeAnimal = 0;
    bool isDestroy = false;

private:
    bool initAnimal(GameScr* screen, int kind);
};

// The two-seat boat of the food-chain crossings; it may cross empty.
class Boat17 : public WideBoat {
public:
    static constexpr const char* kFrontPicture = "gameLayer/g17_thuyen_2.png";

    static Boat17* create(tw::Sprite* back);
    const char* className() const override { return "Boat17"; }
};
