/*
 * Runs the drag and pour cycle of the jug puzzles. A touch picks up a piece, and dropping it
 * either sends it home or hands it to swapH20Pot() with the piece it overlaps. Volumes change as
 * soon as a pour begins; the animation then ends in sWapH2OPotFinish(), which sends the jug home,
 * frees the drag and calls the virtual checkWin(). Until then touchEnabled is off and dragged must
 * stay set, as the finish does nothing without it.
 */
#include "block/h2o/H2O_nor_Sence.h"

#include <cmath>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";
constexpr float kSqrt2 = 1.41421356f;
}  // namespace

H2O_nor_Sence::~H2O_nor_Sence() {
}

bool H2O_nor_Sence::init() {
    if (!GMScene::init()) return false;
    tw::TextureCache::getInstance()->removeAllTextures();
    touchEnabled = true;
    tw::Sprite* bg = tw::Sprite::create("H2O_nor/bg_h2o.jpg");
    if (!bg) return false;  // the texture cache logged the picture
    addChild(bg);
    bg->setPosition(640, 400);
    // Virtual, so a derived screen puts in its own pieces here. Touches are listened to only once
    // the pieces exist.
    if (!createPot()) return false;
    setTouchEnabled();
    return true;
}

void H2O_nor_Sence::setTouchEnabled() {
    listenTouches();
}

// The water totals 24, so the goal of three jugs at 8 takes all of it, and the jug of 5 must end
// empty.
bool H2O_nor_Sence::createPot() {
    setPathImageHelp(withLanguage("H2O_nor/help_nor%s.png"));
    return addPieces({{H2O_POT_4, {256, 200}, 24, 24},
                      {H2O_POT_3, {512, 200}, 13, 0},
                      {H2O_POT_2, {768, 200}, 11, 0},
                      {H2O_POT_1, {1024, 200}, 5, 0}});
}

bool H2O_nor_Sence::addPieces(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        H2O_nor_Pot* pot = H2O_nor_Pot::create(piece.type);
        if (!pot) return false;
        addChild(pot, 2);
        pot->setAnchorPoint({0.5f, 0});
        pot->setPosition(piece.position);
        pot->setDefaultPos(piece.position);
        pots.push_back(pot);
        // The fountain, drain and cutter get no label or stand and keep capacity and volume 0,
        // which swapH20Pot() relies on.
        if (piece.type < H2O_POT_1 || piece.type > H2O_POT_4) continue;
        tw::Label* label = tw::Label::createWithBMFont("H2O_nor/markerFelt.fnt", "0");
        tw::Sprite* stand = tw::Sprite::create("H2O_nor/potDesk.png");
        if (!label || !stand) return false;
        label->setPosition(piece.position.x, kLabelY);
        addChild(label, 2);
        pot->setTfVolume(label);
        // Capacity before volume: the water height and the label both use it.
        pot->setDefaultVolume(piece.capacity);
        pot->setVolumeNoEfect(piece.volume);
        stand->setPosition(label->getPosition() - tw::Vec2{30, 0});
        addChild(stand, 1);
    }
    return true;
}

// Where boxes overlap, the piece created first is found, whatever the drawing order.
H2O_nor_Pot* H2O_nor_Sence::findPotByPos(const tw::Vec2& p) const {
    for (H2O_nor_Pot* pot : pots)
        if (pot->getBoundingBox().containsPoint(p)) return pot;
    return nullptr;
}

// Compares whole bounding boxes, so a jug need not be dropped exactly on its target. The first
// overlapping piece in creation order is taken, not the nearest.
H2O_nor_Pot* H2O_nor_Sence::findPotUnderPot(const H2O_nor_Pot* pot) const {
    const tw::Rect box = pot->getBoundingBox();
    for (H2O_nor_Pot* other : pots)
        if (other != pot && other->getBoundingBox().intersectsRect(box)) return other;
    return nullptr;
}

bool H2O_nor_Sence::onTouchBegan(tw::Touch* touch, tw::Event*) {
    if (!dragged && touchEnabled) {
        H2O_nor_Pot* pot = findPotByPos(touch->getLocation());
        if (pot && pot->getIsFocus()) {
            dragged = pot;
            pot->setLocalZOrder(pot->getLocalZOrder() + 1);
        }
    }
    return true;
}

void H2O_nor_Sence::onTouchMoved(tw::Touch* touch, tw::Event*) {
    if (!dragged || !touchEnabled) return;
    // Moves by the finger's step rather than to the finger, so the jug keeps the offset at which
    // it was grabbed.
    dragged->setPosition(dragged->getPosition() + (touch->getLocation() - touch->getPreviousLocation()));
}

void H2O_nor_Sence::onTouchEnded(tw::Touch*, tw::Event*) {
    if (!dragged || !touchEnabled) return;
    if (H2O_nor_Pot* target = findPotUnderPot(dragged)) {
        swapH20Pot(dragged, target);
        return;
    }
    dragged->moveToDefaultPos();
    dragged->setLocalZOrder(dragged->getLocalZOrder() - 1);
    dragged = nullptr;
}

