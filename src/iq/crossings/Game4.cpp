#include "iq/crossings/Game4.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "iq/crossings/CrossingSeats.h"

Game4* Game4::create() { return tw::createNode<Game4>(); }

bool Game4::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 3;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture("gameLayer/help_4%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen2_1.png");
    if (!back) return false;
    back->setPosition(830, 250);
    addChild(back, 3);
    boat = Boat2::create(back);
    if (!boat) return false;
    boat->setPosition(830, 250);
    addChild(boat, 5);

    for (int a = 1; a <= 6; ++a) {
        Item4* p = Item4::create(this, a);
        if (!p) return false;
        addChild(p, 4);
        people.emplace_back(p);
    }
    return true;
}

void Game4::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game4::create());
}

bool Game4::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    if (crossing::empty(boat)) {
        goReady = true;
        return false;
    }
    boat->runAction(crossing::crossingMove(boat, crossing::kCrossingSeconds));
    runAction(tw::Sequence::create(tw::DelayTime::create(crossing::kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool Game4::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (!crossing::mayMove(boat, item)) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game4::getPostionBoat() { return crossing::seatPlace(boat, {-30, 30}, {30, 30}); }

void Game4::processWhenJumpFinish(tw::Node* item) {
    crossing::bookSeat(boat, static_cast<Item*>(item));
    checkWin();
    itemReady = true;
}

void Game4::processWhenBoatGoBegan() {
    crossing::land(boat);
    checkWin();
}

void Game4::processWhenBoatGoFinish() { goReady = true; }

Item4* Game4::findWifeFor(Item4* husband) {
    if (!husband) return nullptr;
    for (const auto& p : people)
        if (p->getTag() == husband->getTag() + 1) return p.get();
    return nullptr;
}

void Game4::checkWin() {
    int left = 0, menLeft = 0, menRight = 0;
    for (const auto& p : people) {
        if (p->getStatus() < 0) ++left;
        if (p->getIsWife()) continue;
        if (p->getStatus() < 0) ++menLeft;
        else ++menRight;
    }
    if (left == static_cast<int>(people.size())) {
        gameOver = true;
        runEffectWin();
        return;
    }
    for (const auto& p : people) {
        if (p->getIsWife()) continue;
        Item4* wife = findWifeFor(p.get());
        if (!wife || !oppositeSides(wife->getStatus(), p->getStatus())) continue;
        // He is on the other side, so any man by her is another man.
        const bool broken = (wife->getStatus() < 0 && menLeft >= 1) || (wife->getStatus() > 0 && menRight >= 1);
        if (!broken) continue;
        gameOver = true;
        p->attack(p->getPosition());
        resultAfter(1.0f, [this] { disPlayGameOver(); });
        return;
    }
}

void Game4::disPlayGameOver() {
    for (const auto& p : people) {
        p->stopAllActions();
        p->setOpacity(170);
    }
    runEffectLoss();
}

void Game4::runEffectLoss() { GameScr::runEffectLoss(); }

void Game4::runEffectWin() {
    GameScr::runEffectWin();
    for (const auto& p : people) {
        p->stopAllActions();
        p->setOpacity(170);
    }
}
