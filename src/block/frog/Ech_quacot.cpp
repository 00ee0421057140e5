/*
 * Runs a row of eleven stones where ten frogs move one at a time. A tap picks a frog, check()
 * finds its landing stone from the occupancy array, and an action carries the sprite there before
 * set() and checkGame() look for further moves. A frog's stone is not stored but worked out from
 * its sprite position, so positions are read only while no frog is in motion. The busy flag keeps
 * that true and stays on once the puzzle has ended.
 */
#include "block/frog/Ech_quacot.h"

#include <cstdlib>

#include "block/GMCommon.h"
#include "block/frog/FrogCommon.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

bool Ech_quacot::init() {
    if (!GMScene::init()) return false;
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    tw::Sprite* bg = tw::Sprite::create("3_Conech/Qua_cot/bg.jpg");
    if (!bg) return false;  // the texture cache logged the picture
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 1);
    origin = {(win.width - 1100) * 0.5f, win.height * 0.5f};
    for (int i = 0; i < kStones; ++i) {
        tw::Sprite* stone = tw::Sprite::create("3_Conech/Qua_cot/la.png");
        if (!stone) return false;
        stone->setPosition(indexToPoint(i));
        addChild(stone, 1);
    }
    for (int i = 0; i < kStones; ++i) {
        stones[i] = i == kMiddle ? 0 : 1;
        if (i == kMiddle) continue;
        const bool left = i < kMiddle;
        tw::Sprite* frog = tw::Sprite::create(left ? "3_Conech/Qua_cot/ech1.png" : "3_Conech/Qua_cot/ech3.png");
        if (!frog) return false;
        frog->setTag(left ? kMovesRight : kMovesLeft);
        frog->setPosition(indexToPoint(i));
        addChild(frog, 2);
        frogs.push_back(frog);
    }
    busy = false;
    setPathImageHelp(withLanguage("3_Conech/help32%s.png"));
    listenTouches();
    return true;
}

// Stones are 100 points wide with their centres 50 in from the edge, so eleven of them fill the
// 1100 points that init() centres on the screen.
tw::Vec2 Ech_quacot::indexToPoint(int stone) const { return {origin.x + 50 + 100.0f * stone, origin.y + 38}; }

// Inverse of indexToPoint() for a frog at rest: x = origin.x + 350 gives 300 / 100, stone 3.
// Between two stones the truncation gives the lower one.
int Ech_quacot::pointToIndex(const tw::Vec2& p) const { return static_cast<int>((p.x - 50 - origin.x) / 100); }

// The near stone is tried first, so a jump is considered only when a frog of either side stands in
// between. At the start the frog on 4 steps to 5, the one on 3 jumps over 4 to 5, and the one on 2
// gets -1. The tests for 9 and 1 stop the search before it reads past the ends of the array.
int Ech_quacot::check(int i, bool movesRight) const {
    if (i < 0 || i >= kStones) return -1;
    if (movesRight) {
        if (i > 9) return -1;
        if (stones[i + 1] == 0) return i + 1;
        if (i == 9) return -1;
        return stones[i + 2] == 0 ? i + 2 : -1;
    }
    if (i <= 0) return -1;
    if (stones[i - 1] == 0) return i - 1;
    if (i == 1) return -1;
    return stones[i - 2] == 0 ? i - 2 : -1;
}

void Ech_quacot::onTouchEnded(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    const tw::Vec2 p = touch->getLocation();
    for (tw::Sprite* frog : frogs) {
        if (!frog->getBoundingBox().containsPoint(p)) continue;
        const int i = pointToIndex(frog->getPosition());
        const int j = check(i, frog->getTag() == kMovesRight);
        // A blocked frog ends the tap; frogs later in the list are not tried.
        if (j == -1) return;
        busy = true;
        frog->setLocalZOrder(frog->getLocalZOrder() + 1);
        tw::FiniteTimeAction* move = std::abs(j - i) == 1
                                         ? static_cast<tw::FiniteTimeAction*>(tw::MoveTo::create(kStepSeconds, indexToPoint(j)))
                                         : tw::JumpTo::create(kJumpSeconds, indexToPoint(j), kJumpHeight, 1);
        frog->runAction(tw::Sequence::create(move, tw::CallFuncN::create([this](tw::Node* n) { set(n); })));
        GMCommon::getInstance()->playEffect(frog::kJump, false);
        // The array changes at the start of the move, ahead of the sprite; busy keeps taps from
        // seeing the two disagree.
        stones[i] = 0;
        stones[j] = 1;
        return;
    }
}

void Ech_quacot::set(tw::Node* frog) {
    busy = false;
    frog->setLocalZOrder(frog->getLocalZOrder() - 1);
    checkGame();
}

void Ech_quacot::checkGame() {
    for (tw::Sprite* f : frogs) f->setLocalZOrder(2);
    int notAcross = 0;
    for (tw::Sprite* f : frogs) {
        const int i = pointToIndex(f->getPosition());
        if (check(i, f->getTag() == kMovesRight) != -1) return;
        // The product is negative only beyond the middle: a right-moving frog (-1) on stone 7
        // gives -2, on stone 3 gives 2. A frog on the middle stone gives 0 and counts as not
        // across.
        if (f->getTag() * (i - kMiddle) >= 0) ++notAcross;
    }
    busy = true;
    if (notAcross == 0) {
        EffectGameWin();
    } else {
        EffectGameOver();
    }
}
