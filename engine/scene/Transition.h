#pragma once
// Scene changes that take time. While one runs, input is blocked; when it ends the director makes
// the incoming scene the running one and the outgoing scene runs its exit hooks and is released.
#include "engine/scene/Scene.h"

namespace tw {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    const char* className() const override { return "TransitionScene"; }
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    // Progress from 0 to 1.
    float progress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

    // Director: the scene being left (retained here until the transition ends).
    void setOutScene(Scene* out);

protected:
    bool initWithDuration(float t, Scene* in);

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

// Fades the old scene out to a colour, then the new scene in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    const char* className() const override { return "TransitionFade"; }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const Color3B& fadeColor() const { return color_; }
    // The colour veil's opacity at the current progress (0 at both ends, 255 at the middle).
    uint8_t veilOpacity() const;

private:
    Color3B color_;
};

// The new scene slides in from the top over the old one.
class TransitionMoveInT : public TransitionScene {
public:
    static TransitionMoveInT* create(float duration, Scene* scene);
    const char* className() const override { return "TransitionMoveInT"; }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void update(float dt) override;
};

}  // namespace tw
