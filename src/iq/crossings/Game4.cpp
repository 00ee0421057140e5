/*
 * Runs the couples crossing: people are paired by consecutive tags, and checkWin tests every
 * husband parted from his wife against the number of men on her side.
 */
#include "iq/crossings/Game4.h"

bool Game4::init() {
    if (!initCrossing(3, "gameLayer/help_4%s.png", {640, 475}, Ferry::kTwoSeats)) return false;
    for (int a = 1; a <= 6; ++a) {
        Item4* p = Item4::create(this, a);
        if (!addRider(p)) return false;
        people.emplace_back(p);
    }
    return true;
}

// Relies on a wife's tag being her husband's plus one, not on her place in the list.
Item4* Game4::findWifeFor(Item4* husband) {
    if (!husband) return nullptr;
    for (const auto& p : people)
        if (p->getTag() == husband->getTag() + 1) return p.get();
    return nullptr;
}

void Game4::checkWin() {
    int left = 0, menLeft = 0, menRight = 0;
    for (const auto& p : people) {
        if (p->getStatus() < 0) ++left;
        // Wives count towards the win but not towards the men on either side.
        if (p->getIsWife()) continue;
        if (p->getStatus() < 0) ++menLeft;
        else ++menRight;
    }
    if (left == static_cast<int>(people.size())) {
        runEffectWin();
        return;
    }
    for (const auto& p : people) {
        if (p->getIsWife()) continue;
        Item4* wife = findWifeFor(p.get());
        // A couple on the same side cannot break the rule. If she is on the left and he on the
        // right, one man on the left is enough; with other wives alone, menLeft is 0 and she may
        // stay.
        if (!wife || !oppositeSides(wife->getStatus(), p->getStatus())) continue;
        // He is on the other side, so any man by her is another man.
        const bool broken = (wife->getStatus() < 0 && menLeft >= 1) || (wife->getStatus() > 0 && menRight >= 1);
        if (!broken) continue;
        p->attack(p->getPosition());
        loseSoon();
        return;
    }
}
