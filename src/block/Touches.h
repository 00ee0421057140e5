#pragma once
// The one-finger touch set-up the block boards share: `layer`'s onTouchBegan, onTouchMoved and
// onTouchEnded get the touches, with the layer's place in the drawing order as its priority.
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

template <class T>
tw::EventListenerTouchOneByOne* listenTouches(T* layer, bool swallow = false) {
    auto* listener = tw::EventListenerTouchOneByOne::create();
    if (swallow) listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer](tw::Touch* t, tw::Event* e) { return layer->onTouchBegan(t, e); };
    listener->onTouchMoved = [layer](tw::Touch* t, tw::Event* e) { layer->onTouchMoved(t, e); };
    listener->onTouchEnded = [layer](tw::Touch* t, tw::Event* e) { layer->onTouchEnded(t, e); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}
