#include "iq/wideriver/Game17.h"

#include "app/SceneOf.h"

namespace {
constexpr int kAnimalZ = 3;
}  // namespace

bool Game17::init() { return GameScr::init() && initLevel(foodChainLevel(17)); }

bool Game17::initLevel(const Level& level) {
    const int index = level.index;
    const auto& placings = level.placings;
    puzzleIndex = index;
    if (!initUIGame()) return false;
    if (!loadHelpPicture(level.helpPattern, {640, 475})) return false;
    reorderChild(helpSprite, level.helpZ);
    if (!initAutoDisPlayhelp()) return false;

    for (std::size_t i = 0; i < placings.size(); ++i) {
        Item17* a = Item17::create(this, placings[i].kind);
        if (!a) return false;
        worldNode->addChild(a, kAnimalZ);
        const int slot = static_cast<int>(i);
        setPosItem(a, slot);
        const int landing = placings[i].landing;
        if (landing == 0) {
            a->setStatus(0);
            a->setPosition(a->getPosMidOnLand());
        } else if (landing == -1) {
            a->setStatus(-1);
            a->setPosition(a->getPosLeftOnLand());
        }
        animals.push_back(a);
        riders.push_back(a);
    }
    if (level.bait) {
        cheeseItem = Item17::create(this, Item17::kCheese);
        if (!cheeseItem) return false;
        worldNode->addChild(cheeseItem, kAnimalZ);
        setPosItem(cheeseItem, 6);
        cheeseItem->setStatus(-1);
        cheeseItem->setPosition(cheeseItem->getPosLeftOnLand());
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

tw::Vec2 Game17::getPosRightItem(int slot) { return {2175 + static_cast<float>(slot) * 370 / 6.5f, 225}; }
tw::Vec2 Game17::getPosLeftItem(int slot) { return {375 - static_cast<float>(slot) * 370 / 6.5f, 225}; }
tw::Vec2 Game17::getPosMidItem(int slot) {
    // The island's middle is the boat's: the first five slots wait west of it, the rest east.
    const int step = slot <= 4 ? slot - 6 : slot - 2;
    return {1280 + 50.0f * static_cast<float>(step), 235};
}

void Game17::setPosItem(Item17* animal, int slot) {
    if (!animal) return;
    animal->setStatus(1);
    animal->setPosLeftOnLand(getPosLeftItem(slot));
    animal->setPosRightOnLand(getPosRightItem(slot));
    animal->setPosMidOnLand(getPosMidItem(slot));
    animal->setPosition(animal->getPosRightOnLand());
}

std::vector<Item17*> Game17::findAllItemSame(Item17* animal) {
    std::vector<Item17*> same;
    if (!animal) return same;
    for (Item17* a : animals)
        if (a->getTypeAnimal() == animal->getTypeAnimal() && a->getStatus() == animal->getStatus()) same.push_back(a);
    return same;
}

std::vector<Item17*> Game17::findItemSameStatus(Item17* animal, int kind) {
    std::vector<Item17*> same;
    if (!animal) return same;
    for (Item17* a : animals)
        if (a->getTypeAnimal() == kind && a->getStatus() == animal->getStatus()) same.push_back(a);
    return same;
}

Item17* Game17::findItemCanEatting(Item17* eater) {
    if (!eater || eater->getStatus() == boat->getStatus()) return nullptr;
    // Whatever eats nothing (a cabbage, and any kind shown as one) leaves the bait alone too.
    const std::vector<int> prey = Item17::preyOf(eater->getTypeAnimal());
    if (cheeseItem && cheeseItem != eater && cheeseItem->getStatus() == eater->getStatus() &&
        !cheeseItem->getIsDestroy() && !prey.empty())
        return cheeseItem;
    for (int kind : prey)
        for (Item17* a : animals)
            if (a->getStatus() == eater->getStatus() && a->getTypeAnimal() == kind) return a;
    return nullptr;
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
    for (Item17* e : animals) {
        Item17* p = findItemCanEatting(e);
        if (!p) continue;
        if (p == cheeseItem) {
            // The bait feeds the first hungry animal and spares everyone else this time.
            e->attackPhomat(p->getPosition());
            p->destroy();
            lookAt(p->getPosition());
            return;
        }
        switch (e->getTypeAnimal()) {
            case Item17::kTiger: {
                const std::size_t tigers = findAllItemSame(e).size();
                const std::size_t buffaloes = findItemSameStatus(e, Item17::kBuffalo).size();
                const std::size_t sheep = findItemSameStatus(e, Item17::kSheep).size();
                const bool eats = (tigers > buffaloes && p->getTypeAnimal() == Item17::kBuffalo) ||
                                  (sheep > 0 && p->getTypeAnimal() == Item17::kSheep);
                if (!eats) continue;
                break;
            }
            case Item17::kWolf:
                if (findAllItemSame(e).size() < findAllItemSame(p).size()) continue;
                break;
            default: break;
        }
        eat(e, p);
        return;
    }
}

void Game17::eat(Item17* eater, Item17* prey) {
    gameOver = true;
    eater->attack(prey->getPosition());
    prey->destroy();
    loseLookingAt(prey->getPosition());
}
