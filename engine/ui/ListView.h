#pragma once
// A scrolling row (or column) of widgets, clipped to its rectangle. Items sit one after the other
// in an inner container with a margin between them, centred across the scroll axis. Dragging
// scrolls the inner container within its bounds (past them with bounce on, springing back when
// released). A drag that starts on an item takes the touch over once it passes kDragThreshold
// along the scroll axis: the item gets CANCELED, so an item's ENDED always means a tap.
#include <vector>

#include "engine/ui/Layout.h"

namespace tw::ui {

class ListView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    // How far (in points, along the scroll axis) a finger travels before a press becomes a drag.
    static constexpr float kDragThreshold = 8;
    // How long the spring back after an overscroll takes, in seconds.
    static constexpr float kBounceBackTime = 0.3f;

    static ListView* create();
    bool init() override;
    ~ListView() override;
    const char* className() const override { return "ListView"; }

    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setScrollBarWidth(float width) { scrollBarWidth_ = width > 0 ? width : 0; }
    float getScrollBarWidth() const { return scrollBarWidth_; }
    void setScrollBarColor(const Color3B& c) { scrollBarColor_ = c; }
    void setScrollBarOpacity(uint8_t o) { scrollBarOpacity_ = o; }

    // --- items ------------------------------------------------------------------------------
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    // Null when out of range.
    Widget* getItem(int index) const;
    // -1 when not an item of this list.
    int getIndex(const Widget* item) const;

    // Scrolls at once so that the point itemAnchorPoint of the item (0..1 of its size) lands on
    // positionRatioInView (0..1 of the view), as far as the bounds allow. The index is clamped.
    void jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();

    Layout* getInnerContainer() const { return inner_; }
    Vec2 getInnerContainerPosition() const;
    // Clamped to the bounds.
    void setInnerContainerPosition(const Vec2& p);
    Size getInnerContainerSize() const;

    // Places the items. Adding or removing items, or changing the margin, direction or size, does it
    // at once; after changing an item's size, ask for it (it then happens before the next draw,
    // jump or touch).
    void doLayout();
    void requestDoLayout() { layoutDirty_ = true; }

    bool isDragging() const { return dragging_; }
    bool isBouncingBack() const { return bouncing_; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onContentSizeChanged() override {
        if (inner_) doLayout();
    }
    void onExit() override;

private:
    bool horizontal() const { return direction_ == Direction::HORIZONTAL; }
    float axis(const Vec2& v) const { return horizontal() ? v.x : v.y; }
    // The range of the inner container's position along the scroll axis.
    float minOffset() const;
    float maxOffset() const { return 0; }
    float offset() const;
    void setOffset(float v);
    void handleDrag(TouchEventType type, Widget* sender, Touch* touch);
    void startBounceBack();
    void stopBounceBack();
    void stepBounceBack(float dt);
    void pruneItems();
    void drawScrollBar(Renderer& renderer, const AffineTransform& world);

    Layout* inner_ = nullptr;  // a child
    std::vector<Widget*> items_;  // retained
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    float margin_ = 0;
    bool scrollBar_ = true;
    float scrollBarWidth_ = 4;
    Color3B scrollBarColor_{52, 65, 87};
    uint8_t scrollBarOpacity_ = 120;
    bool layoutDirty_ = true;

    int dragTouch_ = -1;
    bool dragging_ = false;
    Vec2 dragStart_, dragLast_;
    bool bouncing_ = false;
    float bounceFrom_ = 0, bounceTo_ = 0, bounceElapsed_ = 0;
};

}  // namespace tw::ui
