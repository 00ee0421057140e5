#pragma once
// The scene-graph node: a reference-counted element with children, a transform, opacity, colour,
// actions, timers and input listeners. Everything on screen derives from it.
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tw {

class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Renderer;
class Scene;
struct Touch;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
    ~Node() override;

    // Class name for traces and scripts ("Node", "Sprite", a game screen's own name).
    virtual const char* className() const { return "Node"; }

    // --- tree -----------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves a child to z; it then draws above the siblings that already have that z.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    // Children in drawing order: ascending z, ties in order of arrival (or of the last reorder).
    void sortAllChildren();

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* p) { userData_ = p; }

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position places the node's origin rather than its anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return size_; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive (as the player sees it, with y up).
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // The turn about the vertical axis left by an orbit action: x is squeezed by cos(angle),
    // so a half turn shows the node mirrored. It persists after the action ends.
    void setOrbitAngle(float degrees);
    float getOrbitAngle() const { return orbitAngle_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // --- opacity and colour (cascading to children when enabled) -----------------------------
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms -------------------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point rather than the node's origin.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The box around the node's (rotated, scaled) rectangle, in the parent's space.
    Rect getBoundingBox() const;

    // --- lifecycle --------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree (called when it leaves for good).
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The scene this node hangs under, or null.
    Scene* getScene() const;

    // --- actions ----------------------------------------------------------------------------
    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers -----------------------------------------------------------------------------
    // Per-frame update: calls update(dt) once a frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // repeat = kRepeatForever runs until unscheduled; otherwise the callback runs repeat + 1 times.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = 0xFFFFFFFEu, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's timers, actions and input listeners.
    virtual void pause();
    virtual void resume();

    ActionManager* getActionManager() const;
    Scheduler* getScheduler() const;
    EventDispatcher* getEventDispatcher() const;

    // --- drawing ----------------------------------------------------------------------------
    // Visits the subtree in drawing order; draw() paints this node alone.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // Walks the visible subtree in drawing order (for hit lookups and scene-graph input priority).
    void forEachInDrawOrder(const std::function<void(Node*)>& fn);

    // Which arrival stamp a child got; drawing ties on z break on it.
    unsigned orderOfArrival() const { return arrival_; }

    Node();

protected:
    void markTransformDirty();
    virtual void onContentSizeChanged() {}

    std::vector<Node*> children_;
    Node* parent_ = nullptr;

private:
    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0, skewX_ = 0, skewY_ = 0, orbitAngle_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool childrenDirty_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
    int z_ = 0;
    unsigned arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
};

// create() boilerplate: new, init, autorelease, or delete and null when init fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* p = new (std::nothrow) T();
    if (p && p->init(std::forward<Args>(args)...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The same for a class whose set-up has another name: createNodeWith<Item4>(&Item4::initPerson, a).
template <class T, class Init, class... Args>
T* createNodeWith(Init init, Args&&... args) {
    T* p = new (std::nothrow) T();
    if (p && (p->*init)(std::forward<Args>(args)...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

}  // namespace tw

