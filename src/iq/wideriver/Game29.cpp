#include "iq/wideriver/Game29.h"

#include <algorithm>
#include <cmath>

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/LayoutReader.h"

namespace {
constexpr const char* kWorldLayout = "gameBG16/gameBG16.json";
constexpr float kWorldMinX = -1280;
}  // namespace

bool Game29::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 28;
    if (!initUIGame()) return false;
    if (!loadHelpPicture("gameLayer/help_29%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    Item29* cabbage = addPiece(Item29::kCabbage, 1);
    Item29* tiger = addPiece(Item29::kTiger, 2);
    Item29* buffalo = addPiece(Item29::kBuffalo, 3);
    if (!cabbage || !tiger || !buffalo) return false;
    animals = {cabbage, tiger, buffalo};
    buffalo->setStatus(-1);
    buffalo->setPosition(buffalo->getPosLeftOnLand());

    cheeseA = addPiece(Item29::kCheese, 4);
    cheeseB = addPiece(Item29::kCheese, 5);
    poisonedCheese = addPiece(Item29::kPoisonedCheese, 0);
    if (!cheeseA || !cheeseB || !poisonedCheese) return false;
    for (Item29* c : {cheeseA, cheeseB}) {
        c->setStatus(0);
        c->setPosition(c->getPosMidOnLand());
    }
    return true;
}

Item29* Game29::addPiece(int kind, int slot) {
    Item29* p = Item29::create(this, kind);
    if (!p) return nullptr;
    worldNode->addChild(p, 3);
    setPosItem(p, slot);
    return p;
}

bool Game29::initUIGame() {
    crossingsLeft = 0;
    cheeseA = cheeseB = poisonedCheese = nullptr;
    worldNode = tw::Node::create();
    addChild(worldNode, 0);
    background = tw::ui::LayoutReader::createFromFile(kWorldLayout);
    if (!background) return false;  // the reader logged the file and what is wrong
    worldNode->addChild(background, 0);

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen1_1.png");
    if (!back) return false;
    back->setPosition(1980, 240);
    worldNode->addChild(back, 4);
    boat = Boat29::create(back);
    if (!boat) return false;
    boat->setPosition(1980, 240);
    worldNode->addChild(boat, 5);
    worldNode->setPosition(kWorldMinX, 0);

    auto* drag = tw::EventListenerTouchAllAtOnce::create();
    drag->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    drag->onTouchesMoved = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesMoved(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(drag, this);
    dragAllowed = true;
    btGo->setTouchEnabled(false);

    const tw::Vec2 go = btGo->getPosition();
    leftArrow = tw::ui::Button::create("gameLayer/g16_left_1.png", "gameLayer/g16_left_1.png", "gameLayer/g16_left_2.png");
    rightArrow =
        tw::ui::Button::create("gameLayer/g16_right_1.png", "gameLayer/g16_right_1.png", "gameLayer/g16_right_2.png");
    if (!leftArrow || !rightArrow) return false;
    // Beside the inert Go, 10 points clear of its edge, so a tap on Go's ends rows nothing.
    const float offset = btGo->getContentSize().width * 0.5f + leftArrow->getContentSize().width * 0.5f + 10;
    leftArrow->setPosition(go + tw::Vec2{-offset, 0});
    rightArrow->setPosition(go + tw::Vec2{offset, 0});
    for (tw::ui::Button* arrow : {leftArrow, rightArrow}) {
        arrow->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_RIGHT_LEFT(s, t); });
        addChild(arrow, 2);
    }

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

void Game29::setPosItem(Item29* piece, int slot) {
    piece->setStatus(1);
    piece->setPosLeftOnLand(getPosLeftItem(slot));
    piece->setPosRightOnLand(getPosRightItem(slot));
    piece->setPosMidOnLand(getPosMidItem(slot));
    piece->setPosition(piece->getPosRightOnLand());
}

tw::Vec2 Game29::cameraTarget(tw::Vec2 p) {
    const float x = p.x < 640 ? 0 : 640 - std::min(std::trunc(p.x), 1920.0f);
    const float y = p.y < 400 ? 0 : 400 - std::min(std::trunc(p.y), 1200.0f);
    return {x, y};
}

void Game29::onTouchesBegan(const std::vector<tw::Touch*>&) { dragStartX = worldNode->getPositionX(); }

void Game29::onTouchesMoved(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !dragAllowed) return;
    const tw::Touch* t = touches.front();
    const float x = dragStartX + (t->getLocation().x - t->getStartLocation().x);
    if (x > kWorldMinX && x < 0) worldNode->setPositionX(x);
}

bool Game29::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (item->getStatus() != boat->getStatus()) return false;
    Item* seated = boat->getItemOnBoat();
    if (seated && seated != item) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game29::getPostionBoat() {
    if (boat->getItemOnBoat()) return {0, 0};
    return boat->getPosition() + tw::Vec2{-20, -50};
}

void Game29::processWhenJumpFinish(tw::Node* item) {
    auto* piece = dynamic_cast<Item29*>(item);
    if (piece) {
        if (piece->getIsOnBoat()) {
            if (!boat->getItemOnBoat()) boat->setItemOnBoat(piece);
        } else if (boat->getItemOnBoat() == piece) {
            boat->setItemOnBoat(nullptr);
        }
    }
    updateStatusButton();
    itemReady = true;
}

void Game29::updateStatusButton() {
    const int s = boat->getStatus();
    // A dimmed arrow is the one that may act.
    leftArrow->setBright(s == -1);
    rightArrow->setBright(s == 1);
}

