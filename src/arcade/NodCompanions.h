#pragma once
// The pieces of the two-lane runner: a runner that jumps, a wall that slides across its lane,
// a cyclic pool of walls and the result panel.
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace tw {
class Label;
}

class NodHuman : public tw::Sprite {
public:
    static constexpr float kJumpHeight = 200;
    static constexpr float kJumpSeconds = 0.5f;

    static NodHuman* create();
    const char* className() const override { return "NodHuman"; }

    // One jump on the spot; the runner can jump again once it has landed.
    void m_Jump();
    void setCheck() { jumping = false; }

    bool jumping = false;
};

class NodTargets : public tw::Sprite {
public:
    static constexpr int kKinds = 7;
    // Walls wait here, off the right edge, until their lane needs them.
    static tw::Vec2 parkingPlace(const tw::Size& win) { return {win.width + 60, 0}; }

    // A wall of kind 0..6 ("nod/Wall1.png" ... "nod/Wall7.png"); null for any other kind.
    static NodTargets* create(int kind);
    const char* className() const override { return "NodTargets"; }

    void setAnchorPointTarget(int kind);
    // Puts the wall at the right edge of lane 0 (upper) or 1 (lower).
    void setPos(int kind, int lane);
    // Slides the wall to x -60 over `duration` seconds, then marks its run finished.
    void moveTarget(float duration);
    void setIsOver() { isOver = true; }

    tw::Size win;
    bool isOver = false;
};

class NodPool : public tw::Ref {
public:
    static NodPool* create(int capacity);
    ~NodPool() override;

    void addElements(NodTargets* element);
    // The next element in turn, back to the first after the last; null while empty.
    NodTargets* getElements();

    const std::vector<tw::RefPtr<NodTargets>>& elements() const { return elements_; }
    int capacity() const { return capacity_; }
    int nextIndex() const { return next_; }

private:
    std::vector<tw::RefPtr<NodTargets>> elements_;
    int capacity_ = 0;
    int next_ = 0;
};

class NodEndGameMenu : public tw::Layer {
public:
    // Null when a picture of the panel is missing.
    static NodEndGameMenu* create();
    bool init() override;
    const char* className() const override { return "NodEndGameMenu"; }

    void backMenu(tw::Ref* sender);

    tw::Label* getScoreLabel() const { return scoreLabel; }
    tw::MenuItemImage* getReplayItem() const { return replayItem; }

private:
    tw::Label* scoreLabel = nullptr;
    tw::MenuItemImage* replayItem = nullptr;
};
