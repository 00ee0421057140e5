#pragma once
// The base of every UI widget: a node that can take touches. A touch-enabled widget registers a
// one-by-one listener (scene-graph priority, swallowing) while it is in a running scene; it claims
// a touch that begins on it while it is shown and enabled, and reports BEGAN, MOVED, ENDED (lifted
// on the widget) or CANCELED (lifted elsewhere, interrupted, or taken over by a scrolling parent).
// Claimed touches are also shown to the widget ancestors (interceptTouchEvent), which is how a list
// view turns a drag that starts on one of its items into a scroll.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace tw {
class EventListenerTouchOneByOne;
class Event;
}  // namespace tw

namespace tw::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    // How much a widget with the pressed action grows while pressed.
    static constexpr float kPressedZoom = 0.1f;

    static Widget* create();
    bool init() override;
    ~Widget() override;
    const char* className() const override { return "Widget"; }

    // --- touch ------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touch (and shows its disabled look).
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // A dimmed (not bright) widget only looks different: it still takes touches.
    virtual void setBright(bool on);
    bool isBright() const { return bright_; }
    void setFocused(bool on) { focused_ = on; }
    bool isFocused() const { return focused_; }
    // True while a claimed touch is held down on the widget.
    bool isHighlighted() const { return highlighted_; }

    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // Whether claimed touches are shown to the widget ancestors (on by default).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }
    // Grows the widget slightly while it is pressed.
    void setPressedActionEnabled(bool on);
    bool isPressedActionEnabled() const { return pressedAction_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called on ENDED, after the touch callback.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Inside the widget's rectangle and inside every clipping ancestor's, in world space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget and all its ancestors are shown.
    bool isShownInTree() const;

    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // Drops the current press without an ENDED: the widget reports CANCELED and ignores the rest
    // of that touch (a scrolling parent took it over).
    void cancelPress();

    // A descendant claimed `touch` (sender) and reports this phase. The default passes it on to
    // the next widget ancestor; scrolling containers override it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // Clipping containers limit the hit test of everything under them to their rectangle.
    virtual bool isClippingEnabled() const { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Raise the callbacks; subclasses add their own behaviour (a check box toggles on release).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    virtual void onPressStateChanged() {}
    virtual void onBrightStateChanged() {}
    void setHighlighted(bool on);

    // The look a widget should show now.
    bool showsDisabledLook() const { return !enabled_ || !bright_; }

private:
    void updateListener();
    void propagate(TouchEventType type, Touch* touch);

    EventListenerTouchOneByOne* listener_ = nullptr;
    bool listenerAdded_ = false;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool focused_ = false;
    bool highlighted_ = false;
    bool swallow_ = true;
    bool propagate_ = true;
    bool pressedAction_ = false;
    bool zoomed_ = false;
    float zoomBaseX_ = 1, zoomBaseY_ = 1;
    int claimedTouch_ = -1;  // the touch this widget claimed, while held
    bool pressed_ = false;   // that touch still counts as a press (not cancelled)
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

// Lookups in a widget tree (depth first, the root included).
class Helper {
public:
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);

    // The widget named `name` under `root` (read from `layoutFile`) as the class the caller needs;
    // null otherwise, after one error line under `logTag` naming the file and the widget.
    template <class T = Widget>
    static T* findWidget(Node* root, const char* layoutFile, const std::string& name, const char* logTag) {
        Widget* w = seekWidgetByName(root, name);
        if (!w) {
            logMissing(logTag, layoutFile, name, nullptr);
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(w);
        if (!typed) logMissing(logTag, layoutFile, name, w);
        return typed;
    }

private:
    // `found` is the widget of another class, or null when there is none of that name.
    static void logMissing(const char* logTag, const char* layoutFile, const std::string& name, const Widget* found);
};

}  // namespace tw::ui
