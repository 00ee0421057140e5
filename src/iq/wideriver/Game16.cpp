/*
 * Sets up the couples' crossing and judges it. init builds the world, the boat and eight
 * passengers, each kept in both passengers and riders. checkWin then counts where they stand,
 * tests the win before the rule about wives, and pairs the couples through findWifeFor.
 */
#include "iq/wideriver/Game16.h"

#include "app/SceneOf.h"

namespace {
constexpr int kPeople = 8;
}  // namespace

bool Game16::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 15;
    if (!buildWorld()) return false;
    if (!loadHelpPicture("gameLayer/help_16%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;
    if (!moorBoat("gameLayer/thuyen2_1.png", 3, [](tw::Sprite* back) -> WideBoat* { return Boat16::create(back); }))
        return false;
    seatOffsets[0] = {-30, 30};
    seatOffsets[1] = {30, 30};

    for (int a = 1; a <= kPeople; ++a) {
        Item16* p = Item16::create(this, a);
        if (!p) return false;
        worldNode->addChild(p, 3);
        passengers.push_back(p);
        riders.push_back(p);
    }
    return addControls();
}

// Only an arrow that can row a loaded boat goes dark: left at the right bank (1), right at the
// left bank (-1), both at the island. An empty boat leaves both bright.
void Game16::updateStatusButton() {
    bool left = true, right = true;  // bright: this arrow does nothing now
    if (boat->getItem1OnBoat() || boat->getItem2OnBoat()) {
        switch (boat->getStatus()) {
            case 1: left = false; break;
            case 0: left = right = false; break;
            case -1: right = false; break;
            default: break;
        }
    }
    leftArrow->setBright(left);
    rightArrow->setBright(right);
}

// Couples are matched by tag: a man tagged 3 gets the passenger tagged 4, or null if there is
// none.
Item16* Game16::findWifeFor(Item16* man) {
    if (!man) return nullptr;
    for (Item16* p : passengers)
        if (p->getTag() == man->getTag() + 1) return p;
    return nullptr;
}

void Game16::checkWin() {
    int atLeft = 0, menRight = 0, menIsland = 0, menLeft = 0;
    for (Item16* p : passengers) {
        const int s = p->getStatus();
        if (s == -1) ++atLeft;
        if (p->getIsWife()) continue;
        if (s == 0) ++menIsland;
        else if (s == -1) ++menLeft;
        else ++menRight;
    }
    if (atLeft > kPeople - 1) {
        gameOver = true;
        runEffectWin();
        return;
    }
    for (Item16* man : passengers) {
        if (man->getIsWife()) continue;
        Item16* wife = findWifeFor(man);
        if (!wife || wife->getStatus() == man->getStatus()) continue;
        const int s = wife->getStatus();
        const int men = s == 0 ? menIsland : s == -1 ? menLeft : menRight;
        // Her husband is elsewhere, so the men counted at her landing are all husbands of others;
        // with none there, she may wait.
        if (men <= 0) continue;
        gameOver = true;
        man->attack(man->getPosition());
        loseLookingAt(man->getPosition());
        return;
    }
}
