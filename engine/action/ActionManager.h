#pragma once
// Runs the actions of every node. Each target with actions is retained while it has any, and so
// is each running action. Targets live in a flat vector stepped in order; removals made while
// stepping (an action's callback stopping actions or removing nodes) are swept afterwards.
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
        Node* target;
        std::vector<Action*> actions;  // null where an action was removed mid-step
        bool paused;
        bool removed;
    };
    Element* find(const Node* target) const;
    void sweep();
    void dropAction(Element& e, std::size_t i);

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> index_;
    std::vector<Element*> freeElements_;  // recycled so a steady frame allocates nothing
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace tw
