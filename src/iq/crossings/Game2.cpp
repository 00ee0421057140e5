/*
 * Runs the monks and natives crossing by counting both groups on each side, boat riders included.
 * The Cannibals objects are the monks and the Missionaries objects the natives who attack them.
 * When a side breaks the rule, attackOn plays the scene there before the loss is started.
 */
#include "iq/crossings/Game2.h"

bool Game2::init() {
    if (!initCrossing(1, "gameLayer/help_2%s.png", {640, 475}, Ferry::kTwoSeats)) return false;
    seatOffsets[0] = {-30, 0};
    seatOffsets[1] = {30, 0};
    for (int i = 0; i < 3; ++i) {
        Item* monk = Cannibals::create(this, i);
        if (!addRider(monk)) return false;
        passengers.emplace_back(monk);
    }
    for (int i = 0; i < 3; ++i) {
        Item* native = Missionaries::create(this, i);
        if (!addRider(native)) return false;
        passengers.emplace_back(native);
    }
    return true;
}

void Game2::checkWin() {
    int monksRight = 0, nativesRight = 0, monksLeft = 0, nativesLeft = 0;
    for (const auto& p : passengers) {
        const bool monk = Cannibals::isMonk(p.get());
        if (p->getStatus() > 0) (monk ? monksRight : nativesRight)++;
        else (monk ? monksLeft : nativesLeft)++;
    }
    if (monksRight + nativesRight == 0) {
        runEffectWin();
        return;
    }
    // Natives without monks are harmless, hence the test for at least one. With three of each,
    // both sides cannot break the rule together: 1 monk and 2 natives on the right leave 2 monks
    // and 1 native on the left.
    if (monksRight >= 1 && nativesRight > monksRight) attackOn(1);
    else if (monksLeft >= 1 && nativesLeft > monksLeft) attackOn(-1);
    else return;
    loseSoon();
}

// Every monk of the side falls; as many natives as there are monks jump at them, one each.
void Game2::attackOn(int side) {
    // The monks' places are gathered in a first pass, so each attacker gets its own target. With 2
    // monks and 3 natives, two natives jump and the third stays.
    std::vector<tw::Vec2> targets;
    for (const auto& p : passengers) {
        if (p->getStatus() * side <= 0 || !Cannibals::isMonk(p.get())) continue;
        p->destroy();
        targets.push_back(p->getPosition());
    }
    std::size_t k = 0;
    for (const auto& p : passengers) {
        if (k == targets.size()) break;
        if (p->getStatus() * side <= 0 || Cannibals::isMonk(p.get())) continue;
        p->attack(targets[k++]);
    }
}
