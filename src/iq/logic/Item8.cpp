/*
 * Lets rings be dragged by touch and moves them between piles under the tower rule. A ring asks
 * its owner before it is picked up and tells it when it is let go; Pile::checkMovePileToPile()
 * tests a drop and updates the lists. The pile's list retains the ring while the ring's pile
 * pointer is plain, and addObj() and removeObj() change the two together.
 */
#include "iq/logic/Item8.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "iq/logic/Game8.h"

Item8* Item8::create(GameScr* owner, int size) {
    return tw::createNode<Item8>(owner, size);
}

bool Item8::init(GameScr* screen, int size) {
    owner = screen;
    volume = size;
    isHolding = false;
    if (!initWithFile(tw::formatString(kPicture, size))) return false;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    listener->onTouchesMoved = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesMoved(t); };
    listener->onTouchesEnded = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesEnded(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Item8::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !owner) return;
    // The hit test comes first, so the owner is asked only about a ring under the finger.
    if (boundingBox().containsPoint(touches.front()->getLocation()) && owner->checkFocusForItem(this))
        isHolding = true;
}

void Item8::onTouchesMoved(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !isHolding) return;
    const tw::Touch* t = touches.front();
    // Moving by the finger's delta keeps the ring from jumping its centre to the touch.
    setPosition(getPosition() + (t->getLocation() - t->getPreviousLocation()));
}

void Item8::onTouchesEnded(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !isHolding || !owner) return;
    // A release off the ring keeps it held: the next release on it drops it.
    if (!boundingBox().containsPoint(touches.front()->getLocation())) return;
    // Cleared before the owner is told, so the ring no longer counts as held while the drop is
    // handled.
    isHolding = false;
    owner->processWhenJumpFinish(this);
}

bool Pile::init() {
    if (!tw::Node::init()) return false;
    rings.reserve(10);
    return true;
}

tw::Rect Pile::boundingBox() { return getNodeToWorldTransform().apply(tw::Rect{{-65, -350}, {130, 700}}); }

// Appends on top and does not take the ring off another pile's list; the caller removes it there
// first.
void Pile::addObj(Item8* ring) {
    if (!ring) return;
    ring->setPile(this);
    rings.emplace_back(ring);
}

void Pile::removeObj(Item8* ring) {
    if (!ring) return;
    ring->setPile(nullptr);
    auto it = std::find(rings.begin(), rings.end(), ring);
    if (it == rings.end()) return;
    rings.erase(it);
}

Item8* Pile::getItemMinVolume() {
    Item8* min = nullptr;
    for (Item8* r : rings)
        if (!min || r->getVolume() < min->getVolume()) min = r;
    return min;
}

bool Pile::checkFocus(Item8* ring) { return ring && getItemMinVolume() == ring; }

tw::Vec2 Pile::getCurentPosInPile() {
    // With two rings in the pile the next one goes to 152 + 2 * 40 = 232.
    return {getPositionX(), kBaseHeight + kRingStep * static_cast<float>(rings.size())};
}

bool Pile::checkMovePileToPile(Item8* ring) {
    Pile* own = ring ? ring->getPile() : nullptr;
    // A ring that belongs to no pile has nowhere to go back to: refuse it before touching anything.
    if (!own) return false;
    // Keep the ring alive while it is on no pile's list.
    tw::RefPtr<Item8> hold(ring);
    // Taken off first, so that a drop back on the same pile does not count the ring among those
    // below it.
    own->removeObj(ring);
    // The ring's anchor point decides, not the finger. A refusal restores the ring's list but does
    // not move it on screen.
    if (!boundingBox().containsPoint(ring->convertToWorldSpaceAR({0, 0}))) {
        own->addObj(ring);
        return false;
    }
    if (own == this) {
        // The place is read before addObj(), which would raise the count and put the ring one step
        // too high.
        ring->runAction(tw::MoveTo::create(kMoveSeconds, getCurentPosInPile()));
        addObj(ring);
        return true;
    }
    Item8* top = getItemMinVolume();
    // An equal size is refused too; an empty pile takes any ring.
    if (top && ring->getVolume() >= top->getVolume()) {
        own->addObj(ring);
        return false;
    }
    ring->runAction(tw::MoveTo::create(kMoveSeconds, getCurentPosInPile()));
    addObj(ring);
    // Reached by a move to another pile alone; a drop back on the own pile has returned above.
    if (auto* puzzle = dynamic_cast<Game8*>(getParent())) puzzle->updateTimeCount();
    return true;
}
