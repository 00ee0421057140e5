/*
 * Keeps a list of items inside one inner container and scrolls by moving that container along a
 * single axis. An edit to the items runs doLayout, which sizes the container and places the items;
 * drags, jumps and the spring back then change only the container's offset, through setOffset.
 * That offset runs from minOffset (zero or negative) up to 0, where 0 shows the left end of a row
 * but the bottom of a column, because y points up. A stale layout must be redone before the bounds
 * are read, so the entry points check layoutDirty_ first.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Renderer.h"

namespace tw::ui {

namespace {
// Starting and stopping the spring back must use the same key, or unschedule would not find the
// callback.
constexpr const char* kBounceKey = "tw.ui.listview.bounce";

// Uses the absolute scale, so a mirrored item (negative scale) still takes up positive room.
Size scaledSize(const Node* n) {
    const Size& s = n->getContentSize();
    return {s.width * std::fabs(n->getScaleX()), s.height * std::fabs(n->getScaleY())};
}
}  // namespace

ListView* ListView::create() { return createNode<ListView>(); }

bool ListView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Until this line inner_ is null, which is why onContentSizeChanged tests it. The list keeps a
    // plain pointer and relies on the container staying its child.
    inner_ = Layout::create();
    addChild(inner_);
    return true;
}

ListView::~ListView() {
    // Balances the retain in insertCustomItem; this reference is separate from the one the inner
    // container holds on its children.
    for (Widget* w : items_) w->release();
}

void ListView::setDirection(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    inner_->setPosition(0, 0);
    // An empty size makes doLayout treat a column as new and start it at its top; a row starts at
    // its left end from the zero position.
    inner_->setContentSize(Size());
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = std::isfinite(margin) ? margin : 0;
    doLayout();
}

// --- items ------------------------------------------------------------------------------------

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    // Null and an item already in the list are ignored, so an item appears at most once and
    // getIndex has a single answer.
    if (!item || getIndex(item) >= 0) return;
    pruneItems();
    // Clamped after the pruning, since that can shorten the list. An index of -5 inserts at the
    // front, and one past the end appends.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    // Taken before the item leaves its old parent, whose reference may be the last one keeping it
    // alive.
    item->retain();
    items_.insert(items_.begin() + index, item);
    if (item->getParent() != inner_) {
        item->removeFromParent();
        inner_->addChild(item);
    }
    doLayout();
}

void ListView::removeItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    Widget* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    if (item->getParent() == inner_) inner_->removeChild(item);
    // Comes last because the item may be destroyed here; the lines above still use the pointer.
    item->release();
    doLayout();
}

// Each removal runs a full layout, which can itself prune further items, so the loop tests for
// emptiness instead of counting. Going from the back avoids shifting the remaining entries.
void ListView::removeAllItems() {
    while (!items_.empty()) removeItem(static_cast<int>(items_.size()) - 1);
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

int ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Items someone took out of the inner container by hand are no longer items.
void ListView::pruneItems() {
    // Walks backwards so that an erase moves only entries already checked. Reading the parent is
    // valid even for a detached item, because the list still holds its own reference.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i]->getParent() != inner_) {
            items_[i]->release();
            items_.erase(items_.begin() + static_cast<long>(i));
            layoutDirty_ = true;
        }
    }
}

// --- placing ----------------------------------------------------------------------------------

void ListView::doLayout() {
    pruneItems();
    // Cleared after pruneItems, which sets the flag whenever it drops an item.
    layoutDirty_ = false;
    const Size view = getContentSize();
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Size s = scaledSize(items_[i]);
        // The margin counts only between items: three items of 50 with a margin of 10 make 170,
        // not 180.
        total += (horizontal() ? s.width : s.height) + (i ? margin_ : 0);
    }
    Size oldInner = inner_->getContentSize();
    // The container is never shorter than the view, so a short list has no scroll range and a
    // short column still hangs from the top edge.
    Size inner = horizontal() ? Size(std::max(view.width, total), view.height)
                              : Size(view.width, std::max(view.height, total));
    inner_->setContentSize(inner);

    float run = 0;
    for (Widget* item : items_) {
        Size s = scaledSize(item);
        Vec2 ap = item->getAnchorPoint();
        if (horizontal()) {
            // A position refers to the anchor point, so the anchor's share of the size is added to
            // the wanted bottom left corner. An item 40 wide with anchor 0.5 at run 100 gets x =
            // 120.
            item->setPosition(run + ap.x * s.width, (inner.height - s.height) / 2 + ap.y * s.height);
            run += s.width + margin_;
        } else {
            // Columns read from the top down.
            item->setPosition((inner.width - s.width) / 2 + ap.x * s.width, inner.height - run - s.height + ap.y * s.height);
            run += s.height + margin_;
        }
    }
    if (horizontal()) {
        // A row grows to the right, so its offset stays valid as it is; setting it again also puts
        // the cross axis back to 0.
        setOffset(offset());
    } else {
        // Keep the row under the top edge where it was when the column grows or shrinks.
        bool first = oldInner.height <= 0;
        // Growth is added below, which lifts the top edge by the same amount. With a view of 100,
        // a column growing from 300 to 350 at offset -200 (its top) goes to -250, again its top.
        setOffset(first ? minOffset() : offset() - (inner.height - oldInner.height));
    }
}

// A view of 200 over a container of 500 gives -300; content that fits gives 0, so the range is a
// single point.
float ListView::minOffset() const {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    return horizontal() ? std::min(0.f, view.width - inner.width) : std::min(0.f, view.height - inner.height);
}

float ListView::offset() const { return axis(inner_->getPosition()); }

// Does not clamp, because an overscroll and its spring back need values outside the bounds;
// callers that must stay inside clamp first. A value that is not finite becomes 0, and the cross
// axis is held at 0.
void ListView::setOffset(float v) {
    if (!std::isfinite(v)) v = 0;
    Vec2 p = inner_->getPosition();
    if (horizontal()) {
        p.x = v;
        p.y = 0;
    } else {
        p.y = v;
        p.x = 0;
    }
    inner_->setPosition(p);
}

Vec2 ListView::getInnerContainerPosition() const { return inner_->getPosition(); }

Size ListView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ListView::setInnerContainerPosition(const Vec2& p) {
    if (layoutDirty_) doLayout();
    // A running spring back would overwrite the new position on its next step.
    stopBounceBack();
    setOffset(std::clamp(axis(p), minOffset(), maxOffset()));
}

void ListView::jumpToItem(int index, const Vec2& ratio, const Vec2& itemAnchor) {
    if (layoutDirty_) doLayout();
    // Tested after the layout, which can prune the last item. With no items the clamp below would
    // have an upper limit under its lower one.
    if (items_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
    Widget* item = items_[static_cast<std::size_t>(index)];
    Size s = scaledSize(item);
    Vec2 ap = item->getAnchorPoint();
    Vec2 bottomLeft = item->getPosition() - Vec2(ap.x * s.width, ap.y * s.height);
    Vec2 point = bottomLeft + Vec2(itemAnchor.x * s.width, itemAnchor.y * s.height);
    const Size view = getContentSize();
    // The container must move so that the chosen point lands on the chosen spot in the view. In a
    // row with a view of 200, the middle of an item spanning 300 to 400 is at 350; ratio 0.5 asks
    // for 100, so the target is -250.
    Vec2 target = Vec2(ratio.x * view.width, ratio.y * view.height) - point;
    stopBounceBack();
    setOffset(std::clamp(axis(target), minOffset(), maxOffset()));
}

void ListView::jumpToLeft() { setInnerContainerPosition({0, 0}); }
void ListView::jumpToRight() {
    // The argument below is computed before the call, so the layout inside
    // setInnerContainerPosition would come too late for minOffset.
    if (layoutDirty_) doLayout();
    setInnerContainerPosition({minOffset(), 0});
}
void ListView::jumpToTop() {
    if (layoutDirty_) doLayout();
    setInnerContainerPosition({0, minOffset()});
}
void ListView::jumpToBottom() { setInnerContainerPosition({0, 0}); }

// --- dragging ---------------------------------------------------------------------------------

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    handleDrag(TouchEventType::BEGAN, this, touch);
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleDrag(TouchEventType::MOVED, this, touch);
}

// The base class runs first, so whatever it triggers can still see isDragging() as it was during
// the touch.
void ListView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleDrag(TouchEventType::ENDED, this, touch);
}

void ListView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleDrag(TouchEventType::CANCELED, this, touch);
}

// Touches on an item arrive here with that item as sender, and share the drag state with touches
// on the list itself.
void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleDrag(type, sender, touch);
    Layout::interceptTouchEvent(type, sender, touch);
}

void ListView::handleDrag(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            if (dragTouch_ != -1 || !isEnabled()) return;  // one finger drives the list
            if (layoutDirty_) doLayout();
            stopBounceBack();
            dragTouch_ = touch->id;
            dragging_ = false;
            dragStart_ = dragLast_ = touch->location;
            return;
        case TouchEventType::MOVED: {
            if (touch->id != dragTouch_) return;
            if (!dragging_) {
                // Only travel along the scroll axis counts, and exactly 8 points is still a press.
                // A sideways move over a column never starts a drag.
                if (std::fabs(axis(touch->location - dragStart_)) <= kDragThreshold) return;
                dragging_ = true;
                dragLast_ = dragStart_;  // the content catches up with the finger
                if (sender != this) sender->cancelPress();
            }
            float delta = axis(touch->location - dragLast_);
            dragLast_ = touch->location;
            float lo = minOffset(), hi = maxOffset(), cur = offset();
            float next = cur + delta;
            if (!bounce_) {
                next = std::clamp(next, lo, hi);
            } else {
                // Past an end the content follows the finger at half speed, up to half the view.
                if ((next > hi && delta > 0) || (next < lo && delta < 0)) next = cur + delta / 2;
                // With a view of 200 the content can be pulled at most 100 past either end. From
                // offset 0, a pull of 20 outward moves it 10, while a move back toward the range
                // counts in full.
                float slack = (horizontal() ? getContentSize().width : getContentSize().height) / 2;
                next = std::clamp(next, lo - slack, hi + slack);
            }
            setOffset(next);
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->id != dragTouch_) return;
            dragTouch_ = -1;
            dragging_ = false;
            startBounceBack();
            return;
    }
}

void ListView::startBounceBack() {
    float cur = offset();
    float target = std::clamp(cur, minOffset(), maxOffset());
    // Inside the bounds the clamp returns the same value, so an ordinary release schedules
    // nothing.
    if (target == cur) return;
    bouncing_ = true;
    bounceFrom_ = cur;
    bounceTo_ = target;
    bounceElapsed_ = 0;
    schedule([this](float dt) { stepBounceBack(dt); }, kBounceKey);
}

void ListView::stopBounceBack() {
    if (!bouncing_) return;
    bouncing_ = false;
    unschedule(kBounceKey);
}

void ListView::stepBounceBack(float dt) {
    bounceElapsed_ += dt;
    // Capped at 1 so a long frame cannot overshoot. From 40 back to 0, half the time gives an
    // eased value of 0.75 and an offset of 10.
    float t = std::min(1.f, bounceElapsed_ / kBounceBackTime);
    float eased = 1 - (1 - t) * (1 - t);  // ease out: fast first, settling gently
    setOffset(bounceFrom_ + (bounceTo_ - bounceFrom_) * eased);
    if (t >= 1) stopBounceBack();
}

// The end of the touch may not arrive once the list has left the scene, and a leftover dragTouch_
// would make it refuse every later drag.
void ListView::onExit() {
    dragTouch_ = -1;
    dragging_ = false;
    Layout::onExit();
}

// --- drawing ----------------------------------------------------------------------------------

void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Must precede the transforms below, since a layout moves both the container and its items.
    if (layoutDirty_) doLayout();
    sortAllChildren();
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    Rect clip = world.apply(Rect{{0, 0}, getContentSize()});
    renderer.pushClip(clip);
    draw(renderer, world);
    for (Node* child : children_) {
        if (child != inner_) {
            child->visit(renderer, world);
            continue;
        }
        if (!inner_->isVisible()) continue;
        // Only the items that show in the view are drawn.
        inner_->sortAllChildren();
        // The container's own visit is bypassed, so its sorting, transform and drawing are done
        // here by hand; its background goes under the items.
        AffineTransform innerWorld = world.concat(inner_->getNodeToParentTransform());
        inner_->draw(renderer, innerWorld);
        for (Node* item : inner_->getChildren()) {
            if (!clip.intersectsRect(innerWorld.apply(item->getBoundingBox()))) continue;
            item->visit(renderer, innerWorld);
        }
    }
    if (scrollBar_) drawScrollBar(renderer, world);
    renderer.popClip();
}

void ListView::drawScrollBar(Renderer& renderer, const AffineTransform& world) {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    float viewLen = horizontal() ? view.width : view.height;
    float innerLen = horizontal() ? inner.width : inner.height;
    // Content that fits gets no bar, which also keeps the division for progress away from zero.
    if (innerLen <= viewLen || viewLen <= 0 || scrollBarWidth_ <= 0) return;
    // A view of 200 over 800 gives a bar of 50, never shorter than twice its width. At offset -300
    // progress is 0.5, so the bar starts at 75. The clamp on progress holds the bar at the end
    // during an overscroll.
    float len = std::max(viewLen * viewLen / innerLen, scrollBarWidth_ * 2);
    float progress = std::clamp(-offset() / (innerLen - viewLen), 0.f, 1.f);
    Color4B color{scrollBarColor_, static_cast<uint8_t>(scrollBarOpacity_ * getDisplayedOpacity() / 255)};
    Rect bar = horizontal() ? Rect(progress * (viewLen - len), scrollBarWidth_, len, scrollBarWidth_)
                            // a column's bar runs down the right edge, at the top when unscrolled
                            : Rect(view.width - 2 * scrollBarWidth_, progress * (viewLen - len), scrollBarWidth_, len);
    renderer.drawSolidRect(bar, world, color);
}

}  // namespace tw::ui
