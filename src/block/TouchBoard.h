#pragma once
// A block puzzle whose board follows one finger. `listenTouches()` hands the layer's touches to
// the three handlers below (the layer's place in the drawing order is the listener's priority);
// a board overrides the ones it needs: by default a touch is taken and moves and ends do nothing.
#include "block/GMScene.h"
#include "engine/input/EventListener.h"

namespace tw {
struct Touch;
class Event;
}  // namespace tw

class TouchBoard : public GMScene {
protected:
    // With `swallow`, a touch this board takes reaches no listener below it.
    tw::EventListenerTouchOneByOne* listenTouches(bool swallow = false);

    virtual bool onTouchBegan(tw::Touch* touch, tw::Event* event);
    virtual void onTouchMoved(tw::Touch* touch, tw::Event* event);
    virtual void onTouchEnded(tw::Touch* touch, tw::Event* event);
};
