/*
 * Keeps a tree of reference-counted nodes and passes transforms, opacity, colour, lifecycle calls
 * and drawing from parent to child. Setters store local values: geometry changes only mark a
 * cached matrix stale until it is next asked for, while opacity and colour changes are pushed down
 * the subtree at once. Adding a child to a running parent enters it, and removing a running child
 * exits it, so the running flag follows the node's place in the live tree. Actions, timers and
 * input listeners live in managers reached through the Director, keyed by the node; entering
 * resumes them and exiting pauses them. Child order is repaired lazily, just before a
 * drawing-order walk.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

namespace tw {

namespace {
// One counter shared by all parents. It is incremented before use, so the first stamp handed out
// is 1, and a later insertion or reorder gets a higher stamp.
unsigned g_arrival = 0;
}

Node::Node() = default;

Node* Node::create() { return createNode<Node>(); }

Node::~Node() {
    // A node can die without cleanup() (its last owner let go); leave nothing pointing at it.
    Director* d = Director::getInstance();
    // The managers are keyed by this node's address, so its entries must go before the memory
    // does. Each manager is checked for null before it is used.
    if (ActionManager* am = d->getActionManager()) am->removeAllActionsFromTarget(this);
    if (Scheduler* s = d->getScheduler()) s->unscheduleAllForTarget(this);
    if (EventDispatcher* ed = d->getEventDispatcher()) ed->removeEventListenersForTarget(this);
    for (Node* c : children_) {
        // A child with another owner outlives this node, so its back pointer is cleared before the
        // reference taken in insertChild is given up.
        c->parent_ = nullptr;
        c->release();
    }
}

// --- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, z);
}

void Node::addChild(Node* child, int z) {
    if (!child || child == this || child->parent_) return;  // a node has one parent
    insertChild(child, z);
    // The child's displayed values still reflect its life outside this parent; push the inherited
    // ones down before it enters.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // A child added to a parent that is not running stays idle here; the parent's own onEnter
    // reaches it later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    // The parent owns one reference per child, given back in detachChild or in the destructor.
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    // The child goes at the end whatever its z; sortAllChildren moves it into place before the
    // next draw.
    childrenDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only. With duplicate tags the first in the current list order wins,
    // and that order can change after a sort.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Exit hooks run only for a child that was entered, and while it is still linked, so they can
    // still reach the parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and timers stay registered but paused by onExit, and the
    // resume in onEnter picks them up if the node is added again.
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // Must come last: this may drop the final reference and delete the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A fresh stamp puts the child above siblings with the same z. With A stamped 1 and B stamped
    // 2, both at z 0, reordering A to 0 stamps it 3, so it now draws after B.
    child->arrival_ = ++g_arrival;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // Goes through the parent so that its list is marked for sorting; a node without a parent
        // just stores the value for a later addChild.
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

void Node::sortAllChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- geometry -------------------------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    // An unchanged size also skips the onContentSizeChanged hook, so subclasses hear about real
    // changes only.
    if (s == size_) return;
    size_ = s;
    // The anchor is a fraction of the size, so a resize moves the anchor in points and with it the
    // translation.
    markTransformDirty();
    onContentSizeChanged();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float d) {
    rotation_ = d;
    markTransformDirty();
}

void Node::setSkewX(float d) {
    skewX_ = d;
    markTransformDirty();
}

void Node::setSkewY(float d) {
    skewY_ = d;
    markTransformDirty();
}

void Node::setOrbitAngle(float d) {
    orbitAngle_ = d;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 ap = getAnchorPointInPoints();
    // Adding the anchor offset cancels the shift the anchor would cause. Scaling and rotation
    // still turn about the anchor, so the origin sits exactly on the position only while the node
    // is neither scaled, skewed nor rotated.
    Vec2 p = ignoreAnchor_ ? position_ + ap : position_;
    float sx = scaleX_, sy = scaleY_;
    if (orbitAngle_ != 0) sx *= std::cos(degToRad(orbitAngle_));
    // Scale, then skew, then rotate (clockwise with y up), all about the anchor; then translate.
    float r = degToRad(rotation_);
    float cr = std::cos(r), sr = std::sin(r);
    AffineTransform scale = AffineTransform::scaling(sx, sy);
    AffineTransform skew{1, std::tan(degToRad(skewY_)), std::tan(degToRad(skewX_)), 1, 0, 0};
    AffineTransform rot{cr, -sr, sr, cr, 0, 0};
    AffineTransform m = rot.concat(skew.concat(scale));
    // Solves for the translation that lands the anchor on p. For a 100 x 50 node with anchor (0.5,
    // 0.5), scale 2 and position (200, 100), the anchor is (50, 25), so tx = 200 - 100 = 100 and
    // ty = 100 - 50 = 50.
    m.tx = p.x - (m.a * ap.x + m.c * ap.y);
    m.ty = p.y - (m.b * ap.x + m.d * ap.y);
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Walks up to the root, putting each ancestor's matrix in front. Only local matrices are
    // cached, so moving a parent never has to mark its children stale.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Rect Node::getBoundingBox() const {
    // Covers the node's own content size; children that stick out of it are not counted.
    return getNodeToParentTransform().apply(Rect{0, 0, size_.width, size_.height});
}

// --- opacity and colour ---------------------------------------------------------------------

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Switching the cascade off sends 255, which returns the children to their own opacity instead
    // of leaving them dimmed.
    uint8_t down = on ? displayedOpacity_ : 255;
    for (Node* c : children_) c->updateDisplayedOpacity(down);
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    // Each channel is multiplied like opacity, so a white parent leaves the colour as it is and a
    // black one turns it black.
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                              static_cast<uint8_t>(color_.b * p.b / 255));
    if (cascadeColor_)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    Color3B down = on ? displayedColor_ : Color3B::white();
    for (Node* c : children_) c->updateDisplayedColor(down);
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Iterate by index: a child's hook may add siblings.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
    // Starts whatever was registered while the node was not running, after the children have
    // entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    // Mirrors onEnter: this node is paused and marked as not running before its children exit.
    pause();
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The root may be a plain node, as in a detached subtree; the cast then yields null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- actions --------------------------------------------------------------------------------

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument asks for a paused start when the node is not running, so an action given
    // to a node before it is shown waits for onEnter.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// --- timers ---------------------------------------------------------------------------------

void Node::scheduleUpdate() { getScheduler()->scheduleUpdate(this, 0, !running_); }
void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> cb, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    getScheduler()->schedule(std::move(cb), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made after the delay.
    getScheduler()->schedule(std::move(cb), this, key, 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    // The two loops below rely on ascending z to split the list at zero.
    sortAllChildren();
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    std::size_t i = 0;
    // Children with negative z are painted behind this node and the rest over it. With z values
    // -1, 0 and 2, the order is -1, this node, 0, 2; the index carries on from the first loop into
    // the second.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    // A hidden node takes its whole subtree out of the walk, just as in visit, so fn sees nodes in
    // painting order and the last one it gets is the topmost.
    if (!visible_) return;
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->forEachInDrawOrder(fn);
}

}  // namespace tw
