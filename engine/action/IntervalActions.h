#pragma once
// Actions that change a node over a duration: moves, jumps, scales, turns, fades, delays, the
// orbit turn and frame animations. Each create() returns an autoreleased action; clone() returns
// a fresh autoreleased copy with the same parameters.
#include "engine/action/Action.h"
#include "engine/base/Math.h"

namespace tw {

class Animation;
class Sprite;
class SpriteFrame;

// Moves by a delta. Moves stack: another action moving the node at the same time adds to this one.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveBy(float duration, const Vec2& delta);

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Moves to a point, ending exactly on it.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveTo(float duration, const Vec2& position);

private:
    Vec2 end_;
    Vec2 start_;
};

// Hops along a straight line: `jumps` arcs of `height` each. Zero (or fewer) jumps glide straight.
// Like MoveBy, it stacks with other moves.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    JumpBy(float duration, const Vec2& delta, float height, int jumps);

protected:
    float hop(float t) const;

    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

// Hops to a point and ends exactly on it.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    JumpTo(float duration, const Vec2& position, float height, int jumps);

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ScaleTo(float duration, float sx, float sy);

protected:
    float argX_, argY_;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the scale at the start by a factor (0 shrinks the node away).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
};

// Turns to an angle the short way round (a half turn goes clockwise). Degrees, clockwise positive.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RotateTo(float duration, float degrees);

private:
    float end_;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RotateBy(float duration, float degrees);

private:
    float angle_;
    float start_ = 0;
};

// Fades from the opacity at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    FadeTo(float duration, uint8_t opacity);

protected:
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    explicit DelayTime(float duration);
};

// A turn about the vertical axis, drawn in 2D: the node's orbit angle goes from angleZ to
// angleZ + deltaAngleZ and stays there afterwards. Radius and x angle are kept for clones only;
// a flat picture shows no depth.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    OrbitCamera* clone() const override;
    void update(float t) override;

    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                float deltaAngleX);

private:
    float radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_;
};

// Shows an animation's frames on a Sprite, each for the animation's delay per frame, for its
// loops. With the animation's restore flag, the sprite shows its first picture again when the
// action ends or is stopped. On a target that is not a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

    explicit Animate(Animation* animation);

private:
    Animation* animation_;
    Sprite* sprite_ = nullptr;
    SpriteFrame* original_ = nullptr;
    long shown_ = -1;
};

}  // namespace tw
