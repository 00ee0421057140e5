#pragma once
// The people and the boat of the four couples on the wide river.
#include "iq/wideriver/WideRiver.h"

class Item16 : public WideRiverItem {
public:
    // Person a, 1 to 8: odd a are the husbands, even a their wives (a wife's tag is her
    // husband's + 1). Null for any other a, or when the picture is missing.
    static Item16* create(GameScr* screen, int a);
    const char* className() const override { return "Item16"; }

    virtual bool getIsWife() { return isWife; }
    virtual void setIsWife(bool w) { isWife = w; }

    // A jealous husband jumps (in place, given his own position) with his two angry frames.
    void attack(tw::Vec2 target) override;
    void destroy() override {}

    bool isWife = false;
    int coupleNumber = 0;

protected:
    float jumpTurn() override;

private:
    bool initPerson(GameScr* screen, int a);
};

// The two-seat boat of the four couples.
class Boat16 : public WideBoat {
public:
    static Boat16* create(tw::Sprite* back);
    const char* className() const override { return "Boat16"; }
};
