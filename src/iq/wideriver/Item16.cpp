#include "iq/wideriver/Item16.h"

#include <new>

#include "app/Common.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "iq/GameScr.h"

namespace {
constexpr float kIslandMiddle = 1280;
}  // namespace

Item16* Item16::create(GameScr* screen, int a) {
    if (a < 1 || a > 8) {
        TW_LOGE("iq", "there is no person %d among the four couples", a);
        return nullptr;
    }
    return tw::createNodeWith<Item16>(&Item16::initPerson, screen, a);
}

bool Item16::initPerson(GameScr* screen, int a) {
    isOnBoat = false;
    isWife = a % 2 == 0;
    const std::string picture = isWife ? tw::formatString("gameLayer/wo%d.png", a / 2)
                                       : tw::formatString("gameLayer/man%d.png", a / 2 + 1);
    if (!initItem(picture, screen)) return false;
    const float i = static_cast<float>(a - 1);
    // The island's middle stays free for the boat: the first two couples wait west of it.
    const float midX = a <= 4 ? kIslandMiddle + 50.0f * static_cast<float>(a - 7)
                              : kIslandMiddle + 50.0f * static_cast<float>(a - 3);
    place(a + 40, 1, {2175 + i * 370 / 7.5f, 320}, {375 - i * 370 / 7.5f, 320});
    posMidOnLand = {midX, 330};
    coupleNumber = a / 2 + 1;
    // The written answer calls the husbands A to D and their wives a to d.
    const int pair = (a - 1) / 2;
    wearLetter(std::string(1, static_cast<char>((isWife ? 'a' : 'A') + pair)), kAdultChest);
    return true;
}

void Item16::attack(tw::Vec2 target) {
    // This also drops a jump's pending report to the screen, so the person should have landed
    // before.
    stopAllActions();
    const std::string frames = tw::formatString("gameLayer/man%d_", coupleNumber);
    if (tw::Animate* rage = Common::getInstance()->createAnimation(frames.c_str(), 1, 2, 0.4f))
        runAction(tw::RepeatForever::create(rage));
    runAction(tw::JumpTo::create(1.0f, target, kJumpHeight, 1));
}

// Reads isOnBoat as it was before the jump. Someone at x 980 on the island turns 360 when boarding
// and -360 when leaving; someone at 1380 does the opposite.
float Item16::jumpTurn() {
    // The turn follows the way the person faces the boat: eastward people on the island turn the
    // other way round.
    switch (status) {
        case 1: return isOnBoat ? 360 : -360;
        case 0: return isOnBoat == (posMidOnLand.x > kIslandMiddle) ? 360 : -360;
        case -1: return isOnBoat ? -360 : 360;
        default: return 0;
    }
}

Boat16* Boat16::create(tw::Sprite* back) {
    return tw::createNodeWith<Boat16>(&Boat16::initWideBoat, back, kFrontPicture, 2,
                                      WideBoat::Landings{{2080, 240}, {480, 240}, {1260, 240}});
}
