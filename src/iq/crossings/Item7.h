#pragma once
// The people of the police, thief and family crossing: a policeman, a thief, two women and
// their two children each. Only the adults (cango) may row.
#include "iq/Item.h"

class Item7 : public Item {
public:
    enum Tag { kPolice = 100, kThief = 101, kWoman1 = 102, kWoman2 = 103, kChild1a = 104, kChild1b = 105,
               kChild2a = 106, kChild2b = 107 };

    // type 0 .. 7 in the order of Tag; null for another type or a missing picture.
    static Item7* create(GameScr* screen, int type);
    const char* className() const override { return "Item7"; }

    // The harm: a looping flash over the attacker (the point is not used).
    void attack(tw::Vec2 target) override;
    // The victim bursts and shrinks away.
    void destroy() override;

    virtual bool getCango() { return cango; }
    virtual void setCango(bool on) { cango = on; }

    bool cango = false;

private:
    bool initPerson(GameScr* screen, int type);
};
