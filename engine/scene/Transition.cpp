/*
 * Runs a timed change between two scenes, holding a reference to each. onEnter() turns input off,
 * enters the incoming scene and starts the updates; update() adds up time and, once it is over,
 * hands the incoming scene to the director; onExit() turns input on again and shuts down the
 * outgoing scene. The subclasses turn progress() into a picture, either a veil or a slide.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace tw {

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float t, Scene* in) {
    if (!in || !Scene::init()) return false;
    duration_ = std::max(0.0f, t);
    in_ = in;
    in_->retain();
    return true;
}

void TransitionScene::setOutScene(Scene* out) {
    if (out == out_) return;
    if (out) out->retain();
    if (out_) out_->release();
    out_ = out;
}

// A zero duration counts as already finished, which also avoids dividing by it.
float TransitionScene::progress() const { return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    // Keeps finishTransition() from being called again if another update arrives.
    if (finished_) return;
    elapsed_ += dt;
    // The small margin lets frame times that add up to just under the duration through rounding
    // still end it.
    if (elapsed_ + 1e-6f >= duration_) {
        finished_ = true;
        Director::getInstance()->finishTransition(in_);
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_->release();
        // The reference is given up here, so the pointer is cleared to keep the destructor from
        // releasing it again.
        out_ = nullptr;
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The incoming scene lives on as the running scene: do not clean it up.
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, scene)) {
        t->color_ = color;
        return static_cast<TransitionFade*>(t->autorelease());
    }
    delete t;
    return nullptr;
}

uint8_t TransitionFade::veilOpacity() const {
    float p = progress();
    // Rises to 1 at the middle and falls back: progress 0.25 and 0.75 both give 0.5, which rounds
    // to an opacity of 128.
    float a = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // The scenes swap at the middle, where the veil is opaque and hides the jump.
    Scene* shown = progress() < 0.5f ? out_ : in_;
    if (shown) shown->visit(renderer, parentToWorld);
    renderer.drawSolidRect(Rect{{0, 0}, getContentSize()}, parentToWorld, Color4B{color_, veilOpacity()});
}

TransitionMoveInT* TransitionMoveInT::create(float duration, Scene* scene) {
    auto* t = new TransitionMoveInT();
    if (t->initWithDuration(duration, scene)) {
        // Starts a full height up, before the first update. With a height of 600 the scene is at
        // 600 now, at 300 halfway and at 0 at the end.
        scene->setPosition(0, t->getContentSize().height);
        return static_cast<TransitionMoveInT*>(t->autorelease());
    }
    delete t;
    return nullptr;
}

void TransitionMoveInT::update(float dt) {
    TransitionScene::update(dt);
    in_->setPosition(0, getContentSize().height * (1 - progress()));
}

void TransitionMoveInT::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (out_) out_->visit(renderer, parentToWorld);
    in_->visit(renderer, parentToWorld);
}

}  // namespace tw
