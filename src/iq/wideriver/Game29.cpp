#include "iq/wideriver/Game29.h"

#include "engine/action/Actions.h"

bool Game29::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 28;
    if (!initUIGame()) return false;
    if (!loadHelpPicture("gameLayer/help_29%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    Item17* cabbage = addPiece(Item17::kCabbage, 1);
    Item17* tiger = addPiece(Item17::kTiger, 2);
    Item17* buffalo = addPiece(Item17::kBuffalo, 3);
    if (!cabbage || !tiger || !buffalo) return false;
    animals = {cabbage, tiger, buffalo};
    riders = {cabbage, tiger, buffalo};
    buffalo->setStatus(-1);
    buffalo->setPosition(buffalo->getPosLeftOnLand());

    cheeseA = addPiece(Item17::kCheese, 4);
    cheeseB = addPiece(Item17::kCheese, 5);
    poisonedCheese = addPiece(Item17::kPoisonedCheese, 0);
    if (!cheeseA || !cheeseB || !poisonedCheese) return false;
    for (Item17* c : {cheeseA, cheeseB}) {
        c->setStatus(0);
        c->setPosition(c->getPosMidOnLand());
    }
    return true;
}

Item17* Game29::addPiece(int kind, int slot) {
    Item17* p = Item17::create(this, kind);
    if (!p) return nullptr;
    worldNode->addChild(p, 3);
    setPosItem(p, slot);
    return p;
}

bool Game29::initUIGame() {
    crossingsLeft = 0;
    cheeseA = cheeseB = poisonedCheese = nullptr;
    if (!buildWorld()) return false;
    if (!moorBoat("gameLayer/thuyen1_1.png", 4, [](tw::Sprite* back) {
            return WideBoat::create(back, "gameLayer/thuyen1_2.png", 1, {{1980, 240}, {580, 240}, {1260, 240}});
        }))
        return false;
    seatOffsets[0] = {-20, -50};
    if (!addControls()) return false;

    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!plate) return false;
    plate->setPosition(1180, 100);
    addChild(plate, 3);
    counterLabel = tw::Label::createWithBMFont("fonts/bule112.fnt", "32");
    counterLabel->setName("counterLabel");
    crossingsLeft = kCrossings;
    counterLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(counterLabel, 4);
    updateStatusButton();
    return true;
}

tw::Vec2 Game29::getPosRightItem(int slot) { return {2175 + static_cast<float>(slot) * 370 / 5.5f, 225}; }
tw::Vec2 Game29::getPosLeftItem(int slot) { return {375 - static_cast<float>(slot) * 370 / 5.5f, 225}; }
tw::Vec2 Game29::getPosMidItem(int slot) {
    // The island's middle, where the boat lies, stays free.
    const float i = static_cast<float>(slot);
    return {slot <= 4 ? 1280 + 400 * (i - 5) / 7 : 1280 + 400 * (i - 3) / 7, 235};
}

void Game29::setPosItem(Item17* piece, int slot) {
    piece->setStatus(1);
    piece->setPosLeftOnLand(getPosLeftItem(slot));
    piece->setPosRightOnLand(getPosRightItem(slot));
    piece->setPosMidOnLand(getPosMidItem(slot));
    piece->setPosition(piece->getPosRightOnLand());
}

std::vector<tw::RefPtr<Item17>> Game29::findAllItemSame(Item17* piece) {
    std::vector<tw::RefPtr<Item17>> out;
    for (Item17* a : animals)
        if (a->getTypeAnimal() == piece->getTypeAnimal() && a->getStatus() == piece->getStatus()) out.emplace_back(a);
    return out;
}

std::vector<tw::RefPtr<Item17>> Game29::findItemSameStatus(Item17* piece, int kind) {
    std::vector<tw::RefPtr<Item17>> out;
    for (Item17* a : animals)
        if (a->getTypeAnimal() == kind && a->getStatus() == piece->getStatus()) out.emplace_back(a);
    return out;
}

bool Game29::checkEatFomatItem(Item17* cheese, Item17* eater) {
    return cheese && cheese != eater && cheese->getStatus() == eater->getStatus() && !cheese->getIsDestroy() &&
           eater->getTypeAnimal() != Item17::kCabbage;
}

Item17* Game29::findItemCanEatting(Item17* eater) {
    if (eater->getStatus() == boat->getStatus()) return nullptr;
    if (checkEatFomatItem(poisonedCheese, eater)) return poisonedCheese;
    if (checkEatFomatItem(cheeseA, eater)) return cheeseA;
    if (checkEatFomatItem(cheeseB, eater)) return cheeseB;
    for (int kind : Item17::preyOf(eater->getTypeAnimal()))
        for (Item17* a : animals)
            if (a->getStatus() == eater->getStatus() && a->getTypeAnimal() == kind) return a;
    return nullptr;
}

void Game29::updateTimeCount() {
    crossingsLeft = crossingsLeft - 1;
    if (!gameOver) counterLabel->setString(tw::formatString("%d", crossingsLeft));
    if (crossingsLeft <= 0) {
        gameOver = true;
        runEffectLoss();
    }
}

void Game29::eat(Item17* eater, Item17* prey) {
    gameOver = true;
    eater->attack(prey->getPosition());
    prey->destroy();
    loseLookingAt(prey->getPosition());
}

void Game29::checkWin() {
    bool allLeft = poisonedCheese && poisonedCheese->getStatus() == -1;
    for (Item17* a : animals) allLeft = allLeft && a->getStatus() == -1;
    if (allLeft) {
        gameOver = true;
        runEffectWin();
        return;
    }
    updateTimeCount();
    if (crossingsLeft <= 0) return;

    for (Item17* e : animals) {
        Item17* p = findItemCanEatting(e);
        if (!p) continue;
        if (p == poisonedCheese) {
            eat(e, p);
            return;
        }
        if (p == cheeseA || p == cheeseB) {
            e->attackPhomat(p->getPosition());
            p->destroy();
            lookAt(p->getPosition());
            return;
        }
        if (e->getTypeAnimal() == Item17::kTiger) {
            const std::size_t tigers = findAllItemSame(e).size();
            const std::size_t buffaloes = findItemSameStatus(e, Item17::kBuffalo).size();
            const std::size_t sheep = findItemSameStatus(e, Item17::kSheep).size();
            if ((tigers > buffaloes && p->getTypeAnimal() == Item17::kBuffalo) ||
                (sheep > 0 && p->getTypeAnimal() == Item17::kSheep)) {
                eat(e, p);
                return;
            }
            continue;
        }
        if (e->getTypeAnimal() == Item17::kWolf) {
            if (findAllItemSame(e).size() >= findAllItemSame(p).size()) {
                eat(e, p);
                return;
            }
            continue;
        }
        eat(e, p);
        return;
    }
}
