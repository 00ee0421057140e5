/*
 * Gives the three passengers their pictures, their places on both banks and their loss animations.
 * An attack loops the eater's frames while it moves to the target; being eaten is a delayed shrink
 * timed to end with that move. The two sides are separate calls, so whoever stages the loss has to
 * start them together.
 */
#include "iq/crossings/WolfSheepCabbage.h"

#include <new>

#include "app/Common.h"
#include "engine/action/Actions.h"

namespace {
// An eater runs its frames for as long as the screen lasts while it moves onto its prey.
void runAt(Item* eater, const char* frames, int from, int to, tw::Vec2 target) {
    eater->runAction(tw::RepeatForever::create(Common::getInstance()->createAnimation(frames, from, to, 0.2f)));
    eater->runAction(tw::MoveTo::create(1.0f, target));
}

void shrinkAway(Item* victim) {
    // 0.3 s of waiting and 0.7 s of shrinking add up to the eater's 1.0 s move. The victim ends at
    // scale zero but stays in the scene.
    victim->runAction(tw::Sequence::create(tw::DelayTime::create(0.3f), tw::ScaleBy::create(0.7f, 0.0f)));
}
}  // namespace

Wolf* Wolf::create(GameScr* screen) {
    return tw::createNodeWith<Wolf>(&Wolf::initWolf, screen);
}

bool Wolf::initWolf(GameScr* screen) {
    if (!initItem("gameLayer/soi.png", screen)) return false;
    // The bank places mirror each other about x 640: 1230 and 50 add up to 1280, as do the pairs
    // of the other two passengers.
    place(kTag, kRightBank, {1230, 270}, {50, 270});
    return true;
}

void Wolf::attack(tw::Vec2 target) { runAt(this, "gameLayer/soi", 1, 2, target); }

Sheep* Sheep::create(GameScr* screen) {
    return tw::createNodeWith<Sheep>(&Sheep::initSheep, screen);
}

bool Sheep::initSheep(GameScr* screen) {
    if (!initItem("gameLayer/cuu0.png", screen)) return false;
    place(kTag, kRightBank, {1100, 270}, {180, 270});
    return true;
}

void Sheep::attack(tw::Vec2 target) { runAt(this, "gameLayer/cuu", 0, 1, target); }
void Sheep::destroy() { shrinkAway(this); }

Cabbage* Cabbage::create(GameScr* screen) {
    return tw::createNodeWith<Cabbage>(&Cabbage::initCabbage, screen);
}

bool Cabbage::initCabbage(GameScr* screen) {
    if (!initItem("gameLayer/bapcai.png", screen)) return false;
    place(kTag, kRightBank, {1000, 260}, {280, 260});
    return true;
}

void Cabbage::destroy() { shrinkAway(this); }
