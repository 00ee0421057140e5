#include "iq/wideriver/Game16.h"

#include "app/SceneOf.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/LayoutReader.h"
#include "iq/wideriver/WideRiver.h"

namespace {
constexpr int kPeople = 8;
constexpr float kLossDelay = 1.0f;
}  // namespace

Game16* Game16::create() { return tw::createNode<Game16>(); }

tw::Scene* Game16::createScene() { return sceneWith(create()); }

bool Game16::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 15;
    worldNode = tw::Node::create();
    addChild(worldNode, 0);
    background = tw::ui::LayoutReader::createFromFile("gameBG16/gameBG16.json");
    if (!background) return false;  // the reader named the file and the fault
    worldNode->addChild(background, 0);
    if (!loadHelpPicture("gameLayer/help_16%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen2_1.png");
    if (!back) return false;
    back->setPosition(2080, 240);
    worldNode->addChild(back, 3);
    boat = Boat16::create(back);
    if (!boat) return false;
    boat->setPosition(2080, 240);
    worldNode->addChild(boat, 5);
    worldNode->setPosition(wideriver::kWorldLeftmost, 0);

    for (int a = 1; a <= kPeople; ++a) {
        Item16* p = Item16::create(this, a);
        if (!p) return false;
        worldNode->addChild(p, 3);
        passengers.push_back(p);
    }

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
    return true;
}

void Game16::onTouchesBegan(const std::vector<tw::Touch*>&) { dragStartX = worldNode->getPositionX(); }

void Game16::onTouchesMoved(const std::vector<tw::Touch*>& touches) {
    if (!dragAllowed || touches.empty()) return;
    const tw::Touch* t = touches.front();
    float x = 0;
    if (wideriver::dragTarget(dragStartX, t->getLocation().x - t->getStartLocation().x, &x))
        worldNode->setPositionX(x);
}

bool Game16::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (item->getStatus() != boat->getStatus()) return false;
    Item* s1 = boat->getItem1OnBoat();
    Item* s2 = boat->getItem2OnBoat();
    if (s1 && s2 && s1->getTag() != item->getTag() && s2->getTag() != item->getTag()) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game16::getPostionBoat() {
    if (!boat) return {0, 0};
    if (!boat->getItem1OnBoat()) return boat->getPosition() + tw::Vec2{-30, 30};
    if (!boat->getItem2OnBoat()) return boat->getPosition() + tw::Vec2{30, 30};
    return {0, 0};
}

void Game16::processWhenJumpFinish(tw::Node* node) {
    auto* p = dynamic_cast<Item16*>(node);
    if (!p) return;
    if (p->getIsOnBoat()) {
        if (!boat->getItem1OnBoat()) boat->setItem1OnBoat(p);
        else if (!boat->getItem2OnBoat()) boat->setItem2OnBoat(p);
    } else if (boat->getItem1OnBoat() == p) {
        boat->setItem1OnBoat(nullptr);
    } else if (boat->getItem2OnBoat() == p) {
        boat->setItem2OnBoat(nullptr);
    }
    checkWin();
    updateStatusButton();
    itemReady = true;
}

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

void Game16::touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type) {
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
            // A dimmed arrow is the one that may row.
            if (!arrow->isBright()) processBTGo(arrow);
            break;
        case TouchType::MOVED: break;
    }
}

void Game16::processBTGo(tw::ui::Button* arrow) {
    if (!GameScr::processBTGo()) return;
    if (!boat->getItem1OnBoat() && !boat->getItem2OnBoat()) {
        goReady = true;  // the boat never leaves empty
        return;
    }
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

void Game16::processWhenBoatGoBegan() {
    for (Item* seated : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (seated) seated->setStatus(boat->getStatus());
    checkWin();
}

void Game16::processWhenBoatGoFinish() {
    goReady = true;
    dragAllowed = true;
    updateStatusButton();
}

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
        if (men <= 0) continue;
        gameOver = true;
        man->attack(man->getPosition());
        worldNode->runAction(tw::MoveTo::create(wideriver::kLookSeconds, wideriver::cameraTarget(man->getPosition())));
        resultAfter(kLossDelay, [this] { disPlayGameOver(); });
        return;
    }
}

void Game16::disPlayGameOver() { runEffectLoss(); }

void Game16::endEffects() {
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);
    for (Item16* p : passengers) {
        p->stopAllActions();
        p->setOpacity(170);
    }
}

void Game16::runEffectLoss() {
    GameScr::runEffectLoss();
    endEffects();
}

void Game16::runEffectWin() {
    GameScr::runEffectWin();
    endEffects();
}

void Game16::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game16::create());
}

