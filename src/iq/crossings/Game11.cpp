#include "iq/crossings/Game11.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "iq/crossings/CrossingSeats.h"

namespace {
constexpr float kHelpY = 500;
}

Game11* Game11::create() { return tw::createNode<Game11>(); }

bool Game11::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 10;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    // Raised from y 450 so its lower edge clears the values over the men's heads, which the
    // help asks the player to read.
    if (!loadHelpPicture("gameLayer/help_11%s.png", {640, kHelpY})) return false;
    reorderChild(helpSprite, 10);
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen2_1.png");
    if (!back) return false;
    back->setPosition(830, 250);
    addChild(back, 3);
    boat = Boat2::create(back);
    if (!boat) return false;
    boat->setPosition(830, 250);
    addChild(boat, 5);

    for (int type = 1; type <= 6; ++type) {
        Item11* p = Item11::create(this, type);
        if (!p) return false;
        addChild(p, 4);
        pieces.emplace_back(p);
    }
    return true;
}

void Game11::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game11::create());
}

bool Game11::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    bool rower = false;
    for (Item* p : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (p && static_cast<Item11*>(p)->getIsHuman()) rower = true;
    if (!rower) {
        // A bag cannot row.
        goReady = true;
        return false;
    }
    boat->runAction(crossing::crossingMove(boat, crossing::kCrossingSeconds));
    runAction(tw::Sequence::create(tw::DelayTime::create(crossing::kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool Game11::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (!crossing::mayMove(boat, item)) return false;
    itemReady = false;
    seatOffset = static_cast<Item11*>(item)->getBunusHeight();
    return true;
}

tw::Vec2 Game11::getPostionBoat() {
    return crossing::seatPlace(boat, {-30, 30 - seatOffset}, {30, 30 - seatOffset});
}

void Game11::processWhenJumpFinish(tw::Node* item) {
    crossing::bookSeat(boat, static_cast<Item*>(item));
    checkWin();
    itemReady = true;
}

void Game11::processWhenBoatGoBegan() {
    crossing::land(boat);
    checkWin();
}

void Game11::processWhenBoatGoFinish() { goReady = true; }

Game11::Pieces Game11::getBag(int side) {
    Pieces out;
    for (const auto& p : pieces)
        if (!p->getIsHuman() && p->getStatus() * side > 0) out.push_back(p);
    return out;
}

Game11::Pieces Game11::getHuman(int side) {
    Pieces out;
    for (const auto& p : pieces)
        if (p->getIsHuman() && p->getStatus() * side > 0) out.push_back(p);
    return out;
}

int Game11::getValueVecItem(const Pieces& list) {
    int sum = 0;
    for (const auto& p : list) sum += p->getValue();
    return sum;
}

void Game11::checkWin() {
    bool allOver = true;
    for (const auto& p : pieces)
        if (p->getStatus() != Item::kLeftBank) allOver = false;
    if (allOver) {
        runEffectWin();
        return;
    }
    if (robbedOn(1)) return;
    robbedOn(-1);
}

bool Game11::robbedOn(int side) {
    const Pieces men = getHuman(side), bags = getBag(side);
    const int worth = getValueVecItem(men);
    if (worth < 1 || getValueVecItem(bags) <= worth) return false;
    for (const auto& m : men) m->attack(m->getPosition());
    for (const auto& b : bags) b->destroy();
    disPlayGameOver();
    return true;
}

void Game11::disPlayGameOver() {
    gameOver = true;
    resultAfter(1.0f, [this] { runEffectLoss(); });
}

void Game11::stopPieces() {
    for (const auto& p : pieces) {
        p->stopAllActions();
        p->setOpacity(170);
    }
}

void Game11::runEffectLoss() {
    GameScr::runEffectLoss();
    stopPieces();
}

void Game11::runEffectWin() {
    gameOver = true;
    GameScr::runEffectWin();
    stopPieces();
}