void Game29::touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type) {
    auto* arrow = dynamic_cast<tw::ui::Button*>(sender);
    if (!arrow) return;
    switch (type) {
        case TouchType::BEGAN:
            arrow->setScale(1.2f);
            Sound::getInstance()->startSound(0);
            break;
        case TouchType::CANCELED: arrow->setScale(1); break;
        case TouchType::ENDED:
            arrow->setScale(1);
            if (!arrow->isBright()) processBTGo(arrow);
            break;
        default: break;
    }
}

void Game29::processBTGo(tw::ui::Button* arrow) {
    if (!GameScr::processBTGo()) return;
    int s = boat->getStatus();
    if (arrow == leftArrow && (s == 1 || s == 0)) s -= 1;
    else if (arrow == rightArrow && (s == -1 || s == 0)) s += 1;
    boat->setStatus(s);
    const tw::Vec2 to = boat->getNextPoint();
    boat->runAction(tw::Sequence::create(tw::MoveBy::create(kCrossingSeconds, to - boat->getPosition())));
    runAction(tw::Sequence::create(tw::DelayTime::create(kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    worldNode->runAction(tw::MoveTo::create(kCrossingSeconds, cameraTarget(to)));
    dragAllowed = false;
}

void Game29::processWhenBoatGoBegan() {
    if (Item* seated = boat->getItemOnBoat()) seated->setStatus(boat->getStatus());
    checkWin();
}

void Game29::processWhenBoatGoFinish() {
    goReady = true;
    dragAllowed = true;
    updateStatusButton();
}

std::vector<tw::RefPtr<Item29>> Game29::findAllItemSame(Item29* piece) {
    std::vector<tw::RefPtr<Item29>> out;
    for (Item29* a : animals)
        if (a->getTypeAnimal() == piece->getTypeAnimal() && a->getStatus() == piece->getStatus()) out.emplace_back(a);
    return out;
}

std::vector<tw::RefPtr<Item29>> Game29::findItemSameStatus(Item29* piece, int kind) {
    std::vector<tw::RefPtr<Item29>> out;
    for (Item29* a : animals)
        if (a->getTypeAnimal() == kind && a->getStatus() == piece->getStatus()) out.emplace_back(a);
    return out;
}

bool Game29::checkEatFomatItem(Item29* cheese, Item29* eater) {
    return cheese && cheese != eater && cheese->getStatus() == eater->getStatus() && !cheese->getIsDestroy() &&
           eater->getTypeAnimal() != Item29::kCabbage;
}

Item29* Game29::findItemCanEatting(Item29* eater) {
    if (eater->getStatus() == boat->getStatus()) return nullptr;
    if (checkEatFomatItem(poisonedCheese, eater)) return poisonedCheese;
    if (checkEatFomatItem(cheeseA, eater)) return cheeseA;
    if (checkEatFomatItem(cheeseB, eater)) return cheeseB;
    std::vector<int> prey;
    switch (eater->getTypeAnimal()) {
        case Item29::kWolf: prey = {Item29::kSheep}; break;
        case Item29::kSheep:
        case Item29::kBuffalo: prey = {Item29::kCabbage}; break;
        case Item29::kSnake: prey = {Item29::kSheep, Item29::kWolf, Item29::kTiger, Item29::kBuffalo}; break;
        case Item29::kHyena: prey = {Item29::kSnake}; break;
        case Item29::kTiger: prey = {Item29::kSheep, Item29::kBuffalo}; break;
        default: break;
    }
    for (int kind : prey)
        for (Item29* a : animals)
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

void Game29::eat(Item29* eater, Item29* prey) {
    gameOver = true;
    eater->attack(prey->getPosition());
    prey->destroy();
    worldNode->runAction(tw::MoveTo::create(kCameraSeconds, cameraTarget(prey->getPosition())));
    resultAfter(kLossDelay, [this] { disPlayGameOver(); });
}

void Game29::checkWin() {
    bool allLeft = poisonedCheese && poisonedCheese->getStatus() == -1;
    for (Item29* a : animals) allLeft = allLeft && a->getStatus() == -1;
    if (allLeft) {
        gameOver = true;
        runEffectWin();
        return;
    }
    updateTimeCount();
    if (crossingsLeft <= 0) return;

    for (Item29* e : animals) {
        Item29* p = findItemCanEatting(e);
        if (!p) continue;
        if (p == poisonedCheese) {
            eat(e, p);
            return;
        }
        if (p == cheeseA || p == cheeseB) {
            e->attackPhomat(p->getPosition());
            p->destroy();
            worldNode->runAction(tw::MoveTo::create(kCameraSeconds, cameraTarget(p->getPosition())));
            return;
        }
        if (e->getTypeAnimal() == Item29::kTiger) {
            const std::size_t tigers = findAllItemSame(e).size();
            const std::size_t buffaloes = findItemSameStatus(e, Item29::kBuffalo).size();
            const std::size_t sheep = findItemSameStatus(e, Item29::kSheep).size();
            if ((tigers > buffaloes && p->getTypeAnimal() == Item29::kBuffalo) ||
                (sheep > 0 && p->getTypeAnimal() == Item29::kSheep)) {
                eat(e, p);
                return;
            }
            continue;
        }
        if (e->getTypeAnimal() == Item29::kWolf) {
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

void Game29::disPlayGameOver() { runEffectLoss(); }

void Game29::endEffect() {
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);
    for (Item29* a : animals) {
        a->stopAllActions();
        a->setOpacity(170);
    }
}

void Game29::runEffectLoss() {
    GameScr::runEffectLoss();
    endEffect();
}

void Game29::runEffectWin() {
    GameScr::runEffectWin();
    endEffect();
}

void Game29::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game29::create());
}
