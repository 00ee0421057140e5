#include "iq/crossings/Game2.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "iq/crossings/CrossingSeats.h"

Game2* Game2::create() { return tw::createNode<Game2>(); }

bool Game2::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 1;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture("gameLayer/help_2%s.png", {640, 475})) return false;
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen2_1.png");
    if (!back) return false;
    back->setPosition(830, 250);
    addChild(back, 3);
    boat = Boat2::create(back);
    if (!boat) return false;
    boat->setPosition(830, 250);
    addChild(boat, 5);

    for (int i = 0; i < 3; ++i) {
        Item* monk = Cannibals::create(this, i);
        if (!monk) return false;
        addChild(monk, 4);
        passengers.emplace_back(monk);
    }
    for (int i = 0; i < 3; ++i) {
        Item* native = Missionaries::create(this, i);
        if (!native) return false;
        addChild(native, 4);
        passengers.emplace_back(native);
    }
    return true;
}

void Game2::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game2::create());
}

bool Game2::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    if (crossing::empty(boat)) {
        // The boat needs a rower.
        goReady = true;
        return false;
    }
    boat->runAction(crossing::crossingMove(boat, crossing::kCrossingSeconds));
    runAction(tw::Sequence::create(tw::DelayTime::create(crossing::kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool Game2::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (!crossing::mayMove(boat, item)) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game2::getPostionBoat() { return crossing::seatPlace(boat, {-30, 0}, {30, 0}); }

void Game2::processWhenJumpFinish(tw::Node* item) {
    crossing::bookSeat(boat, static_cast<Item*>(item));
    checkWin();
    itemReady = true;
}

void Game2::processWhenBoatGoBegan() {
    crossing::land(boat);
    checkWin();
}

void Game2::processWhenBoatGoFinish() { goReady = true; }

void Game2::checkWin() {
    int monksRight = 0, nativesRight = 0, monksLeft = 0, nativesLeft = 0;
    for (const auto& p : passengers) {
        const bool monk = Cannibals::isMonk(p.get());
        if (p->getStatus() > 0) (monk ? monksRight : nativesRight)++;
        else (monk ? monksLeft : nativesLeft)++;
    }
    if (monksRight + nativesRight == 0) {
        gameOver = true;
        runEffectWin();
        return;
    }
    if (monksRight >= 1 && nativesRight > monksRight) attackOn(1);
    else if (monksLeft >= 1 && nativesLeft > monksLeft) attackOn(-1);
    else return;
    gameOver = true;
    resultAfter(1.0f, [this] { disPlayGameOver(); });
}

// Every monk of the side falls; as many natives as there are monks jump at them, one each.
void Game2::attackOn(int side) {
    std::vector<tw::Vec2> targets;
    for (const auto& p : passengers) {
        if (p->getStatus() * side <= 0 || !Cannibals::isMonk(p.get())) continue;
        p->destroy();
        targets.push_back(p->getPosition());
    }
    std::size_t k = 0;
    for (const auto& p : passengers) {
        if (k == targets.size()) break;
        if (p->getStatus() * side <= 0 || Cannibals::isMonk(p.get())) continue;
        p->attack(targets[k++]);
    }
}

void Game2::disPlayGameOver() {
    for (const auto& p : passengers) {
        p->stopAllActions();
        p->setOpacity(170);
    }
    runEffectLoss();
}

void Game2::runEffectLoss() { GameScr::runEffectLoss(); }

void Game2::runEffectWin() {
    GameScr::runEffectWin();
    for (const auto& p : passengers) {
        p->stopAllActions();
        p->setOpacity(170);
    }
}
