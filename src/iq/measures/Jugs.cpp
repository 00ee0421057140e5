/*
 * Lets the player move vessels between a shelf and two slots, then pours from the source slot into
 * the target slot when Go is pressed. A vessel's jump takes its place from getPostionBoat, and
 * processWhenJumpFinish records where it landed, so both must fill the slots in the same order.
 * Two flags hold input back: itemReady while a vessel jumps, and goReady until the delay after Go
 * is over. A pour is counted at once, while a win is looked for only after that delay.
 */
#include "iq/measures/Jugs.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

bool JugsPuzzle::initBoard(const Setup& setup) {
    sourceVessel = nullptr;
    targetVessel = nullptr;
    puzzleIndex = setup.index;
    if (!loadBackground(kLayout)) return false;
    // The stake board's river and stakes belong to the frogs, not to the shelf.
    std::vector<std::string> hidden = {"Nuocsong"};
    for (int i = 1; i <= 7; ++i) hidden.push_back(tw::formatString("COC%d", i));
    if (!hideInBackground(hidden)) return false;
    if (!loadHelpPicture(setup.help, {850, 500})) return false;
    reorderChild(helpSprite, 10);
    return initAutoDisPlayhelp();
}

bool JugsPuzzle::initPours(int pours) {
    tw::Sprite* plate = tw::Sprite::create("gameLayer/bgtime.png");
    if (!plate) return false;
    plate->setPosition(btGo->getPosition() + tw::Vec2{320, 0});
    addChild(plate, 5);
    poursLabel = tw::ui::TextBMFont::create(tw::formatString("%d", pours), kFont);
    if (!poursLabel) return false;
    poursLabel->setPosition(plate->getPosition() + tw::Vec2{0, 32});
    addChild(poursLabel, 10);
    poursLeft = pours;
    return true;
}

bool JugsPuzzle::checkFocusForItem(Item* item) {
    if (gameOver || !goReady || !itemReady || !item) return false;
    // With both slots taken, a vessel at home has nowhere to go, but the two in the slots may
    // still be sent back.
    if (sourceVessel && targetVessel && item->getStatus() == Item6::kAtHome) return false;
    // Raised again when the jump lands; without it a second vessel could set off for the same
    // slot.
    itemReady = false;
    return true;
}

tw::Vec2 JugsPuzzle::getPostionBoat() {
    if (!sourceVessel) return sourceSlot();
    if (!targetVessel) return targetSlot();
    return {0, 0};
}

void JugsPuzzle::processWhenJumpFinish(tw::Node* node) {
    itemReady = true;
    Item6* v = static_cast<Item6*>(node);
    // The status still tells where the jump began: a vessel marked as at home has just reached a
    // slot.
    if (v->getStatus() == Item6::kAtHome) {
        if (!sourceVessel) {
            v->setStatus(Item6::kInSource);
            sourceVessel = v;
        } else if (!targetVessel) {
            v->setStatus(Item6::kInTarget);
            targetVessel = v;
        }
        return;
    }
    if (v->getStatus() == Item6::kInSource) sourceVessel = nullptr;
    else targetVessel = nullptr;
    v->setStatus(Item6::kAtHome);
}

bool JugsPuzzle::processBTGo() {
    if (!GameScr::processBTGo()) return true;
    if (sourceVessel && targetVessel) {
        const int a = sourceVessel->getVolume();
        // The room left in the target. With 5 in the source and 1 in a target that holds 3, a is 5
        // and b is 2, so the source keeps 3 and the target is full.
        const int b = targetVessel->getDefaultVolume() - targetVessel->getVolume();
        if (a > 0 && b > 0) {
            if (a < b) {
                sourceVessel->setVolume(0);
                targetVessel->setVolume(targetVessel->getVolume() + a);
            } else {
                sourceVessel->setVolume(a - b);
                targetVessel->setVolume(targetVessel->getDefaultVolume());
            }
            // The volumes must be set before this call, because on the last pour it asks
            // reachedGoal about them.
            updateTimeCount();
        }
    }
    // The delay runs even when nothing was poured, since its end sets goReady again.
    runAction(tw::Sequence::create(tw::DelayTime::create(kGoSeconds),
                                   tw::CallFunc::create([this] { processWhenGoFinish(); })));
    return true;
}

void JugsPuzzle::processWhenGoFinish() {
    goReady = true;
    checkWin();
}

void JugsPuzzle::updateTimeCount() {
    const int old = poursLeft;
    poursLeft = old - 1;
    // The last allowed pour loses at once unless it made the goal (that pour wins when Go's
    // second is over, like any other); a pour past the limit always loses.
    if (((old == 1 && !reachedGoal()) || poursLeft < 0) && !gameOver) {
        runEffectLoss();
        poursLeft = 0;
    }
    poursLabel->setString(tw::formatString("%d", poursLeft));
}

void JugsPuzzle::checkWin() {
    if (!gameOver && reachedGoal()) runEffectWin();
}

void JugsPuzzle::runEffectLoss() {
    // Set first, so the checkWin that follows Go's delay cannot turn a lost game into a win.
    gameOver = true;
    GameScr::runEffectLoss();
}

void JugsPuzzle::runEffectWin() {
    gameOver = true;
    GameScr::runEffectWin();
}
