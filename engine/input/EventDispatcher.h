#pragma once
// Routes touches and keys to listeners. Order for each event: fixed priorities below zero
// (ascending), then scene-graph listeners from the topmost drawn node down, then fixed priorities
// above zero (ascending). Listeners of nodes that are not running, or paused, stay silent.
// Inside a callback, an added listener joins after the current dispatch; a removed one is never
// called again, even later in that dispatch. Removed listeners are released only once no
// dispatch is running, so a callback never loses the listener it runs in.
#include <unordered_set>
#include <utility>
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
    struct OrderEntry {
        EventListener* listener;
        int band;        // 0 fixed below zero, 1 scene graph, 2 fixed above zero
        long key;        // ascending within a band
        long tieBreak;   // ascending on equal keys
    };

    void collectOrdered(std::vector<EventListener*>& out, EventListener::Type type);
    void flushPending();
    void unregister(EventListener* listener);
    bool isActive(const EventListener* listener) const;
    void walkDrawOrder(Node* node);
    void forEachTarget(Node* node, bool recursive, void (EventDispatcher::*fn)(Node*));
    void removeForNode(Node* node);
    void pauseNode(Node* node);
    void resumeNode(Node* node);
    bool touchIsDown(int id) const;
    void forgetTouch(int id);
    void dispatchOneByOne(TouchPhase phase, Touch* touch, std::vector<EventListener*>& order,
                          std::vector<Touch*>& unswallowed);
    void dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches,
                           std::vector<EventListener*>& order);

    // Registered listeners, each retained once. Entries removed during a dispatch stay (marked
    // unregistered) until the outermost dispatch ends, so nothing a callback may still use is freed.
    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> scratch_;
    std::vector<Touch*> touchScratch_;
    std::vector<OrderEntry> entries_;
    std::vector<Node*> drawOrder_;
    std::vector<std::pair<const Node*, int>> nodeRank_;
    std::vector<int> down_;                      // ids of touches that began and did not end
    std::unordered_set<const Node*> pausedNodes_;  // so a listener added to a paused node starts paused
    int dispatching_ = 0;
    bool enabled_ = true;
    bool dirty_ = false;
    unsigned arrival_ = 0;
};

}  // namespace tw
