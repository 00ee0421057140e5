/*
 * Binds a new one-touch listener to this object through lambdas that capture it, so each event
 * reaches the handlers by virtual call and a subclass only overrides them. A subclass must still
 * call listenTouches itself, because nothing here registers on its own.
 */
#include "block/TouchBoard.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

tw::EventListenerTouchOneByOne* TouchBoard::listenTouches(bool swallow) {
    auto* listener = tw::EventListenerTouchOneByOne::create();
    if (swallow) listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tw::Touch* t, tw::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](tw::Touch* t, tw::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](tw::Touch* t, tw::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

bool TouchBoard::onTouchBegan(tw::Touch*, tw::Event*) { return true; }
void TouchBoard::onTouchMoved(tw::Touch*, tw::Event*) {}
void TouchBoard::onTouchEnded(tw::Touch*, tw::Event*) {}
