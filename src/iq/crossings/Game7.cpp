/*
 * Runs the police, thief and family crossing on eight people looked up by tag. checkWin tries the
 * thief's rule, then the two mothers' rules, and looks for a win last. The rule checks also start
 * the harm animations, so the order in which they run decides what the player sees.
 */
#include "iq/crossings/Game7.h"

bool Game7::init() {
    if (!initCrossing(6, "gameLayer/help_7%s.png", {640, 475}, Ferry::kTwoSeats)) return false;
    reorderChild(helpSprite, 12);
    persons.reserve(8);
    for (int type = 0; type < 8; ++type) {
        Item7* p = Item7::create(this, type);
        if (!addRider(p)) return false;
        persons.emplace_back(p);
    }
    lookOnWin = lookOnLoss = {true, false, false};
    for (bool mirrored : {false, true}) {
        tw::Sprite* tower = tw::Sprite::create("gameLayer/choicanh.png");
        if (!tower) return false;
        tower->setAnchorPoint({0.5f, 0});
        // The towers mirror each other about x 640, at 640 + 480 and 640 - 480, the same x as both
        // women's places on the banks.
        tower->setPosition(mirrored ? 160 : 1120, 212);
        tower->setFlippedX(mirrored);
        addChild(tower, 2);
    }
    return true;
}

bool Game7::mayCross() {
    bool rower = false;
    // The cast yields null for an empty seat, so an empty boat has no rower.
    for (Item* p : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (auto* person = dynamic_cast<Item7*>(p)) rower = rower || person->getCango();
    return rower;
}

Item7* Game7::findItem(int tag) {
    for (auto& p : persons)
        if (p->getTag() == tag) return p.get();
    return nullptr;
}

std::vector<Item7*> Game7::findItemLikeStatus(Item7* person) {
    std::vector<Item7*> out;
    if (!person) return out;
    for (auto& p : persons)
        if (p.get() != person && sameSide(p->getStatus(), person->getStatus())) out.push_back(p.get());
    return out;
}

// Not a plain test: when the rule is broken it also makes the other woman attack and the child
// fall. A missing person counts as no breach.
bool Game7::motherRule(int mother, int other, int child) {
    Item7* m = findItem(mother);
    Item7* o = findItem(other);
    Item7* c = findItem(child);
    if (!m || !o || !c) return false;
    if (!oppositeSides(m->getStatus(), c->getStatus()) || !sameSide(o->getStatus(), c->getStatus())) return false;
    o->attack(c->getPosition());
    c->destroy();
    return true;
}

void Game7::checkWin() {
    if (gameOver) return;
    Item7* thief = findItem(Item7::kThief);
    Item7* police = findItem(Item7::kPolice);
    bool broken = false;
    // The thief alone harms nobody, so he needs company as well as distance from the policeman.
    if (thief && police && oppositeSides(thief->getStatus(), police->getStatus()) &&
        !findItemLikeStatus(thief).empty()) {
        thief->attack(thief->getPosition());
        for (Item7* victim : findItemLikeStatus(thief)) victim->destroy();
        broken = true;
    } else {
        // The chain stops at the first breach, so one child falls even when both of a mother's
        // children are with the other woman.
        broken = motherRule(Item7::kWoman1, Item7::kWoman2, Item7::kChild1a) ||
                 motherRule(Item7::kWoman1, Item7::kWoman2, Item7::kChild1b) ||
                 motherRule(Item7::kWoman2, Item7::kWoman1, Item7::kChild2a) ||
                 motherRule(Item7::kWoman2, Item7::kWoman1, Item7::kChild2b);
    }
    if (broken) {
        loseSoon();
        return;
    }
    bool allLeft = true;
    for (auto& p : persons) allLeft = allLeft && p->getStatus() < 0;
    if (allLeft) runEffectWin();
}
