/*
 * Creates the two groups of the monks and natives puzzle and gives each its part in the attack:
 * monks burst and shrink, natives dance while jumping at a target. Both start on the right bank
 * with mirrored places on the left.
 */
#include "iq/crossings/MonksNatives.h"

#include <new>

#include "app/Common.h"
#include "engine/action/Actions.h"

Cannibals* Cannibals::create(GameScr* screen, int i) {
    return tw::createNodeWith<Cannibals>(&Cannibals::initMonk, screen, i);
}

bool Cannibals::initMonk(GameScr* screen, int i) {
    if (!initItem("gameLayer/nhasu.png", screen)) return false;
    // Steps of 140 / 3, about 46.7, put the monks at x 1000, 1046.7 and 1093.3, nearer the river
    // than the first native at 1140.
    const float dx = 140.0f * static_cast<float>(i) / 3.0f;
    place(kFirstTag + i, kRightBank, {1000 + dx, 300}, {280 - dx, 300});
    return true;
}

void Cannibals::destroy() {
    runAction(tw::Sequence::create(tw::DelayTime::create(0.3f),
                                   Common::getInstance()->createAnimation("gameLayer/buzz", 1, 5, 0.12f),
                                   tw::ScaleBy::create(0.2f, 0.0f)));
}

Missionaries* Missionaries::create(GameScr* screen, int i) {
    return tw::createNodeWith<Missionaries>(&Missionaries::initNative, screen, i);
}

bool Missionaries::initNative(GameScr* screen, int i) {
    if (!initItem("gameLayer/thodan0.png", screen)) return false;
    const float dx = 160.0f * static_cast<float>(i) / 3.0f;
    place(kFirstTag + i, kRightBank, {1140 + dx, 300}, {140 - dx, 300});
    return true;
}

void Missionaries::attack(tw::Vec2 target) {
    tw::Animate* dance = Common::getInstance()->createAnimation("gameLayer/thodan", 0, 3, 0.2f);
    // Old actions must stop before the new ones start, or this call would cancel them too. The
    // dance has no end, so the jump runs beside it instead of after it.
    stopAllActions();
    runAction(tw::RepeatForever::create(dance));
    runAction(tw::JumpTo::create(1.0f, target, 150, 1));
}
