/*
 * Runs a weighing puzzle: boxes add their candies to a running total, Go presses the plate down
 * and shows that total, and then one box is picked as the answer. Setup draws the light box at
 * random and lays out the boxes and the scale. The screen holds the state the boxes share: the
 * total, and a lock that lets one box act at a time. The pick ends the game, and after a short
 * delay leads to the win or the loss effect.
 */
#include "iq/measures/Game28.h"

#include "app/Common.h"
#include "app/SceneOf.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
constexpr int kPlateZ = 5;
constexpr float kDisplayY = 90;
constexpr float kResultRise = 170;
}  // namespace

bool Game28::init() {
    if (!GameScr::init()) return false;
    puzzleIndex = 27;
    tw::Sprite* bg = tw::Sprite::create("gameLayer/g28_background.jpg");
    if (!bg) return false;
    bg->setPosition(640, 400);
    addChild(bg, 0);
    if (!loadHelpPicture("gameLayer/help_28%s.png", {640, 520})) return false;
    reorderChild(helpSprite, 12);
    if (!initAutoDisPlayhelp()) return false;
    // The result stands above the rows of boxes, in the room the hidden bar buttons leave, so the
    // light box's mark stays in sight under it.
    for (tw::Node* n : std::initializer_list<tw::Node*>{effectImage, gameWinImage, gameOverImage, btNext})
        n->setPositionY(n->getPositionY() + kResultRise);
    return initItem();
}

bool Game28::initItem(int) {
    totalWeight = 0;
    const int fake = Common::getInstance()->GMrandom(1, kBoxes);
    for (int i = 1; i <= kBoxes; ++i) {
        Item28* box = Item28::create(this, i == fake);
        if (!box) return false;
        boxes.emplace_back(box);
        addChild(box, 1);
        // Two rows of four, 150 apart: box 6 gives (6 - 1) % 4 = 1, so x is 240, and being past 4
        // it stands in the lower row at y 130.
        box->setPosition(90.0f + 150.0f * static_cast<float>((i - 1) % 4), i <= 4 ? 310.0f : 130.0f);
    }
    chooseDialog = tw::Sprite::create("gameLayer/g28_dialogChoise.png");
    tw::Sprite* base = tw::Sprite::create("gameLayer/g28_candientu_bg.png");
    scalePlate = tw::Sprite::create("gameLayer/g28_candientu_dia.png");
    candySprite = tw::Sprite::create("gameLayer/g28_effect_candy.png");
    if (!chooseDialog || !base || !scalePlate || !candySprite) return false;
    chooseDialog->setPosition(1000, 520);
    chooseDialog->setVisible(false);
    addChild(chooseDialog, 12);
    base->setAnchorPoint({0.5f, 0});
    base->setPosition(1000, 100);
    addChild(base, 4);
    scalePlate->setAnchorPoint({0.5f, 0});
    scalePlate->setPosition(base->getPositionX(), base->getPositionY() + base->getContentSize().height - 5);
    // In front of the base: pressed down by a weighing it would otherwise sink out of sight.
    addChild(scalePlate, kPlateZ);
    weightLabel = tw::ui::TextBMFont::create("0", "fonts/bule112.fnt");
    if (!weightLabel) return false;
    // In the middle of the base's display window, clear of the pressed plate.
    weightLabel->setPosition(base->getContentSize().width / 2, kDisplayY);
    base->addChild(weightLabel);
    candySprite->setVisible(false);
    addChild(candySprite, 2);
    return true;
}

bool Game28::checkFocusForItem(Item* item) {
    // itemReady works as a lock: it is taken here, and other boxes are refused until
    // processWhenJumpFinish gives it back.
    if (gameOver || !goReady || !itemReady) return false;
    itemReady = false;
    closeAllBoxWithout(static_cast<Item28*>(item));
    return true;
}

void Game28::closeAllBoxWithout(Item28* box) {
    for (const auto& b : boxes)
        if (b.get() != box) b->CloseBox();
}

bool Game28::processBTGo() {
    if (!GameScr::processBTGo()) return true;
    // An empty scale starts no weighing; goReady is set again so that boxes and Go still respond
    // afterwards.
    if (totalWeight == 0) {
        goReady = true;
        return false;
    }
    runAction(tw::Sequence::create(tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::DelayTime::create(kWeighSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    return true;
}

void Game28::processWhenBoatGoBegan() { scalePlate->runAction(tw::MoveBy::create(0.5f, {0, -25})); }

void Game28::processWhenBoatGoFinish() {
    goReady = true;
    for (const auto& b : boxes) b->setIsChooiseIt();
    chooseDialog->setVisible(true);
    helpSprite->setVisible(false);
    // The exact total is the only clue. With 1 to 8 candies taken from the boxes in turn, 36 full
    // ones would weigh 720; a reading of 705 is 15 short, at 5 per light candy, so box 3 is the
    // light one.
    weightLabel->setString(tw::formatString("%d", totalWeight));
}

void Game28::runEffectCandy(int kind, Item28* box) {
    candySprite->setVisible(true);
    // A new candy may start while the last is still flying. Stopping the old sequence also drops
    // its pending endEffectCandy, which would otherwise hide the new candy in mid-flight.
    candySprite->stopAllActions();
    const tw::Vec2 plate{scalePlate->getPositionX(), scalePlate->getPositionY() + 50};
    const tw::Vec2 inBox{box->getPositionX(), box->getPositionY() + 70};
    const tw::Vec2 from = kind == 1 ? plate : inBox;
    const tw::Vec2 to = kind == 1 ? inBox : plate;
    candySprite->setPosition(from);
    candySprite->runAction(tw::Sequence::create(tw::JumpTo::create(0.5f, to, 350, 1),
                                                tw::CallFunc::create([this] { endEffectCandy(); })));
}

void Game28::endEffectCandy() { candySprite->setVisible(false); }

void Game28::todoChoiseItem(Item28* box) {
    // Set before the half-second delay, so checkFocusForItem already refuses another box while the
    // answer is pending.
    gameOver = true;
    chooseDialog->setVisible(false);
    box->runAction(tw::Sequence::create(tw::DelayTime::create(0.5f), tw::CallFunc::create([this, box] { checkWin(box); })));
}

void Game28::checkWin(Item28* box) {
    if (box->getIsFake()) {
        runEffectWin();
        revealBoxes();
    } else {
        disPlayGameOver();
    }
}

void Game28::revealBoxes() {
    // The choice is over either way: no box asks to be picked any more, and the light one says so.
    for (const auto& b : boxes) b->showFake();
}

void Game28::disPlayGameOver() {
    revealBoxes();
    runEffectLoss();
}

