/*
 * Delivers touches and key presses to registered listeners in priority order, while letting
 * callbacks add, remove or dispatch again. Each dispatch takes an ordered snapshot with
 * collectOrdered, then checks isActive just before each callback, so changes made by earlier
 * callbacks take effect. Touches go first to one-by-one listeners, which claim them on the press,
 * and what nobody swallows goes on to the all-at-once listeners as a group. Removal only marks a
 * listener; flushPending drops and releases the marked ones once dispatching_ is back to zero.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace tw {

namespace {

bool endsTouch(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

void eraseId(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

bool hasId(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

EventDispatcher::~EventDispatcher() {
    // The list is emptied before any release, so a destructor that calls back into this object
    // finds no listeners to touch. The flags are reset so a listener with other owners can be
    // registered elsewhere.
    std::vector<EventListener*> all;
    all.swap(listeners_);
    for (EventListener* l : all) {
        l->listed_ = false;
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

// --- registration ---------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        TW_LOGW("input", "scene-graph listener refused: %s is null", listener ? "node" : "listener");
        return;
    }
    if (listener->registered_) {
        TW_LOGW("input", "listener refused: already registered (clone it to use it twice)");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // Arrival numbers only break ties, and adding a listener again gives it a new one, so it
    // counts as the latest.
    listener->arrival_ = ++arrival_;
    listener->paused_ = pausedNodes_.count(node) != 0;
    // Keeps the listener silent until flushPending ends the outermost dispatch, even if it was
    // removed and added again while already in the current snapshot.
    listener->joining_ = dispatching_ > 0;
    // registered_ means wanted, listed_ means present in listeners_. A listener removed and added
    // again within one dispatch is still listed, so a second retain or push here would leak a
    // reference and call it twice.
    if (!listener->listed_) {
        listener->retain();
        listener->listed_ = true;
        listeners_.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        TW_LOGW("input", "fixed-priority listener refused: listener is null");
        return;
    }
    if (priority == 0) {
        TW_LOGW("input", "fixed-priority listener refused: priority 0 belongs to the scene graph");
        return;
    }
    if (listener->registered_) {
        TW_LOGW("input", "listener refused: already registered (clone it to use it twice)");
        return;
    }
    listener->registered_ = true;
    // A null node marks a fixed-priority listener: it needs no running node, and pausing a node
    // does not reach it.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->arrival_ = ++arrival_;
    listener->paused_ = false;
    listener->joining_ = dispatching_ > 0;
    if (!listener->listed_) {
        listener->retain();
        listener->listed_ = true;
        listeners_.push_back(listener);
    }
}

// Only marks the listener; the entry and its reference stay until flushPending, so loops over
// listeners_ may call this safely. Claims are cleared so that a listener added again does not get
// moves of a touch it claimed earlier.
void EventDispatcher::unregister(EventListener* l) {
    l->registered_ = false;
    l->joining_ = false;
    l->node_ = nullptr;
    if (l->type_ == EventListener::Type::TouchOneByOne) static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
    dirty_ = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) return;  // another dispatcher's
    unregister(listener);
    // Outside a dispatch the reference is released right here, so the caller's pointer may be dead
    // on return unless it holds a reference of its own.
    if (dispatching_ == 0) flushPending();
}

// Drops the pause mark too, as the set holds bare pointers and a later node could reuse the
// address. Flushing is left to the caller, so a recursive removal compacts the list once.
void EventDispatcher::removeForNode(Node* node) {
    pausedNodes_.erase(node);
    for (EventListener* l : listeners_)
        if (l->registered_ && l->node_ == node) unregister(l);
}

void EventDispatcher::forEachTarget(Node* node, bool recursive, void (EventDispatcher::*fn)(Node*)) {
    (this->*fn)(node);
    if (!recursive) return;
    // By index: nothing here runs game code, but stay safe if the list is touched.
    const auto& children = node->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) forEachTarget(children[i], true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    forEachTarget(node, recursive, &EventDispatcher::removeForNode);
    if (dispatching_ == 0 && dirty_) flushPending();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_)
        if (l->registered_) unregister(l);
    if (dispatching_ == 0) flushPending();
}

void EventDispatcher::pauseNode(Node* node) {
    // The set remembers the pause for listeners added later; the loop below covers those already
    // listed.
    pausedNodes_.insert(node);
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeNode(Node* node) {
    pausedNodes_.erase(node);
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->paused_ = false;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (node) forEachTarget(node, recursive, &EventDispatcher::pauseNode);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (node) forEachTarget(node, recursive, &EventDispatcher::resumeNode);
}

// Counts registered entries rather than the list size, since listeners removed during a dispatch
// are still listed.
std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::flushPending() {
    // Done before the dirty_ test because an addition alone does not set dirty_, and a new
    // listener would otherwise stay silent.
    for (EventListener* l : listeners_) l->joining_ = false;
    if (!dirty_) return;
    // Reset before the releases below, since these may remove more listeners and enter this method
    // again; the nested call then does its own pass with its own dead list.
    dirty_ = false;
    // Compact first, release afterwards: a listener's captures may own nodes whose destructors
    // come back here, and they must find the list consistent.
    std::vector<EventListener*> dead;
    // Splits the list without reordering the survivors: A, B, C with B removed becomes A, C, then
    // B, and the tail from B on is moved to dead.
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [](const EventListener* l) { return l->registered_; });
    dead.assign(keep, listeners_.end());
    listeners_.erase(keep, listeners_.end());
    for (EventListener* l : dead) {
        // Cleared before the release so that a listener with another owner can be added, retained
        // and listed again.
        l->listed_ = false;
        l->release();
    }
}

// --- ordering -------------------------------------------------------------------------------

void EventDispatcher::walkDrawOrder(Node* node) {
    // Hidden nodes count too: a listener's place must not jump when something above it blinks.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the sort above: negative children come first, then the node, then the rest.
    // Children at z -1, 0 and 2 give -1, node, 0, 2, so a higher index means drawn later and
    // nearer the top.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkDrawOrder(children[i]);
    drawOrder_.push_back(node);
    for (; i < children.size(); ++i) walkDrawOrder(children[i]);
}

// Asked again before each callback, because an earlier callback may have removed, disabled or
// paused the listener, or stopped its node.
bool EventDispatcher::isActive(const EventListener* l) const {
    return l->registered_ && !l->joining_ && l->enabled_ && !l->paused_ && (!l->node_ || l->node_->isRunning());
}

// Fills out with this type's listeners in delivery order. entries_, drawOrder_ and nodeRank_ can
// be shared by nested dispatches because their contents are used up before any listener callback
// runs.
void EventDispatcher::collectOrdered(std::vector<EventListener*>& out, EventListener::Type type) {
    out.clear();
    entries_.clear();
    // The scene walk is skipped when no listener of this type hangs on a node.
    bool needGraph = false;
    for (const EventListener* l : listeners_)
        if (l->type_ == type && l->registered_ && !l->joining_ && l->node_) needGraph = true;

    nodeRank_.clear();
    if (needGraph) {
        drawOrder_.clear();
        if (Scene* scene = Director::getInstance()->getRunningScene()) walkDrawOrder(scene);
        for (std::size_t i = 0; i < drawOrder_.size(); ++i) nodeRank_.emplace_back(drawOrder_[i], static_cast<int>(i));
        // Sorted by node pointer, not by rank, to allow the binary search below.
        std::sort(nodeRank_.begin(), nodeRank_.end());
    }

    for (EventListener* l : listeners_) {
        if (l->type_ != type || !l->registered_ || l->joining_) continue;
        if (l->node_) {
            // Ranks start at 0, so -1 sorts just before the node's own pair and the search lands
            // on it if it exists.
            auto it = std::lower_bound(nodeRank_.begin(), nodeRank_.end(), std::pair<const Node*, int>(l->node_, -1));
            if (it == nodeRank_.end() || it->first != l->node_) continue;  // not in the running scene
            // Topmost first; on one node the later listener first.
            entries_.push_back({l, 1, -static_cast<long>(it->second), -static_cast<long>(l->arrival_)});
        } else {
            // Priorities -5, -1 and 3 run as -5, -1, the scene graph, then 3. On equal priorities
            // the earlier arrival goes first, the opposite of listeners on one node.
            int p = l->fixedPriority_;
            entries_.push_back({l, p < 0 ? 0 : 2, p, static_cast<long>(l->arrival_)});
        }
    }
    // Scene-graph keys are negated draw ranks, so ranks 2 and 7 become -2 and -7 and the node
    // drawn later sorts first.
    std::sort(entries_.begin(), entries_.end(), [](const OrderEntry& a, const OrderEntry& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.key != b.key) return a.key < b.key;
        return a.tieBreak < b.tieBreak;
    });
    for (const OrderEntry& e : entries_) out.push_back(e.listener);
}

// --- touches --------------------------------------------------------------------------------

bool EventDispatcher::touchIsDown(int id) const { return hasId(down_, id); }

void EventDispatcher::forgetTouch(int id) {
    eraseId(down_, id);
    for (EventListener* l : listeners_)
        if (l->type_ == EventListener::Type::TouchOneByOne) eraseId(static_cast<EventListenerTouchOneByOne*>(l)->claimed_, id);
}

// Offers one touch down the ordered list. A press goes to listeners until one claims and swallows
// it; moves and lifts go only to listeners that claimed the press.
void EventDispatcher::dispatchOneByOne(TouchPhase phase, Touch* touch, std::vector<EventListener*>& order,
                                       std::vector<Touch*>& unswallowed) {
    // A new Event for each touch, so stopping it ends the delivery of this touch but not of the
    // others in the batch.
    Event event;
    bool swallowed = false;
    const int id = touch->id;
    for (EventListener* base : order) {
        if (!isActive(base)) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        event.currentTarget_ = l->node_;
        if (phase == TouchPhase::Began) {
            if (!l->onTouchBegan) continue;
            bool claimed = l->onTouchBegan(touch, &event);
            // A callback may remove its own listener; the claim is then ignored and the touch is
            // not swallowed, so it travels on.
            if (claimed && l->registered_) {
                l->claimed_.push_back(id);
                if (l->swallow_) swallowed = true;
            }
        } else {
            if (!hasId(l->claimed_, id)) continue;
            // Dropped before the callback, so a dispatch started inside it no longer finds this
            // touch claimed here.
            if (endsTouch(phase)) eraseId(l->claimed_, id);
            const auto& cb = phase == TouchPhase::Moved   ? l->onTouchMoved
                             : phase == TouchPhase::Ended ? l->onTouchEnded
                                                          : l->onTouchCancelled;
            if (cb) cb(touch, &event);
            // Applies even without a callback for this phase, so a touch swallowed on its press
            // also stays hidden from all-at-once listeners when it moves and lifts.
            if (l->swallow_) swallowed = true;
        }
        if (swallowed || event.stopped_) break;
    }
    if (!swallowed && !event.stopped_) unswallowed.push_back(touch);
}

// One call per listener carries the whole group, and one Event is shared, so stopping it ends the
// delivery for all these touches. No claims are kept here.
void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches,
                                        std::vector<EventListener*>& order) {
    Event event;
    for (EventListener* base : order) {
        if (!isActive(base)) continue;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        event.currentTarget_ = l->node_;
        const auto& cb = phase == TouchPhase::Began   ? l->onTouchesBegan
                         : phase == TouchPhase::Moved ? l->onTouchesMoved
                         : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                      : l->onTouchesCancelled;
        if (cb) cb(touches, &event);
        if (event.stopped_) break;
    }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_) {
        // Nothing is delivered, but a lift still ends the touch so no listener keeps a stale claim.
        if (endsTouch(phase))
            for (Touch* t : touches)
                if (t) forgetTouch(t->id);
        return;
    }
    ++dispatching_;
    // A callback may dispatch again; only the outermost dispatch uses the reusable buffers.
    std::vector<EventListener*> localOrder;
    std::vector<Touch*> localTouches;
    // Nested dispatches need their own lists, because the outer loop is still walking scratch_ and
    // touchScratch_.
    const bool outer = dispatching_ == 1;
    std::vector<EventListener*>& order = outer ? scratch_ : localOrder;
    std::vector<Touch*>& unswallowed = outer ? touchScratch_ : localTouches;
    unswallowed.clear();

    collectOrdered(order, EventListener::Type::TouchOneByOne);
    for (Touch* t : touches) {
        if (!t) continue;
        if (phase == TouchPhase::Began) {
            if (touchIsDown(t->id)) forgetTouch(t->id);  // a press we never saw lifted: start afresh
            // Recorded before delivery, so a move or lift dispatched from inside the press
            // callback is accepted.
            down_.push_back(t->id);
        } else if (!touchIsDown(t->id)) {
            continue;  // moved or lifted without a press
        }
        dispatchOneByOne(phase, t, order, unswallowed);
        // Also clears claims of listeners the lift never reached, for example because an earlier
        // callback stopped the event.
        if (endsTouch(phase)) forgetTouch(t->id);
    }
    if (!unswallowed.empty()) {
        // Ordered only now, after the one-by-one callbacks have run; listeners they added are
        // still joining and are left out.
        collectOrdered(order, EventListener::Type::TouchAllAtOnce);
        if (!order.empty()) dispatchAllAtOnce(phase, unswallowed, order);
    }
    // Emptied before the flush, so the reusable buffers keep no pointers to listeners it may
    // release.
    order.clear();
    unswallowed.clear();
    if (--dispatching_ == 0) flushPending();
}

// --- keys -----------------------------------------------------------------------------------

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // Presses are not tracked as touches are, so a key released while disabled is dropped and its
    // listeners do not hear of it later.
    if (!enabled_) return;
    ++dispatching_;
    std::vector<EventListener*> localOrder;
    std::vector<EventListener*>& order = dispatching_ == 1 ? scratch_ : localOrder;
    collectOrdered(order, EventListener::Type::Keyboard);
    Event event;
    for (EventListener* base : order) {
        if (!isActive(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        event.currentTarget_ = l->node_;
        const auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (cb) cb(key, &event);
        if (event.stopped_) break;
    }
    order.clear();
    if (--dispatching_ == 0) flushPending();
}

}  // namespace tw
