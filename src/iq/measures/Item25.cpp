/*
 * Keeps an hourglass as two whole-number volumes and shows each as a sand picture scaled to its
 * share of the total. A tap the owner accepts swaps the volumes during a jump and then reports
 * back to the owner. Running down moves one unit at a time, so the total stays the same.
 */
#include "iq/measures/Item25.h"

#include <new>

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "iq/GameScr.h"

Item25* Item25::create(GameScr* owner, int size) {
    return tw::createNode<Item25>(owner, size);
}

bool Item25::init(GameScr* owner, int size) {
    if (!initItem("gameLayer/g25_dongho_bg.png", owner)) return false;
    const tw::Size s = getContentSize();
    const tw::Vec2 centre{s.width / 2, s.height / 2};
    glassFront = tw::Sprite::create("gameLayer/g25_dongho_fg.png");
    topSand = tw::Sprite::create("gameLayer/g25_cat.png");
    bottomSand = tw::Sprite::create("gameLayer/g25_cat.png");
    if (!glassFront || !topSand || !bottomSand) return false;
    glassFront->setPosition(centre);
    addChild(glassFront, 5);
    topSand->setAnchorPoint({0.5f, 0});
    topSand->setPosition(centre);
    addChild(topSand, 1);
    bottomSand->setAnchorPoint({0.5f, 0});
    bottomSand->setPosition(centre - tw::Vec2{0, glassFront->getContentSize().height / 2});
    // The glass starts with all its sand on top, so the lower picture begins flat.
    bottomSand->setScaleY(0);
    addChild(bottomSand, 1);
    volumeUp = size;
    volumeDown = 0;
    return true;
}

void Item25::processJumping() {
    if (!owner || !owner->checkFocusForItem(this)) return;
    // The three actions run side by side for the same half second: a hop back to the same spot,
    // the spin, and the report to the owner.
    runAction(tw::JumpTo::create(kTurnSeconds, getPosition(), 150, 1));
    // Two full turns leave the picture upright, so the swapped sand alone shows that the glass was
    // turned.
    runAction(tw::Sequence::create(tw::CallFunc::create([this] { FlipItem(); }),
                                   tw::RotateBy::create(kTurnSeconds, 720)));
    GameScr* screen = owner;
    runAction(tw::Sequence::create(tw::DelayTime::create(kTurnSeconds),
                                   tw::CallFunc::create([screen, this] { screen->processWhenJumpFinish(this); })));
    Sound::getInstance()->startSound(3);
}

void Item25::FlipItem() {
    std::swap(volumeUp, volumeDown);
    updateDisplayVolume(kTurnSeconds);
}

// A glass of 7 after five calls holds 2 above and 5 below, and its upper sand shrinks to 2/7 of
// full height.
void Item25::changeState() {
    if (volumeUp <= 0) return;
    --volumeUp;
    ++volumeDown;
    updateDisplayVolume(0.5f);
}

void Item25::updateDisplayVolume(float seconds) {
    const int total = volumeUp + volumeDown;
    if (total <= 0) return;  // a glass without sand has no shares to show
    topSand->runAction(tw::ScaleTo::create(seconds, 1.0f, static_cast<float>(volumeUp) / static_cast<float>(total)));
    bottomSand->runAction(
        tw::ScaleTo::create(seconds, 1.0f, static_cast<float>(volumeDown) / static_cast<float>(total)));
}
