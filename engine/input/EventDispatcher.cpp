#include "engine/input/EventDispatcher.h"

// Placeholder until the dispatcher lands; keeps the engine linking.
namespace tw {
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::dispatchTouches(TouchPhase, const std::vector<Touch*>&) {}
void EventDispatcher::dispatchKey(KeyCode, bool) {}
std::size_t EventDispatcher::listenerCount() const { return 0; }
}  // namespace tw
