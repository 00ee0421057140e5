/*
 * Holds a piece and a one-seat boat for three landings. A tapped piece asks its owner, jumps
 * between its landing and the boat, and reports back once the jump time is over; booking the seat
 * is left to the owner. The boat passes its actions on to its back picture and its passenger, so
 * the passenger must be set before the boat moves.
 */
#include "iq/wideriver/Item29.h"

#include <vector>

#include "app/Common.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "iq/GameScr.h"

namespace {
const char* pictureOf(int kind) {
    switch (kind) {
        case Item29::kWolf: return "gameLayer/g17_soi.png";
        case Item29::kSheep: return "gameLayer/g17_cuu.png";
        case Item29::kSnake: return "gameLayer/g17_ran.png";
        case Item29::kHyena: return "gameLayer/g17_linhcau.png";
        case Item29::kCheese: return "gameLayer/g17_phomat.png";
        case Item29::kTiger: return "gameLayer/g17_ho.png";
        case Item29::kBuffalo: return "gameLayer/g17_trau.png";
        case Item29::kPoisonedCheese: return "gameLayer/g29_phomat_danger.png";
        default: return "gameLayer/g17_bapcai.png";
    }
}
}  // namespace

// The piece is handed to the autorelease pool once it is ready; after a failed start nobody else
// holds it, so it is deleted here.
Item29* Item29::create(GameScr* screen, int kind) {
    auto* p = new Item29();
    if (p->initPiece(screen, kind)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool Item29::initPiece(GameScr* screen, int kind) {
    isOnBoat = false;
    isDestroy = false;
    typeAnimal = kind;
    if (!initItem(pictureOf(kind), screen)) return false;
    setAnchorPoint({0.5f, 0});
    return true;
}

void Item29::attack(tw::Vec2 target) {
    stopAllActions();
    runAction(tw::JumpTo::create(1.0f, target, kJumpHeight, 1));
}

void Item29::attackPhomat(tw::Vec2 target) {
    stopAllActions();
    // Saved before moving, because the second glide needs the starting place as its target.
    const tw::Vec2 from = getPosition();
    runAction(tw::Sequence::create(tw::JumpTo::create(1.0f, target, kJumpHeight, 0), tw::DelayTime::create(0.2f),
                                   tw::JumpTo::create(1.0f, from, kJumpHeight, 0)));
}

void Item29::destroy() {
    // The mark comes before the animation, so a check made during the shrinking already counts the
    // piece as eaten.
    isDestroy = true;
    std::vector<tw::FiniteTimeAction*> steps{tw::DelayTime::create(0.2f)};
    // Missing frames were logged; the piece still shrinks away.
    if (tw::Animate* burst = Common::getInstance()->createAnimation("gameLayer/buzz", 1, 5, 0.12f))
        steps.push_back(burst);
    steps.push_back(tw::ScaleBy::create(0.2f, 0));
    runAction(tw::Sequence::create(steps));
}

void Item29::processJumping() {
    // Without an owner, or when the owner refuses, the tap ends with no sound, no jump and no
    // report.
    if (!owner || !owner->checkFocusForItem(this)) return;
    Sound::getInstance()->startSound(3);
    const int s = getStatus();
    // Any other status skips the jump, but the report below is still sent.
    if (s == 1 || s == 0 || s == -1) {
        tw::Node* world = getParent();
        if (!isOnBoat) {
            runAction(tw::JumpTo::create(kJumpSeconds, owner->getPostionBoat(), kJumpHeight, 1));
            // Changed as the jump starts, so during the flight the flag already tells where the
            // piece will end up.
            isOnBoat = true;
            if (world) world->reorderChild(this, 4);
        } else {
            // The status picks the place: 1 the right bank, 0 the island, otherwise the left bank.
            const tw::Vec2 place = s == 1 ? posRightOnLand : s == 0 ? posMidOnLand : posLeftOnLand;
            runAction(tw::JumpTo::create(kJumpSeconds, place, kJumpHeight, 1));
            isOnBoat = false;
            if (world) world->reorderChild(this, 3);
        }
    }
    GameScr* screen = owner;
    // The timer runs beside the jump as an action of the piece itself, so stopping the piece's
    // actions in mid-air also cancels the report.
    runAction(tw::Sequence::create(tw::DelayTime::create(kJumpSeconds),
                                   tw::CallFunc::create([screen, this] { screen->processWhenJumpFinish(this); })));
}

Boat29* Boat29::create(tw::Sprite* back) {
    auto* b = new Boat29();
    b->pointRight = b->pointLeft = b->pointMid = {0, 0};
    if (b->initBoat(back)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

// Loads the front picture and sets the landings, but places neither picture; that is up to the
// caller. The seat starts empty and the boat belongs to the right bank.
bool Boat29::initBoat(tw::Sprite* back) {
    if (!initWithFile(kFrontPicture)) return false;  // the texture cache logged it
    backSprite = back;
    itemOnBoat = nullptr;
    status = 1;
    pointRight = {1980, 240};
    pointLeft = {580, 240};
    pointMid = {1260, 240};
    return true;
}

// One action can drive one node, so the back picture and the passenger get clones. Relative moves
// suit this: from 1980 to 1260 each shifts by -720 and keeps its offset, while a move to a fixed
// point would bring all three together there.
tw::Action* Boat29::runAction(tw::Action* action) {
    if (!action) return nullptr;
    tw::Sprite::runAction(action);
    if (backSprite) backSprite->runAction(action->clone());
    if (itemOnBoat) itemOnBoat->runAction(action->clone());
    return action;
}

// Any status other than 1 and -1 counts as the island.
tw::Vec2 Boat29::getNextPoint() {
    if (status == 1) return pointRight;
    if (status == -1) return pointLeft;
    return pointMid;
}

// The counterpart of runAction: it stops the same three nodes, including a passenger's jump that
// has not yet been reported.
void Boat29::stopGMAllAction() {
    stopAllActions();
    if (backSprite) backSprite->stopAllActions();
    if (itemOnBoat) itemOnBoat->stopAllActions();
}
