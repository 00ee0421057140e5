/*
 * Runs the mother and children crossing: it fills the boat's side with five children and, in
 * checkWin, looks for a quarrel among those the boat has left behind.
 */
#include "iq/crossings/Game12.h"

bool Game12::init() {
    if (!initCrossing(11, "gameLayer/help_12%s.png", {640, 500}, Ferry::kMothersBoat)) return false;
    reorderChild(helpSprite, 10);
    seatOffsets[0] = {0, 10};
    seatOffsets[1] = {70, 10};
    for (int i = 1; i <= 5; ++i) {
        Item12* c = Item12::create(this, i);
        if (!addRider(c)) return false;
        children.emplace_back(c);
    }
    return true;
}

void Game12::checkWin() {
    if (allAshoreLeft()) {
        runEffectWin();
        return;
    }
    for (const auto& a : children) {
        // Children on the boat's side are skipped, since the mother is with them.
        if (!oppositeSides(a->getStatus(), boat->getStatus())) continue;
        for (const auto& b : children) {
            if (!a->isWillWar(b.get())) continue;
            loseSoon();
            a->attack(b->getPosition());
            b->attack(a->getPosition());
            // Leaving at the first quarrel keeps loseSoon to one call, even if several pairs would
            // fight.
            return;
        }
    }
}
