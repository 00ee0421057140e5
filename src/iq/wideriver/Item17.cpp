/*
 * Gives each kind of piece its picture and its list of prey, and plays the motions of a meal: the
 * leap, the glide to the bait and the vanishing. Seats and jumps to the boat come from the wide
 * river's rider. An eaten piece is marked by a flag and is not removed from the scene.
 */
#include "iq/wideriver/Item17.h"

#include <new>

#include "app/Common.h"
#include "engine/action/Actions.h"
#include "iq/GameScr.h"

namespace {

const char* pictureOf(int kind) {
    switch (kind) {
        case Item17::kWolf: return "gameLayer/g17_soi.png";
        case Item17::kSheep: return "gameLayer/g17_cuu.png";
        case Item17::kSnake: return "gameLayer/g17_ran.png";
        case Item17::kHyena: return "gameLayer/g17_linhcau.png";
        case Item17::kCheese: return "gameLayer/g17_phomat.png";
        case Item17::kTiger: return "gameLayer/g17_ho.png";
        case Item17::kBuffalo: return "gameLayer/g17_trau.png";
        case Item17::kPoisonedCheese: return "gameLayer/g29_phomat_danger.png";
        default: return "gameLayer/g17_bapcai.png";
    }
}
}  // namespace

// The order of a list is the order of search, so a snake looks for a sheep before a wolf. No list
// names either cheese, so bait cannot be found through this table.
std::vector<int> Item17::preyOf(int kind) {
    switch (kind) {
        case kWolf: return {kSheep};
        case kSheep:
        case kBuffalo: return {kCabbage};
        case kSnake: return {kSheep, kWolf, kTiger, kBuffalo};
        case kHyena: return {kSnake};
        case kTiger: return {kSheep, kBuffalo};
        default: return {};
    }
}

Item17* Item17::create(GameScr* screen, int kind) {
    return tw::createNodeWith<Item17>(&Item17::initAnimal, screen, kind);
}

bool Item17::initAnimal(GameScr* screen, int kind) {
    isOnBoat = false;
    isDestroy = false;
    typeAnimal = kind;
    if (!initItem(pictureOf(kind), screen)) return false;
    // Standing on its feet: the position is the middle of the bottom edge.
    setAnchorPoint({0.5f, 0});
    return true;
}

void Item17::attack(tw::Vec2 target) {
    stopAllActions();
    runAction(tw::JumpTo::create(1.0f, target, kJumpHeight, 1));
}

void Item17::attackPhomat(tw::Vec2 target) {
    stopAllActions();
    // Read before the glide starts, while the piece is still at the place it must return to.
    const tw::Vec2 home = getPosition();
    runAction(tw::Sequence::create(tw::JumpTo::create(1.0f, target, kJumpHeight, 0), tw::DelayTime::create(0.2f),
                                   tw::JumpTo::create(1.0f, home, kJumpHeight, 0)));
}

void Item17::destroy() {
    // Set at once, so the rules can see the piece as eaten while it is still visible.
    isDestroy = true;
    std::vector<tw::FiniteTimeAction*> steps{tw::DelayTime::create(0.2f)};
    // Missing frames are logged by the animation; the animal still shrinks away.
    if (tw::Animate* buzz = Common::getInstance()->createAnimation("gameLayer/buzz", 1, 5, 0.12f))
        steps.push_back(buzz);
    // Scaling by zero leaves the node in place but invisible; its status keeps the old landing.
    steps.push_back(tw::ScaleBy::create(0.2f, 0.0f));
    runAction(tw::Sequence::create(steps));
}

Boat17* Boat17::create(tw::Sprite* back) {
    return tw::createNodeWith<Boat17>(&Boat17::initWideBoat, back, kFrontPicture, 2,
                                      WideBoat::Landings{{2030, 240}, {530, 240}, {1260, 240}});
}
