/*
 * Sets up the three riders, animates the crossing and judges each landing. The boat's own actions
 * and a second sequence on the screen start together, and the second reports departure and arrival
 * to the crossing. checkWin then looks for a forbidden pair on the side away from the boat.
 */
#include "iq/crossings/Game1.h"

#include "app/SceneOf.h"
#include "engine/action/Actions.h"

namespace {
constexpr float kTurnSeconds = 0.5f;
}  // namespace

bool Game1::init() {
    if (!initCrossing(0, "gameLayer/help_1%s.png", {640, 500}, Ferry::kOneSeat)) return false;
    wolf = Wolf::create(this);
    sheep = Sheep::create(this);
    cabbage = Cabbage::create(this);
    if (!wolf || !sheep || !cabbage) return false;
    addRider(wolf);
    addRider(sheep);
    addRider(cabbage);
    lookOnWin = {false, true, false};
    lookOnLoss = {true, true, true};
    return true;
}

bool Game1::processBTGo() {
    if (!GameScr::processBTGo()) return false;
    const bool fromRight = boat->getPositionX() > kMiddleX;
    // The turn runs from 0 to 180 leaving the right bank and from -180 to -360 leaving the left,
    // so a round trip restores the first facing.
    boat->runAction(tw::Sequence::create(
        tw::OrbitCamera::create(kTurnSeconds, 1, 0, fromRight ? 0 : -180, fromRight ? 180 : -180, 0, 0),
        tw::MoveBy::create(kCrossingSeconds, {fromRight ? -kCrossingWidth : kCrossingWidth, 0})));
    // These delays must match the boat's sequence: 0.5 s turning plus 2 s moving puts the arrival
    // call at 2.5 s.
    runAction(tw::Sequence::create(tw::DelayTime::create(kTurnSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::DelayTime::create(kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

tw::Vec2 Game1::getPostionBoat() {
    if (!boat) return {0, 0};
    return boat->getPosition() + tw::Vec2{0, -20};
}

void Game1::checkWin() {
    const int w = wolf->getStatus(), s = sheep->getStatus(), c = cabbage->getStatus(), b = boat->getStatus();
    if (allAshoreLeft()) {
        runEffectWin();
        return;
    }
    // The wolf is tested first: with all three left behind, the sheep falls and the cabbage is
    // spared.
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
    loseSoon();
}
