#include "iq/crossings/Game1.h"

#include "app/SceneOf.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
constexpr float kCrossingSeconds = 2.0f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kCrossingWidth = 350;
constexpr float kMiddleX = 640;
}  // namespace

Game1* Game1::create() { return tw::createNode<Game1>(); }

tw::Scene* Game1::createScene() { return sceneWith(create()); }

bool Game1::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 0;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture("gameLayer/help_1%s.png", {640, 500})) return false;
    if (!initAutoDisPlayhelp()) return false;

    wolf = Wolf::create(this);
    sheep = Sheep::create(this);
    cabbage = Cabbage::create(this);
    if (!wolf || !sheep || !cabbage) return false;
    addChild(wolf, 4);
    addChild(sheep, 4);
    addChild(cabbage, 4);

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen1_1.png");
    if (!back) return false;
    back->setPosition(830, 250);
    back->setFlippedX(true);
    addChild(back, 3);
    boat = Boat::create(back);
    if (!boat) return false;
    boat->setPosition(830, 250);
    boat->setFlippedX(true);
    addChild(boat, 5);
    return true;
}

void Game1::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game1::create());
}

bool Game1::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    const bool fromRight = boat->getPositionX() > kMiddleX;
    boat->runAction(tw::Sequence::create(
        tw::OrbitCamera::create(kTurnSeconds, 1, 0, fromRight ? 0 : -180, fromRight ? 180 : -180, 0, 0),
        tw::MoveBy::create(kCrossingSeconds, {fromRight ? -kCrossingWidth : kCrossingWidth, 0})));
    runAction(tw::Sequence::create(tw::DelayTime::create(kTurnSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::DelayTime::create(kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool Game1::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (oppositeSides(boat->getStatus(), item->getStatus())) return false;
    Item* seated = boat->getItemOnBoat();
    if (seated && seated->getTag() != item->getTag()) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game1::getPostionBoat() {
    if (!boat) return {0, 0};
    return boat->getPosition() + tw::Vec2{0, -20};
}

void Game1::processWhenJumpFinish(tw::Node* item) {
    Item* jumper = static_cast<Item*>(item);
    Item* seated = boat->getItemOnBoat();
    if (seated && seated->getTag() == jumper->getTag()) boat->setItemOnBoat(nullptr);
    else if (!seated) boat->setItemOnBoat(jumper);
    checkWin();
    itemReady = true;
}

void Game1::processWhenBoatGoBegan() {
    const int side = boat->getStatus() == Item::kInBoatLeft ? Item::kInBoatRight : Item::kInBoatLeft;
    boat->setStatus(side);
    if (Item* seated = boat->getItemOnBoat()) seated->setStatus(side);
    checkWin();
}

void Game1::processWhenBoatGoFinish() { goReady = true; }

void Game1::checkWin() {
    const int w = wolf->getStatus(), s = sheep->getStatus(), c = cabbage->getStatus(), b = boat->getStatus();
    if (w == Item::kLeftBank && s == Item::kLeftBank && c == Item::kLeftBank) {
        runEffectWin();
        gameOver = true;
        return;
    }
    if (sameSide(w, s) && oppositeSides(w, b)) {
        wolf->attack(sheep->getPosition());
        sheep->destroy();
        reorderChild(sheep, 0);
    } else if (sameSide(c, s) && oppositeSides(s, b)) {
        sheep->attack(cabbage->getPosition());
        cabbage->destroy();
        reorderChild(cabbage, 0);
    } else {
        return;
    }
    gameOver = true;
    resultAfter(1.0f, [this] { disPlayGameOver(); });
}

void Game1::disPlayGameOver() { runEffectLoss(); }

void Game1::runEffectLoss() {
    GameScr::runEffectLoss();
    boat->stopGMAllAction();
    for (Item* p : {static_cast<Item*>(wolf), static_cast<Item*>(sheep), static_cast<Item*>(cabbage)}) {
        p->stopAllActions();
        p->setOpacity(170);
    }
}

void Game1::runEffectWin() {
    GameScr::runEffectWin();
    for (Item* p : {static_cast<Item*>(wolf), static_cast<Item*>(sheep), static_cast<Item*>(cabbage)}) p->setOpacity(170);
}
