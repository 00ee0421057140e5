/*
 * Makes the three kinds of input listener and copies of them. The public create() and clone()
 * methods go through the two templates below, which allocate without throwing and autorelease the
 * result, so callers get null when memory runs out and must retain a listener they mean to keep.
 */
#include "engine/input/EventListener.h"

#include <new>

namespace tw {

namespace {

template <class T>
T* createListener() {
    T* l = new (std::nothrow) T();
    if (l) l->autorelease();
    return l;
}

// A clone keeps the callbacks and settings but none of the dispatcher's bookkeeping: it is a new,
// unregistered listener.
template <class T>
T* cloneListener(const T& from) {
    T* l = new (std::nothrow) T();
    if (!l) return nullptr;
    // The one base-class setting copied; node, priority and the registered and paused flags keep
    // their defaults.
    l->setEnabled(from.isEnabled());
    return static_cast<T*>(l->autorelease());
}

}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createListener<EventListenerTouchOneByOne>(); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* l = cloneListener(*this);
    if (!l) return nullptr;
    // The claimed touch ids stay behind, so a clone made mid-touch receives no moves or ends for
    // that touch.
    l->swallow_ = swallow_;
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() { return createListener<EventListenerTouchAllAtOnce>(); }

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* l = cloneListener(*this);
    if (!l) return nullptr;
    l->onTouchesBegan = onTouchesBegan;
    l->onTouchesMoved = onTouchesMoved;
    l->onTouchesEnded = onTouchesEnded;
    l->onTouchesCancelled = onTouchesCancelled;
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createListener<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* l = cloneListener(*this);
    if (!l) return nullptr;
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

}  // namespace tw
