#include "iq/crossings/Game7.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
constexpr float kMiddleX = 640;
}  // namespace

bool Game7::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 6;
    if (!loadBackground("gameBG1/gameBG1.json")) return false;
    if (!loadHelpPicture("gameLayer/help_7%s.png", {640, 475})) return false;
    reorderChild(helpSprite, 12);
    if (!initAutoDisPlayhelp()) return false;

    tw::Sprite* back = tw::Sprite::create("gameLayer/thuyen2_1.png");
    if (!back) return false;
    back->setPosition(830, 250);
    addChild(back, 3);
    boat = Boat2::create(back);
    if (!boat) return false;
    boat->setPosition(830, 250);
    addChild(boat, 5);

    persons.reserve(8);
    for (int type = 0; type < 8; ++type) {
        Item7* p = Item7::create(this, type);
        if (!p) return false;
        addChild(p, 4);
        persons.emplace_back(p);
    }
    for (bool mirrored : {false, true}) {
        tw::Sprite* tower = tw::Sprite::create("gameLayer/choicanh.png");
        if (!tower) return false;
        tower->setAnchorPoint({0.5f, 0});
        tower->setPosition(mirrored ? 160 : 1120, 212);
        tower->setFlippedX(mirrored);
        addChild(tower, 2);
    }
    return true;
}

void Game7::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game7::create());
}

bool Game7::seated(Item* p) const {
    Item* a = boat->getItem1OnBoat();
    Item* b = boat->getItem2OnBoat();
    return (a && a->getTag() == p->getTag()) || (b && b->getTag() == p->getTag());
}

bool Game7::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    bool rower = false;
    for (Item* p : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (auto* person = dynamic_cast<Item7*>(p)) rower = rower || person->getCango();
    if (!rower) {
        // An empty boat, or children alone, stays: Go may be pressed again.
        goReady = true;
        return true;
    }
    const float dx = boat->getPositionX() > kMiddleX ? -kCrossingWidth : kCrossingWidth;
    boat->runAction(tw::MoveBy::create(kCrossingSeconds, {dx, 0}));
    runAction(tw::Sequence::create(tw::DelayTime::create(kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

bool Game7::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    if (boat->getStatus() * item->getStatus() < 0) return false;
    if (boat->getItem1OnBoat() && boat->getItem2OnBoat() && !seated(item)) return false;
    itemReady = false;
    return true;
}

tw::Vec2 Game7::getPostionBoat() {
    if (!boat->getItem1OnBoat()) return boat->getPosition() + tw::Vec2{-30, 30};
    if (!boat->getItem2OnBoat()) return boat->getPosition() + tw::Vec2{30, 30};
    return {0, 0};
}

void Game7::processWhenJumpFinish(tw::Node* item) {
    auto* p = static_cast<Item*>(item);
    const int s = p->getStatus();
    if (s == Item::kInBoatRight || s == Item::kInBoatLeft) {
        // Never book a second seat for someone already seated.
        if (!seated(p)) {
            if (!boat->getItem1OnBoat()) boat->setItem1OnBoat(p);
            else if (!boat->getItem2OnBoat()) boat->setItem2OnBoat(p);
        }
    } else if (s == Item::kRightBank || s == Item::kLeftBank) {
        if (Item* a = boat->getItem1OnBoat(); a && a->getTag() == p->getTag()) boat->setItem1OnBoat(nullptr);
        else if (Item* b = boat->getItem2OnBoat(); b && b->getTag() == p->getTag()) boat->setItem2OnBoat(nullptr);
    }
    checkWin();
    itemReady = true;
}

void Game7::processWhenBoatGoBegan() {
    const int side = boat->getStatus() == Item::kInBoatLeft ? Item::kInBoatRight : Item::kInBoatLeft;
    boat->setStatus(side);
    if (Item* a = boat->getItem1OnBoat()) a->setStatus(side);
    if (Item* b = boat->getItem2OnBoat()) b->setStatus(side);
    checkWin();
}

void Game7::processWhenBoatGoFinish() { goReady = true; }

Item7* Game7::findItem(int tag) {
    for (auto& p : persons)
        if (p->getTag() == tag) return p.get();
    return nullptr;
}

std::vector<Item7*> Game7::findItemLikeStatus(Item7* person) {
    std::vector<Item7*> out;
    if (!person) return out;
    for (auto& p : persons)
        if (p.get() != person && sameSide(p->getStatus(), person->getStatus())) out.push_back(p.get());
    return out;
}

bool Game7::motherRule(int mother, int other, int child) {
    Item7* m = findItem(mother);
    Item7* o = findItem(other);
    Item7* c = findItem(child);
    if (!m || !o || !c) return false;
    if (!oppositeSides(m->getStatus(), c->getStatus()) || !sameSide(o->getStatus(), c->getStatus())) return false;
    o->attack(c->getPosition());
    c->destroy();
    return true;
}

void Game7::checkWin() {
    if (gameOver) return;
    Item7* thief = findItem(Item7::kThief);
    Item7* police = findItem(Item7::kPolice);
    bool broken = false;
    if (thief && police && oppositeSides(thief->getStatus(), police->getStatus()) &&
        !findItemLikeStatus(thief).empty()) {
        thief->attack(thief->getPosition());
        for (Item7* victim : findItemLikeStatus(thief)) victim->destroy();
        broken = true;
    } else {
        broken = motherRule(Item7::kWoman1, Item7::kWoman2, Item7::kChild1a) ||
                 motherRule(Item7::kWoman1, Item7::kWoman2, Item7::kChild1b) ||
                 motherRule(Item7::kWoman2, Item7::kWoman1, Item7::kChild2a) ||
                 motherRule(Item7::kWoman2, Item7::kWoman1, Item7::kChild2b);
    }
    if (broken) {
        gameOver = true;
        resultAfter(kLossDelay, [this] { disPlayGameOver(); });
        return;
    }
    bool allLeft = true;
    for (auto& p : persons) allLeft = allLeft && p->getStatus() < 0;
    if (allLeft) runEffectWin();
}

void Game7::disPlayGameOver() {
    for (auto& p : persons) p->stopAllActions();
    runEffectLoss();
}

void Game7::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

void Game7::runEffectWin() {
    gameOver = true;
    for (auto& p : persons) p->stopAllActions();
    GameScr::runEffectWin();
}
