/*
 * Runs the men and bags crossing by weighing summed values on each side of the river. A side is
 * passed as 1 or -1 and multiplied with a rider's status, so one test serves both banks and counts
 * riders in the boat too. Every rider is an Item11, which the static casts here depend on.
 */
#include "iq/crossings/Game11.h"

namespace {
constexpr float kHelpY = 500;
}

bool Game11::init() {
    // The help is raised from y 450 so its lower edge clears the values over the men's heads,
    // which the help asks the player to read.
    if (!initCrossing(10, "gameLayer/help_11%s.png", {640, kHelpY}, Ferry::kTwoSeats)) return false;
    reorderChild(helpSprite, 10);
    for (int type = 1; type <= 6; ++type) {
        Item11* p = Item11::create(this, type);
        if (!addRider(p)) return false;
        pieces.emplace_back(p);
    }
    return true;
}

// An empty seat is skipped, so an empty boat stays just as one holding two bags does.
bool Game11::mayCross() {
    for (Item* p : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (p && static_cast<Item11*>(p)->getIsHuman()) return true;
    return false;
}

// Both seats are set because the rider may take either: a man gives height 30, a bag 30 - 40 =
// -10. A refused item leaves the offsets as they were.
bool Game11::checkFocusForItem(Item* item) {
    if (!RiverCrossing::checkFocusForItem(item)) return false;
    seatOffset = static_cast<Item11*>(item)->getBunusHeight();
    seatOffsets[0] = {-30, 30 - seatOffset};
    seatOffsets[1] = {30, 30 - seatOffset};
    return true;
}

Game11::Pieces Game11::getBag(int side) {
    Pieces out;
    for (const auto& p : pieces)
        if (!p->getIsHuman() && p->getStatus() * side > 0) out.push_back(p);
    return out;
}

Game11::Pieces Game11::getHuman(int side) {
    Pieces out;
    for (const auto& p : pieces)
        if (p->getIsHuman() && p->getStatus() * side > 0) out.push_back(p);
    return out;
}

int Game11::getValueVecItem(const Pieces& list) {
    int sum = 0;
    for (const auto& p : list) sum += p->getValue();
    return sum;
}

void Game11::checkWin() {
    if (allAshoreLeft()) {
        runEffectWin();
        return;
    }
    if (robbedOn(1)) return;
    robbedOn(-1);
}

bool Game11::robbedOn(int side) {
    const Pieces men = getHuman(side), bags = getBag(side);
    const int worth = getValueVecItem(men);
    // No men means worth 0 and no theft. Equal sums are allowed: men 3 and 5 may stand by bag 8,
    // but man 3 beside bag 5 loses.
    if (worth < 1 || getValueVecItem(bags) <= worth) return false;
    for (const auto& m : men) m->attack(m->getPosition());
    for (const auto& b : bags) b->destroy();
    loseSoon();
    return true;
}
