/*
 * Builds the places and result pegs of an egg puzzle. A touch inside an Item30Egg goes to its
 * Game30 owner, which decides what happens; the place itself just swaps its picture through
 * setTypeEgg(). Group30Egg stacks four such places over a highlight, and G30GroupCheck turns two
 * counts into peg pictures.
 */
#include "iq/logic/Item30Egg.h"

#include <new>

#include "engine/base/Log.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "iq/logic/Game30.h"

Item30Egg* Item30Egg::create(GameScr* owner) { return tw::createNode<Item30Egg>(owner); }

bool Item30Egg::init(GameScr* screen) {
    if (!initWithFile("gameLayer/g30_eggbg.png")) return false;
    spriteEgg = tw::Sprite::create();
    if (!spriteEgg) return false;
    spriteEgg->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(spriteEgg);
    owner = screen;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& touches, tw::Event*) { onTouchesBegan(touches); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    typeEgg = 1;  // so that the empty state below applies
    setTypeEgg(kEmpty);
    return true;
}

void Item30Egg::onExit() {
    tw::Sprite::onExit();
    getEventDispatcher()->removeEventListenersForTarget(this, true);
}

// Spans the background picture and not the egg sprite, so an empty place takes touches too.
tw::Rect Item30Egg::boundingBox() { return getNodeToWorldTransform().apply(tw::Rect{{0, 0}, getContentSize()}); }

void Item30Egg::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty()) return;
    if (boundingBox().containsPoint(touches.front()->getLocation())) processJumping();
}

void Item30Egg::processJumping() {
    // With no owner, or one of another type, the cast gives null and the tap is dropped.
    if (auto* game = dynamic_cast<Game30*>(owner)) game->processItem(this);
}

void Item30Egg::setTypeEgg(int t) {
    if (t == typeEgg) return;
    // Stored before the picture loads: if loading fails, getTypeEgg() still reports t and
    // findItemNoFix() treats the place as filled.
    typeEgg = t;
    if (t == kEmpty) {
        spriteEgg->setVisible(false);
        return;
    }
    const std::string picture = t == kHidden ? std::string("gameLayer/g30_egghidden.png")
                                             : tw::formatString("gameLayer/g30_egg%d.png", t);
    tw::Sprite* fresh = tw::Sprite::create(picture);
    if (!fresh) {
        // The picture's line is logged; the place keeps an empty look rather than a stale egg.
        spriteEgg->setVisible(false);
        return;
    }
    // The position is read first, as removeFromParent() may free the old sprite. The new one
    // starts visible, which also undoes an earlier hide.
    const tw::Vec2 at = spriteEgg->getPosition();
    spriteEgg->removeFromParent();
    spriteEgg = fresh;
    spriteEgg->setPosition(at);
    addChild(spriteEgg);
}

Group30Egg* Group30Egg::create(GameScr* owner) { return tw::createNode<Group30Egg>(owner); }

bool Group30Egg::init(GameScr* owner) {
    if (!tw::Sprite::init()) return false;
    // The y values run downward and eggs keeps this order, so findItemNoFix() meets the top place
    // first.
    for (float y : {135.0f, 45.0f, -45.0f, -135.0f}) {
        Item30Egg* egg = Item30Egg::create(owner);
        if (!egg) return false;
        egg->setStt(Item30Egg::kColumn);
        egg->setPosition(0, y);
        addChild(egg, 2);
        eggs.emplace_back(egg);
    }
    focusSprite = tw::Sprite::create("gameLayer/g30_bglight.png");
    if (!focusSprite) return false;
    addChild(focusSprite);
    focusSprite->setVisible(false);
    enableFocus = false;
    return true;
}

void Group30Egg::setEnableFocus(bool b) {
    if (b == enableFocus) return;
    enableFocus = b;
    focusSprite->setVisible(b);
}

Item30Egg* Group30Egg::findItemNoFix() {
    for (const auto& e : eggs)
        if (e->getTypeEgg() == Item30Egg::kEmpty) return e.get();
    return nullptr;
}

void Group30Egg::setHidden() {
    for (const auto& e : eggs) e->setTypeEgg(Item30Egg::kHidden);
}

void G30CheckEgg::checkWithType(int t) {
    // kNone changes the stored type alone and leaves the peg's picture as it is.
    typeCheck = t;
    if (t == kWrongPlace) setTexture("gameLayer/g30_checkegg_false.png");
    else if (t == kRightPlace) setTexture("gameLayer/g30_checkegg_true.png");
}

bool G30GroupCheck::init() {
    if (!tw::Sprite::init()) return false;
    // From the bottom up: checks[0], at y 0, is the first peg to be filled.
    for (float y : {0.0f, 31.0f, 62.0f, 93.0f}) {
        G30CheckEgg* peg = G30CheckEgg::create();
        if (!peg) return false;
        peg->setTypeCheck(G30CheckEgg::kNone);
        peg->setPosition(0, y);
        addChild(peg, 2);
        checks.emplace_back(peg);
    }
    return true;
}

// Both loops skip pegs already marked, so the second goes on where the first stopped. With exact 1
// and misplaced 2 on fresh pegs, those at y 0, 31 and 62 become right, wrong, wrong and the one at
// 93 stays kNone. Counts beyond the free pegs are dropped, and zero or negative ones mark nothing.
// A second call adds to the earlier marks instead of replacing them.
void G30GroupCheck::checkWithType(int exact, int misplaced) {
    for (const auto& peg : checks) {
        if (exact <= 0) break;
        if (peg->getTypeCheck() != G30CheckEgg::kNone) continue;
        peg->checkWithType(G30CheckEgg::kRightPlace);
        --exact;
    }
    for (const auto& peg : checks) {
        if (misplaced <= 0) break;
        if (peg->getTypeCheck() != G30CheckEgg::kNone) continue;
        peg->checkWithType(G30CheckEgg::kWrongPlace);
        --misplaced;
    }
}
