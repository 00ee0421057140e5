#pragma once
// The pieces of the balance puzzle: a numbered sheep that is dragged onto the pans (one of them is
// an impostor of another weight), a pan slot, and the balance whose beam tilts to the heavier pan
// and carries the sheep on it.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "iq/Item.h"

class Item13 : public Item {
public:
    static constexpr int kSheepWeight = 10;
    static constexpr int kLightWeight = 5;
    static constexpr int kHeavyWeight = 20;
    static constexpr float kMoveSeconds = 0.3f;

    // kind 0: a sheep; below 0: the light impostor; above 0: the heavy one. Its label shows index + 1.
    static Item13* create(GameScr* owner, int kind, int index);
    const char* className() const override { return "Item13"; }

    // Faces the middle of the screen: mirrored on the left half.
    void setPosition(const tw::Vec2& p) override;
    virtual tw::Vec2 getPointRoot() { return pointRoot; }
    virtual void setPointRoot(tw::Vec2 p) { pointRoot = p; }
    virtual float getDistanceWithBridge() { return distanceWithBridge; }
    virtual void setDistanceWithBridge(float d) { distanceWithBridge = d; }
    virtual int getValue() { return value; }
    virtual void setValue(int v) { value = v; }
    virtual bool getIsHolding() { return isHolding; }
    virtual void setIsHolding(bool h) { isHolding = h; }
    // The impostor unmasked: the number goes, and half a second later its true face shows.
    void attack(tw::Vec2 target) override;
    void destroy() override;

    // Walks (0.3 s) to p while turning to `angle`.
    void moveToPoint(tw::Vec2 p, float angle);

    tw::Vec2 pointRoot;
    float distanceWithBridge = 0;
    int value = kSheepWeight;
    bool isHolding = false;
    tw::Label* numberLabel = nullptr;

private:
    bool initSheep(GameScr* owner, int kind, int index);
    void onBegan(const std::vector<tw::Touch*>& touches);
    void onMoved(const std::vector<tw::Touch*>& touches);
    void onEnded(const std::vector<tw::Touch*>& touches);
};

// One place on a pan: its signed distance from the beam's centre and whether a sheep holds it.
class GmPos : public tw::Ref {
public:
    static GmPos* create(float offset);
    float offset = 0;
    bool isUsed = false;
};

class Bridge : public tw::Sprite {
public:
    // A pan slot of offset d lies (d, kArm) from the pivot while the beam is level.
    static constexpr float kArm = 160;
    static constexpr float kTilt = 5;
    static constexpr float kTiltSeconds = 0.5f;

    static Bridge* create();
    const char* className() const override { return "Bridge"; }
    void update(float dt) override;

    virtual int getMAxNumberItem() { return numberItem; }
    // n slots per pan: the outermost at 330 from the centre, 300 / n apart.
    void setMAxNumberItem(int n);
    // The free slot furthest out on that pan, now taken; null when the pan is full.
    GmPos* getPosLeft();
    GmPos* getPosRight();
    void removePos(std::vector<tw::RefPtr<GmPos>>& slots, float offset);
    void removeItem(Item13* sheep);
    // Seats the sheep on that pan (leaving any pan it stood on); a full pan sends it home.
    void addItemLeft(Item13* sheep);
    void addItemRight(Item13* sheep);
    tw::Rect boundingBoxLeft();
    tw::Rect boundingBoxRight();
    static int getAllValue(const std::vector<tw::RefPtr<Item13>>& sheep);
    // Tilts to the heavier pan, or wobbles back to level when both weigh the same.
    void todoCompareLeftAndRight();
    void runEffectLeft();
    void runEffectRight();
    void runEffectReset();
    void finishUpdate();
    // (radius, angle in radians) of a slot of offset d about the pivot.
    static tw::Vec2 getRadiusAndAngleByDistance(float d);
    tw::Vec2 getPosByAngle(float d, float angle);
    static float getRadianFromAngle(float degrees);
    float getAngleCurrent();

    tw::Sprite* beam = nullptr;
    std::vector<tw::RefPtr<Item13>> leftPan, rightPan;
    std::vector<tw::RefPtr<GmPos>> leftSlots, rightSlots;
    int numberItem = 0;
    bool isUpdating = false;

private:
    bool initBridge();
    void addItemTo(Item13* sheep, std::vector<tw::RefPtr<Item13>>& pan, GmPos* (Bridge::*slot)());
    tw::Vec2 slotPoint(float d) { return getPosByAngle(d, getRadianFromAngle(90 - getAngleCurrent())); }
    void tiltThrough(std::initializer_list<float> angles);
};
