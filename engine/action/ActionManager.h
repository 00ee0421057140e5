#pragma once
// Runs the actions of every node. Each target with actions is retained while it has any, and so
// is each running action. Targets live in a flat vector stepped in order; removals made while
// stepping (an action's callback stopping actions or removing nodes) are swept afterwards.
// Removals between frames take effect at once; the slot a target leaves is reclaimed in bulk, so
// tearing down a scene of many animated nodes stays linear.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace tw {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target;                  // null once the target left (a slot waiting to be reclaimed)
        std::vector<Action*> actions;  // null where an action was removed mid-step
        bool paused;
        bool removed;
    };
    Element* find(const Node* target) const;
    void dropAction(Element& e, std::size_t i);
    // Outside a step: drops the holes of e and lets its target go when nothing is left.
    void settle(Element* e);
    // Forgets e's target and returns it; the caller releases it.
    Node* detach(Element* e);
    void sweep();
    void reclaimSlots();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> index_;
    std::vector<Element*> freeElements_;  // recycled so a steady frame allocates nothing
    std::vector<Node*> leaving_;          // targets to release once a sweep pass is over
    std::size_t emptySlots_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace tw
