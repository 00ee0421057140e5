#include "iq/wideriver/Game17.h"

#include "app/SceneOf.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/LayoutReader.h"
#include "iq/wideriver/WideRiver.h"

namespace {
constexpr float kLossDelay = 1.0f;
constexpr int kAnimalZ = 3;

// The prey of each kind, in the order they are looked for.
std::vector<int> preyOf(int kind) {
    switch (kind) {
        case Item17::kWolf: return {Item17::kSheep};
        case Item17::kSheep:
        case Item17::kBuffalo: return {Item17::kCabbage};
        case Item17::kSnake: return {Item17::kSheep, Item17::kWolf, Item17::kTiger, Item17::kBuffalo};
        case Item17::kHyena: return {Item17::kSnake};
        case Item17::kTiger: return {Item17::kSheep, Item17::kBuffalo};
        default: return {};
    }
}
}  // namespace

Game17* Game17::create() { return tw::createNode<Game17>(); }

tw::Scene* Game17::createScene() { return sceneWith(create()); }

bool Game17::init() {
    if (!GameScr::init()) return false;
    return initLevel(16, "gameLayer/help_17%s.png", 2,
                     {{Item17::kSnake, 1}, {Item17::kCabbage, 1}, {Item17::kSheep, 1}, {Item17::kSheep, 1},
                      {Item17::kSheep, 1}, {Item17::kWolf, 1}, {Item17::kWolf, 1}},
                     false);
}

bool Game17::initLevel(int index, const char* helpPattern, int helpZ, const std::vector<Placing>& placings,
                       bool bait) {
    puzzleIndex = index;
    if (!initUIGame()) return false;
    if (!loadHelpPicture(helpPattern, {640, 475})) return false;
    reorderChild(helpSprite, helpZ);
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
    }
    if (bait) {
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
    worldNode = tw::Node::create();
    addChild(worldNode, 0);
    background = tw::ui::LayoutReader::createFromFile("gameBG16/gameBG16.json");
    if (!background) return false;  // the reader named the file and the fault
    worldNode->addChild(background, 0);

    tw::Sprite* back = tw::Sprite::create("gameLayer/g17_thuyen_1.png");
    if (!back) return false;
    back->setPosition(2030, 240);
    worldNode->addChild(back, 4);
    boat = Boat17::create(back);
    if (!boat) return false;
    boat->setPosition(2030, 240);
    worldNode->addChild(boat, 5);
    worldNode->setPosition(wideriver::kWorldLeftmost, 0);

    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    listener->onTouchesMoved = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesMoved(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    dragAllowed = true;
    btGo->setTouchEnabled(false);
    leftArrow = wideriver::createArrow(btGo, true);
    rightArrow = wideriver::createArrow(btGo, false);
    if (!leftArrow || !rightArrow) return false;
    for (tw::ui::Button* arrow : {leftArrow, rightArrow}) {
        arrow->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_RIGHT_LEFT(s, t); });
        addChild(arrow, 2);
    }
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

void Game17::onTouchesBegan(const std::vector<tw::Touch*>&) { dragStartX = worldNode->getPositionX(); }

void Game17::onTouchesMoved(const std::vector<tw::Touch*>& touches) {
    if (!dragAllowed || touches.empty()) return;
    const tw::Touch* t = touches.front();
    float x = 0;
    if (wideriver::dragTarget(dragStartX, t->getLocation().x - t->getStartLocation().x, &x))
        worldNode->setPositionX(x);
}

bool Game17::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (item->getStatus() != boat->getStatus()) return false;
    Item* s1 = boat->getItem1OnBoat();
    Item* s2 = boat->getItem2OnBoat();
    if (s1 && s2 && s1 != item && s2 != item) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game17::getPostionBoat() {
    if (!boat) return {0, 0};
    if (!boat->getItem1OnBoat()) return boat->getPosition() + tw::Vec2{-80, -50};
    if (!boat->getItem2OnBoat()) return boat->getPosition() + tw::Vec2{80, -50};
    return {0, 0};
}

void Game17::processWhenJumpFinish(tw::Node* node) {
    auto* a = dynamic_cast<Item17*>(node);
    if (!a) return;
    if (a->getIsOnBoat()) {
        if (!boat->getItem1OnBoat()) boat->setItem1OnBoat(a);
        else if (!boat->getItem2OnBoat()) boat->setItem2OnBoat(a);
    } else if (boat->getItem1OnBoat() == a) {
        boat->setItem1OnBoat(nullptr);
    } else if (boat->getItem2OnBoat() == a) {
        boat->setItem2OnBoat(nullptr);
    }
    updateStatusButton();
    itemReady = true;
}

void Game17::updateStatusButton() {
    // Bright: this arrow does nothing at the boat's landing. The boat may go empty.
    const int landing = boat->getStatus();
    leftArrow->setBright(landing == -1);
    rightArrow->setBright(landing == 1);
}

void Game17::touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type) {
    auto* arrow = dynamic_cast<tw::ui::Button*>(sender);
    if (!arrow) return;
    switch (type) {
        case TouchType::BEGAN:
            arrow->setScale(1.2f);
            Sound::getInstance()->startSound(0);
            break;
        case TouchType::CANCELED: arrow->setScale(1.0f); break;
        case TouchType::ENDED:
            arrow->setScale(1.0f);
            if (!arrow->isBright()) processBTGo(arrow);
            break;
        case TouchType::MOVED: break;
    }
}

void Game17::processBTGo(tw::ui::Button* arrow) {
    if (!GameScr::processBTGo()) return;
    int landing = boat->getStatus();
    if (arrow == leftArrow) {
        if (landing == 1) landing = 0;
        else if (landing == 0) landing = -1;
    } else if (arrow == rightArrow) {
        if (landing == -1) landing = 0;
        else if (landing == 0) landing = 1;
    }
    boat->setStatus(landing);
    const tw::Vec2 to = boat->getNextPoint();
    boat->runAction(tw::Sequence::create(tw::MoveBy::create(wideriver::kCrossingSeconds, to - boat->getPosition())));
    runAction(tw::Sequence::create(tw::DelayTime::create(wideriver::kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    worldNode->runAction(tw::MoveTo::create(wideriver::kCrossingSeconds, wideriver::cameraTarget(to)));
    dragAllowed = false;
}

void Game17::processWhenBoatGoBegan() {
    for (Item* seated : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (seated) seated->setStatus(boat->getStatus());
    checkWin();
}

void Game17::processWhenBoatGoFinish() {
    goReady = true;
    dragAllowed = true;
    updateStatusButton();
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
    const std::vector<int> prey = preyOf(eater->getTypeAnimal());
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
            worldNode->runAction(
                tw::MoveTo::create(wideriver::kLookSeconds, wideriver::cameraTarget(p->getPosition())));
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
    worldNode->runAction(tw::MoveTo::create(wideriver::kLookSeconds, wideriver::cameraTarget(prey->getPosition())));
    resultAfter(kLossDelay, [this] { disPlayGameOver(); });
}

void Game17::disPlayGameOver() { runEffectLoss(); }

void Game17::endEffects() {
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);
    for (Item17* a : animals) {
        a->stopAllActions();
        a->setOpacity(170);
    }
}

void Game17::runEffectLoss() {
    GameScr::runEffectLoss();
    endEffects();
}

void Game17::runEffectWin() {
    GameScr::runEffectWin();
    endEffects();
}

void Game17::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game17::create());
}

