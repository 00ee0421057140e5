#pragma once
// Actions done in one step: callbacks, visibility, placement, flips and removal.
#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Math.h"

namespace tw {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    void update(float t) override;
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

private:
    std::function<void()> fn_;
};

// Calls back with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    void update(float t) override;
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

private:
    std::function<void(Node*)> fn_;
};

// Calls back with the target and a pointer given at creation (not owned).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    CallFuncND* clone() const override;
    void update(float t) override;
    CallFuncND(std::function<void(Node*, void*)> fn, void* data) : fn_(std::move(fn)), data_(data) {}

private:
    std::function<void(Node*, void*)> fn_;
    void* data_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;
    explicit Place(const Vec2& position) : position_(position) {}

private:
    Vec2 position_;
};

// Takes the target out of its parent; with cleanup its actions (this one included) stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

private:
    bool cleanup_;
};

// Mirrors a sprite; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override;
    void update(float t) override;
    explicit FlipX(bool flipped) : flipped_(flipped) {}

private:
    bool flipped_;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override;
    void update(float t) override;
    explicit FlipY(bool flipped) : flipped_(flipped) {}

private:
    bool flipped_;
};

}  // namespace tw
