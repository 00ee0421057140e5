#pragma once
// Small helpers the frog puzzles share.
#include <string>

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace frog {

inline constexpr const char* kJump = "sounds/_jump.wav";

// A one-by-one touch listener on `layer` calling its three handlers.
template <class T>
tw::EventListenerTouchOneByOne* listenTouches(T* layer) {
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [layer](tw::Touch* t, tw::Event* e) { return layer->onTouchBegan(t, e); };
    listener->onTouchMoved = [layer](tw::Touch* t, tw::Event* e) { layer->onTouchMoved(t, e); };
    listener->onTouchEnded = [layer](tw::Touch* t, tw::Event* e) { layer->onTouchEnded(t, e); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

}  // namespace frog
