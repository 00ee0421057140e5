/*
 * Places the animals and cheese of a crossing and settles who eats whom. addPiece puts a piece in
 * its slot on the right bank and startAt may move it from there; judgeMeals then asks
 * findItemCanEatting for each animal's food in turn and lets eats check the numbers. A piece's
 * status (1, 0 or -1) is its landing, and the comparisons with other pieces and with the boat rest
 * on it.
 */
#include "iq/wideriver/AnimalCrossing.h"

#include <algorithm>

namespace {
constexpr int kPieceZ = 3;
}  // namespace

// Slots run away from the river: at the default 6.5 they are about 57 apart, so slot 2 stands near
// x 2289 here and near 261 on the left bank.
tw::Vec2 AnimalCrossing::getPosRightItem(int slot) { return {2175 + static_cast<float>(slot) * 370 / slotsAcross(), 225}; }

tw::Vec2 AnimalCrossing::getPosLeftItem(int slot) { return {375 - static_cast<float>(slot) * 370 / slotsAcross(), 225}; }

void AnimalCrossing::setPosItem(Item17* piece, int slot) {
    if (!piece) return;
    piece->setStatus(1);
    piece->setPosLeftOnLand(getPosLeftItem(slot));
    piece->setPosRightOnLand(getPosRightItem(slot));
    piece->setPosMidOnLand(getPosMidItem(slot));
    piece->setPosition(piece->getPosRightOnLand());
}

Item17* AnimalCrossing::addPiece(int kind, int slot) {
    Item17* p = Item17::create(this, kind);
    if (!p) return nullptr;
    worldNode->addChild(p, kPieceZ);
    setPosItem(p, slot);
    return p;
}

// Needs the places stored by setPosItem. Landing 1 has no branch because addPiece has already put
// the piece there.
void AnimalCrossing::startAt(Item17* piece, int landing) {
    if (landing == 0) {
        piece->setStatus(0);
        piece->setPosition(piece->getPosMidOnLand());
    } else if (landing == -1) {
        piece->setStatus(-1);
        piece->setPosition(piece->getPosLeftOnLand());
    }
}

std::vector<Item17*> AnimalCrossing::findAllItemSame(Item17* animal) {
    return animal ? findItemSameStatus(animal, animal->getTypeAnimal()) : std::vector<Item17*>{};
}

std::vector<Item17*> AnimalCrossing::findItemSameStatus(Item17* animal, int kind) {
    std::vector<Item17*> same;
    if (!animal) return same;
    for (Item17* a : animals)
        if (a->getTypeAnimal() == kind && a->getStatus() == animal->getStatus()) same.push_back(a);
    return same;
}

Item17* AnimalCrossing::findItemCanEatting(Item17* eater) {
    if (!eater || eater->getStatus() == boat->getStatus()) return nullptr;
    const std::vector<int> prey = Item17::preyOf(eater->getTypeAnimal());
    if (!prey.empty())
        for (Item17* c : cheeses)
            if (c != eater && c->getStatus() == eater->getStatus() && !c->getIsDestroy()) return c;
    // Prey kinds are tried in preyOf's order, so an earlier kind is found first even if a later
    // one stands earlier in animals.
    for (int kind : prey)
        for (Item17* a : animals)
            if (a->getStatus() == eater->getStatus() && a->getTypeAnimal() == kind) return a;
    return nullptr;
}

bool AnimalCrossing::eats(Item17* eater, Item17* prey) {
    switch (eater->getTypeAnimal()) {
        case Item17::kTiger: {
            // The eater counts itself: two tigers leave two buffaloes alone (2 > 2 fails), but may
            // take a single one.
            const std::size_t tigers = findAllItemSame(eater).size();
            const std::size_t buffaloes = findItemSameStatus(eater, Item17::kBuffalo).size();
            const std::size_t sheep = findItemSameStatus(eater, Item17::kSheep).size();
            return (tigers > buffaloes && prey->getTypeAnimal() == Item17::kBuffalo) ||
                   (sheep > 0 && prey->getTypeAnimal() == Item17::kSheep);
        }
        case Item17::kWolf: return findAllItemSame(eater).size() >= findAllItemSame(prey).size();
        default: return true;
    }
}

void AnimalCrossing::judgeMeals() {
    for (Item17* e : animals) {
        Item17* food = findItemCanEatting(e);
        if (!food) continue;
        const bool cheese = std::find(cheeses.begin(), cheeses.end(), food) != cheeses.end();
        if (cheese && food->getTypeAnimal() != Item17::kPoisonedCheese) {
            e->attackPhomat(food->getPosition());
            food->destroy();
            lookAt(food->getPosition());
            return;
        }
        // The poisoned cheese skips the numbers test. When eats refuses a prey, the turn passes to
        // the next animal.
        if (!cheese && !eats(e, food)) continue;
        eat(e, food);
        return;
    }
}

void AnimalCrossing::eat(Item17* eater, Item17* prey) {
    gameOver = true;
    eater->attack(prey->getPosition());
    prey->destroy();
    loseLookingAt(prey->getPosition());
}
