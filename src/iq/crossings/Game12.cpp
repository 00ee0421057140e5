#include "iq/crossings/Game12.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "iq/crossings/CrossingSeats.h"

Game12* Game12::create() { return tw::createNode<Game12>(); }

bool Game12::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 11;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture("gameLayer/help_12%s.png", {640, 500})) return false;
    reorderChild(helpSprite, 10);
    if (!initAutoDisPlayhelp()) return false;

    // The given picture is drawn above the children, the mother's boat below them.
    tw::Sprite* front = tw::Sprite::create("gameLayer/thuyen2_2.png");
    if (!front) return false;
    front->setPosition(830, 250);
    addChild(front, 5);
    boat = Boat12::create(front);
    if (!boat) return false;
    boat->setPosition(830, 250);
    addChild(boat, 3);

    for (int i = 1; i <= 5; ++i) {
        Item12* c = Item12::create(this, i);
        if (!c) return false;
        addChild(c, 4);
        children.emplace_back(c);
    }
    return true;
}

void Game12::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game12::create());
}

bool Game12::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    // The mother rows: the boat crosses with or without children.
    boat->runAction(crossing::crossingMove(boat, crossing::kCrossingSeconds));
    runAction(tw::Sequence::create(tw::DelayTime::create(crossing::kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool Game12::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (!crossing::mayMove(boat, item)) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game12::getPostionBoat() { return crossing::seatPlace(boat, {0, 10}, {70, 10}); }

void Game12::processWhenJumpFinish(tw::Node* item) {
    crossing::bookSeat(boat, static_cast<Item*>(item));
    checkWin();
    itemReady = true;
}

void Game12::processWhenBoatGoBegan() {
    crossing::land(boat);
    checkWin();
}

void Game12::processWhenBoatGoFinish() { goReady = true; }

void Game12::checkWin() {
    bool allOver = true;
    for (const auto& c : children)
        if (c->getStatus() != Item::kLeftBank) allOver = false;
    if (allOver) {
        runEffectWin();
        return;
    }
    for (const auto& a : children) {
        if (!oppositeSides(a->getStatus(), boat->getStatus())) continue;
        for (const auto& b : children) {
            if (!a->isWillWar(b.get())) continue;
            disPlayGameOver();
            a->attack(b->getPosition());
            b->attack(a->getPosition());
            return;
        }
    }
}

void Game12::disPlayGameOver() {
    gameOver = true;
    resultAfter(1.0f, [this] { runEffectLoss(); });
}

void Game12::stopChildren() {
    for (const auto& c : children) {
        c->stopAllActions();
        c->setOpacity(170);
    }
}

void Game12::runEffectLoss() {
    GameScr::runEffectLoss();
    stopChildren();
}

void Game12::runEffectWin() {
    gameOver = true;
    GameScr::runEffectWin();
    stopChildren();
}
