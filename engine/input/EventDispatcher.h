#pragma once
// Routes touches and keys to listeners. Order for each event: fixed priorities below zero
// (ascending), then scene-graph listeners from the topmost drawn node down, then fixed priorities
// above zero (ascending). Listeners of nodes that are not running, or paused, stay silent.
// Adding or removing listeners inside a callback takes effect after the current dispatch.
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace tw {

class Node;

class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 is the scene graph's band).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // While disabled (a scene transition runs) no event is delivered.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode key, bool pressed);

    std::size_t listenerCount() const;

private:
    void collectOrdered(std::vector<EventListener*>& out, EventListener::Type type);
    void flushPending();

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> pendingAdd_;
    std::vector<EventListener*> scratch_;
    std::vector<Node*> drawOrder_;
    int dispatching_ = 0;
    bool enabled_ = true;
    bool dirty_ = false;
    unsigned arrival_ = 0;
};

}  // namespace tw
