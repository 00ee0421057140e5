/*
 * Builds one person of the crossing from the number a alone: picture, places and letter all follow
 * from it.
 */
#include "iq/crossings/Couples.h"

#include <new>

#include "app/Common.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

Item4* Item4::create(GameScr* screen, int a) {
    if (a < 1 || a > 6) {
        TW_LOGE("iq", "no person number %d among the couples", a);
        return nullptr;
    }
    return tw::createNodeWith<Item4>(&Item4::initPerson, screen, a);
}

bool Item4::initPerson(GameScr* screen, int a) {
    isWife = a % 2 == 0;
    const std::string picture = isWife ? tw::formatString("gameLayer/wo%d.png", a / 2)
                                       : tw::formatString("gameLayer/man%d.png", a / 2 + 1);
    if (!initItem(picture, screen)) return false;
    couple = a / 2 + 1;
    // Neighbours stand 50 apart and the two banks mirror each other about x = 640: a = 1 gets 1000
    // and 280, a = 6 gets 1250 and 30.
    const float dx = 50.0f * static_cast<float>(a);
    place(kFirstTag + a, kRightBank, {950 + dx, 320}, {330 - dx, 320});
    // The written answer names the couples A, B and C ("wife A", "men B and C").
    wearLetter(std::string(1, static_cast<char>('A' + (a - 1) / 2)), kAdultChest);
    return true;
}

void Item4::attack(tw::Vec2 target) {
    const std::string frames = tw::formatString("gameLayer/man%d_", couple);
    tw::Animate* rage = Common::getInstance()->createAnimation(frames.c_str(), 1, 2, 0.4f);
    // Clears a jump still under way, which would pull against the new one; the stamping then
    // repeats until the actions are stopped again.
    stopAllActions();
    runAction(tw::RepeatForever::create(rage));
    runAction(tw::JumpTo::create(1.0f, target, 150, 1));
}