// Decides by target first, then by what was dropped. A cutter dropped on the fountain or drain has
// volume and capacity 0, so it just goes home. A jug dropped on the cutter finds no room there and
// goes home too.
void H2O_nor_Sence::swapH20Pot(H2O_nor_Pot* from, H2O_nor_Pot* target) {
    touchEnabled = false;
    const int volume = from->getVolume();
    const int capacity = from->getDefaultVolume();
    if (target->getType() == H2O_FOUNTAIN) {
        if (volume < capacity) {
            startActionReceiverH2O(from, target);
            from->setVolume(capacity);
        } else {
            sWapH2OPotFinish();
        }
        return;
    }
    if (target->getType() == H2O_DRAIN) {
        if (volume > 0) {
            startActionRotatePot(from, target);
            from->setVolume(0);
        } else {
            sWapH2OPotFinish();
        }
        return;
    }
    if (from->getType() == H2O_CUTTER) {
        if (target->getIsFocus()) {
            // The cutter skips sWapH2OPotFinish(), so the drag state is reset here, before
            // checkWin() can turn touches off again for a win. Hidden far off the screen, it no
            // longer overlaps a jug, though it stays in pots.
            touchEnabled = true;
            from->stopAllActions();
            from->setPosition(-300, -300);
            from->setVisible(false);
            dragged = nullptr;
            target->cutPot();
            checkWin();
        } else {
            sWapH2OPotFinish();
        }
        return;
    }
    // The amount poured is the smaller of the room and the volume. 24 poured into an empty 13
    // leaves 11 and 13; 5 poured into an empty 11 leaves 0 and 5. When both are equal, the second
    // branch empties one jug and fills the other.
    const int room = target->getDefaultVolume() - target->getVolume();
    if (room > 0 && volume > 0) {
        startActionRotatePot(from, target);
        if (volume < room) {
            from->setVolume(0);
            target->setVolume(target->getVolume() + volume);
        } else {
            from->setVolume(volume - room);
            target->setVolume(target->getDefaultVolume());
        }
    } else {
        sWapH2OPotFinish();
    }
}

void H2O_nor_Sence::startActionRotatePot(H2O_nor_Pot* pot, H2O_nor_Pot* target) {
    GMCommon::getInstance()->playEffect(kJump, false);
    pot->stopAllActions();
    const bool leftOfTarget = pot->getPositionX() < target->getPositionX();
    const float s = leftOfTarget ? -1.0f : 1.0f;
    // The jug's base goes to a point at 45 degrees above the target's top, on the side it came
    // from. For a target 100 wide and a jug 200 high, l is about 235.4, which puts the base about
    // 166.4 out and 166.4 up.
    const float l = target->getContentSize().width * 0.25f * kSqrt2 + pot->getContentSize().height * pot->getScaleY();
    const tw::Vec2 spot{target->getPositionX() + s * 0.5f * kSqrt2 * l,
                        target->getPositionY() + target->getContentSize().height * target->getScaleY() + l * 0.70710678f};
    // Tilt and rest take 1 s together, longer than the 0.8 s the water needs, so the levels have
    // settled before the jug returns.
    pot->runAction(tw::Sequence::create(
        tw::Spawn::create(tw::RotateTo::create(kPourSeconds, leftOfTarget ? kPourAngle : -kPourAngle),
                          tw::MoveTo::create(kPourSeconds, spot)),
        tw::DelayTime::create(kPourRest), tw::CallFunc::create([this] { sWapH2OPotFinish(); })));
}

void H2O_nor_Sence::startActionReceiverH2O(H2O_nor_Pot* pot, H2O_nor_Pot* fountain) {
    GMCommon::getInstance()->playEffect(kJump, false);
    pot->stopAllActions();
    // Half of each width sets the jug upright against the fountain's right side, without overlap.
    const tw::Vec2 spot{fountain->getPositionX() + fountain->getContentSize().width * 0.5f + pot->getContentSize().width * 0.5f,
                        fountain->getPositionY()};
    pot->runAction(tw::Sequence::create(tw::MoveTo::create(kPourSeconds, spot), tw::DelayTime::create(kPourRest),
                                        tw::CallFunc::create([this] { sWapH2OPotFinish(); })));
}

// Ends a drop whether or not water moved. checkWin() comes last because a win turns touches off,
// and the line that turns them on here would undo that.
void H2O_nor_Sence::sWapH2OPotFinish() {
    if (!dragged) return;
    touchEnabled = true;
    dragged->stopAllActions();
    dragged->setRotation(0);
    dragged->moveToDefaultPos();
    dragged->setLocalZOrder(dragged->getLocalZOrder() - 1);
    dragged = nullptr;
    checkWin();
}

// Touches stay off from here on, so no further pour can change the volumes before the win is
// shown.
void H2O_nor_Sence::winSoon() {
    resultAfter(kWinDelay, [this] { EffectGameWin(); });
    touchEnabled = false;
}

void H2O_nor_Sence::checkWin() {
    int eights = 0;
    for (H2O_nor_Pot* pot : pots)
        if (pot->getVolume() == 8) ++eights;
    if (eights >= 3) winSoon();
}
