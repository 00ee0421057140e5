/*
 * Builds a food-chain level from its Level record and judges it. initLevel first has initUIGame
 * make the world, boat and arrows, then places the animals and any bait; checkWin tests for the
 * win and otherwise goes on to judgeMeals.
 */
#include "iq/wideriver/Game17.h"

namespace {
// The bait lies in the slot after every animal's.
constexpr int kBaitSlot = 6;
}  // namespace

bool Game17::init() { return GameScr::init() && initLevel(foodChainLevel(17)); }

bool Game17::initLevel(const Level& level) {
    puzzleIndex = level.index;
    if (!initUIGame()) return false;
    if (!loadHelpPicture(level.helpPattern, {640, 475})) return false;
    reorderChild(helpSprite, level.helpZ);
    if (!initAutoDisPlayhelp()) return false;

    for (std::size_t i = 0; i < level.placings.size(); ++i) {
        Item17* a = addPiece(level.placings[i].kind, static_cast<int>(i));
        if (!a) return false;
        startAt(a, level.placings[i].landing);
        animals.push_back(a);
        riders.push_back(a);
    }
    if (level.bait) {
        cheeseItem = addPiece(Item17::kCheese, kBaitSlot);
        if (!cheeseItem) return false;
        startAt(cheeseItem, -1);
        // Kept out of animals, so the bait neither counts for the win nor eats.
        cheeses.push_back(cheeseItem);
    }
    return true;
}

bool Game17::initUIGame() {
    cheeseItem = nullptr;
    if (!buildWorld()) return false;
    if (!moorBoat("gameLayer/g17_thuyen_1.png", 4, [](tw::Sprite* back) -> WideBoat* { return Boat17::create(back); }))
        return false;
    seatOffsets[0] = {-80, -50};
    seatOffsets[1] = {80, -50};
    if (!addControls()) return false;
    updateStatusButton();
    return true;
}

tw::Vec2 Game17::getPosMidItem(int slot) {
    // The island's middle is the boat's: the first five slots wait west of it, the rest east.
    const int step = slot <= 4 ? slot - 6 : slot - 2;
    // Slot 0 stands at x 980, slot 4 at 1180 and slot 5 at 1430: the gap around 1280 leaves room
    // for the boat.
    return {1280 + 50.0f * static_cast<float>(step), 235};
}

void Game17::checkWin() {
    std::size_t atLeft = 0;
    for (Item17* a : animals)
        if (a->getStatus() == -1) ++atLeft;
    if (atLeft >= animals.size()) {
        gameOver = true;
        runEffectWin();
        return;
    }
    // Meals are judged only while some animal is still missing from the left bank, so a finished
    // crossing cannot be lost.
    judgeMeals();
}
