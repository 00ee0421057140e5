/*
 * Starts actions on nodes, steps them on update() and lets them go when they end or are removed. A
 * node has one Element, found through index_ and stepped in the order of elements_; an action
 * dropped from it leaves a null hole. While update() is stepping, nothing is erased from these
 * vectors, so the indexes its loops hold stay valid, and sweep() closes the holes once the
 * outermost update() is over. Outside a step, settle() does this at once for a single target.
 * Nodes are released last, because their destructors may call back into this code.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace tw {

ActionManager::~ActionManager() {
    // The actions and targets are let go first; deleting an Element by itself would release
    // neither.
    removeAllActions();
    for (Element* e : elements_) delete e;
    for (Element* e : freeElements_) delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        // Stepping one object for two targets would corrupt both runs; clone() is the way.
        TW_LOGW("action", "an action that is already running was run again; run a clone instead");
        return;
    }
    Element* e = find(target);
    if (!e) {
        if (freeElements_.empty()) {
            e = new Element{};
        } else {
            e = freeElements_.back();
            freeElements_.pop_back();
        }
        e->target = target;
        // The paused argument counts only for a new entry; a target already listed keeps the state
        // it has.
        e->paused = paused;
        e->removed = false;
        e->actions.clear();
        // Balanced by the release in settle() or sweep() after the last action is gone.
        target->retain();
        elements_.push_back(e);
        index_[target] = e;
    } else if (e->removed) {
        // Re-used within the step it was dropped in: keep it.
        e->removed = false;
    }
    // Retained and listed before it starts, so a callback fired by the start can already find or
    // remove it.
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropAction(Element& e, std::size_t i) {
    Action* a = e.actions[i];
    if (!a) return;
    // The hole is made first: stop() and release() may run code that calls back here, and it must
    // not drop the same action twice.
    e.actions[i] = nullptr;
    dirty_ = true;
    // A stopped action forgets its target, so it may be run again; one that already ended has.
    if (a->getTarget()) a->stop();
    a->release();
}

Node* ActionManager::detach(Element* e) {
    Node* target = e->target;
    index_.erase(target);
    e->target = nullptr;
    e->removed = true;
    ++emptySlots_;
    return target;
}

void ActionManager::settle(Element* e) {
    e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
    if (!e->actions.empty()) return;
    Node* target = detach(e);
    // Waits until more than 32 slots are empty and they outnumber half the list, so the cost is
    // spread over many removals: 33 empty slots of 64 are reclaimed, 33 of 66 are not.
    if (emptySlots_ > 32 && emptySlots_ * 2 > elements_.size()) reclaimSlots();
    // May delete the node, whose destructor comes back here and finds nothing.
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Looked up by the original target, since a stopped action has forgotten its current one.
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    dropAction(*e, static_cast<std::size_t>(it - e->actions.begin()));
    if (!updating_) settle(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            dropAction(*e, i);
            break;
        }
    }
    if (!updating_) settle(e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) dropAction(*e, i);
    if (updating_) {
        // Ends the stepping loop for this target in update(); an addAction() before the sweep can
        // still cancel the mark.
        e->removed = true;
        dirty_ = true;
    } else {
        settle(e);
    }
}

void ActionManager::removeAllActions() {
    for (std::size_t k = 0; k < elements_.size(); ++k) {
        Element* e = elements_[k];
        if (!e->target) continue;
        for (std::size_t i = 0; i < e->actions.size(); ++i) dropAction(*e, i);
        e->removed = true;
    }
    dirty_ = true;
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Targets and actions added while stepping start on the next frame.
    const std::size_t n = elements_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Element* e = elements_[i];
        if (!e->target || e->paused || e->removed) continue;
        // Indexes rather than iterators, because a callback may add actions and make the vector
        // reallocate.
        const std::size_t m = e->actions.size();
        for (std::size_t j = 0; j < m && !e->removed && !e->paused; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            // A callback inside step() may stop this very action; keep it alive until we are done.
            a->retain();
            a->step(dt);
            // The slot is compared before and after stop(), as a callback in either step() or
            // stop() may already have dropped this action and given up the manager's reference.
            if (e->actions[j] == a && a->isDone()) {
                a->stop();
                if (e->actions[j] == a) dropAction(*e, j);
            }
            a->release();
        }
    }
    --updating_;
    if (!updating_) sweep();
}

void ActionManager::sweep() {
    if (!dirty_ && emptySlots_ == 0) return;
    ++updating_;
    // A pass can cause further removals, which set dirty_ again, so passes repeat until one leaves
    // it clear.
    while (dirty_) {
        dirty_ = false;
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            Element* e = elements_[i];
            if (!e->target) continue;
            if (e->removed)
                for (std::size_t j = 0; j < e->actions.size(); ++j) dropAction(*e, j);
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            if (e->actions.empty()) leaving_.push_back(detach(e));
        }
        // Releasing may delete nodes whose destructors come back here; that only marks dirty.
        for (std::size_t i = 0; i < leaving_.size(); ++i) leaving_[i]->release();
        leaving_.clear();
    }
    reclaimSlots();
    --updating_;
}

void ActionManager::reclaimSlots() {
    if (emptySlots_ == 0) return;
    // Stable, so the remaining targets keep the order in which they are stepped.
    auto kept = std::stable_partition(elements_.begin(), elements_.end(), [](const Element* e) { return e->target; });
    freeElements_.insert(freeElements_.end(), kept, elements_.end());
    elements_.erase(kept, elements_.end());
    emptySlots_ = 0;
}

}  // namespace tw
