/*
 * Turns raw touches into presses, clicks and cancels on a scene node, and finds widgets in a node
 * tree by name or tag. updateListener keeps a listener registered while the widget is
 * touch-enabled and running, and that listener feeds the four touch handlers. onTouchBegan claims
 * one touch, and the later phases act on that id alone. Each phase goes to the widget ancestors
 * first and then, if the press still stands, to the widget's own callbacks. claimedTouch_ and
 * pressed_ are separate so that an ancestor can end the press and still receive the rest of the
 * touch.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace tw::ui {

Widget* Widget::create() { return createNode<Widget>(); }

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    return true;
}

Widget::~Widget() {
    // The listener's lambdas capture this, so it has to leave the dispatcher before the widget is
    // gone. The release pairs with the retain in updateListener.
    if (listener_) {
        if (listenerAdded_) getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

// --- state ----------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    updateListener();
}

// The listener stays registered: onTouchBegan checks enabled_ for new touches, and a press already
// held runs on to its end.
void Widget::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    onBrightStateChanged();
}

void Widget::setBright(bool on) {
    if (on == bright_) return;
    bright_ = on;
    onBrightStateChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::setPressedActionEnabled(bool on) {
    // The scale is restored here because setHighlighted skips its scaling branch once
    // pressedAction_ is false.
    if (!on && zoomed_) {
        setScale(zoomBaseX_, zoomBaseY_);
        zoomed_ = false;
    }
    pressedAction_ = on;
}

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    if (pressedAction_) {
        if (on && !zoomed_) {
            // The base scale is read at press time, so a widget at scale 2 grows to 2.2 and
            // returns to 2. zoomed_ keeps a second call from taking 2.2 as the base.
            zoomBaseX_ = getScaleX();
            zoomBaseY_ = getScaleY();
            setScale(zoomBaseX_ * (1 + kPressedZoom), zoomBaseY_ * (1 + kPressedZoom));
            zoomed_ = true;
        } else if (!on && zoomed_) {
            setScale(zoomBaseX_, zoomBaseY_);
            zoomed_ = false;
        }
    }
    onPressStateChanged();
}

// --- scene membership -------------------------------------------------------------------------

void Widget::onEnter() {
    Node::onEnter();
    // Follows the base call because updateListener reads isRunning().
    updateListener();
}

void Widget::onExit() {
    Node::onExit();
    updateListener();
    // A widget that leaves mid-press forgets the press quietly; its callbacks may belong to a
    // screen that is going away.
    claimedTouch_ = -1;
    pressed_ = false;
    setHighlighted(false);
}

void Widget::updateListener() {
    bool want = touchEnabled_ && isRunning();
    if (want == listenerAdded_) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return;
    if (!want) {
        dispatcher->removeEventListener(listener_);
        listenerAdded_ = false;
        claimedTouch_ = -1;
        pressed_ = false;
        return;
    }
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        // The widget holds its own reference, so the listener can be removed and added again
        // without being rebuilt.
        listener_->retain();
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    // Applies a swallow setting that was made before the listener existed.
    listener_->setSwallowTouches(swallow_);
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
    listenerAdded_ = true;
}

// --- geometry ---------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    if (!Rect({0, 0}, s).containsPoint(convertToNodeSpace(worldPoint))) return false;
    return isClippingParentContainsPoint(worldPoint);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        // Plain nodes and non-clipping widgets set no limit. With nested clipping containers the
        // point has to lie in each one, so an item scrolled out of its list's rectangle takes no
        // touch there.
        if (!w || !w->isClippingEnabled()) continue;
        if (!Rect({0, 0}, w->getContentSize()).containsPoint(w->convertToNodeSpace(worldPoint))) return false;
    }
    return true;
}

bool Widget::isShownInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

// --- touches ----------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (claimedTouch_ != -1) return false;  // one finger at a time
    if (!touchEnabled_ || !enabled_ || !isShownInTree() || !hitTest(touch->location)) return false;
    RefPtr<Widget> keep(this);  // a callback may remove the widget from its parent
    // The claim and the press are set before propagate, because an ancestor may call cancelPress
    // from interceptTouchEvent. BEGAN is then not reported, but the touch stays claimed.
    claimedTouch_ = touch->id;
    pressed_ = true;
    touchBegan_ = touch->location;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    if (pressed_) pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch->id != claimedTouch_) return;
    RefPtr<Widget> keep(this);
    touchMoved_ = touch->location;
    propagate(TouchEventType::MOVED, touch);
    // After cancelPress the moves still reach the ancestors above, which lets a scrolling parent
    // follow the drag, while this widget stays silent.
    if (!pressed_) return;
    // The highlight follows the finger: it goes off when the finger slides out and comes back when
    // it returns.
    setHighlighted(hitTest(touch->location));
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch->id != claimedTouch_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->location;
    propagate(TouchEventType::ENDED, touch);
    // Read after propagate, since an ancestor may cancel the press during this very phase.
    bool wasPressed = pressed_;
    claimedTouch_ = -1;
    pressed_ = false;
    if (!wasPressed) return;
    // Tested before the highlight is dropped, while any press zoom still applies. A widget 100
    // wide with a centred anchor is 110 wide when zoomed, so a finger 53 from the centre counts as
    // inside now but would miss after the shrink.
    bool inside = hitTest(touch->location);
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch->id != claimedTouch_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->location;
    propagate(TouchEventType::CANCELED, touch);
    bool wasPressed = pressed_;
    claimedTouch_ = -1;
    pressed_ = false;
    setHighlighted(false);
    if (wasPressed) cancelUpEvent();
}

void Widget::cancelPress() {
    if (!pressed_) return;
    RefPtr<Widget> keep(this);
    // claimedTouch_ is left set, so the remaining phases still reach the ancestors. With pressed_
    // false, they raise no second CANCELED.
    pressed_ = false;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagate_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagate_) return;
    // The sender stays the widget that claimed the touch, however far up the call travels. An
    // ancestor with propagation off ends the chain.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // Copies: a callback may replace the callbacks (or the whole screen) while it runs.
    if (auto cb = touchCallback_) cb(this, TouchEventType::ENDED);
    // Read only after the touch callback has returned, so a click callback replaced there is the
    // one that runs.
    if (auto click = clickCallback_) click(this);
}

void Widget::cancelUpEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::CANCELED);
}

// --- lookups ----------------------------------------------------------------------------------

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // The node itself is tested before its children, so with duplicate names the first in
    // depth-first order wins. Nodes that are not widgets are searched through but not returned.
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getName() == name) return w;
    for (Node* child : root->getChildren())
        if (Widget* found = seekWidgetByName(child, name)) return found;
    return nullptr;
}

void Helper::logMissing(const char* logTag, const char* layoutFile, const std::string& name, const Widget* found) {
    if (found) {
        TW_LOGE(logTag, "layout \"%s\": widget \"%s\" is a %s", layoutFile, name.c_str(), found->className());
    } else {
        TW_LOGE(logTag, "layout \"%s\" has no widget \"%s\"", layoutFile, name.c_str());
    }
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getTag() == tag) return w;
    for (Node* child : root->getChildren())
        if (Widget* found = seekWidgetByTag(child, tag)) return found;
    return nullptr;
}

}  // namespace tw::ui
