/*
 * Runs the game one frame at a time and decides which scene is live. mainLoop() sets the order
 * within a frame: pending scene, queued input, frame handlers, actions, timers, release pool,
 * drawing. Calls from outside mostly just leave work for it: replaceScene() stores a scene in
 * next_, and queueTouch() and queueKey() fill input_. running_ and next_ each hold a reference to
 * their scene. The frame and design sizes together give the scales that convert points both ways.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/base/Trace.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/time/Scheduler.h"

namespace tw {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their services.
    static Director* d = new Director();
    return d;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), dispatcher_(new EventDispatcher()) {
    input_.reserve(16);
    inputScratch_.reserve(16);
}

// --- scenes ---------------------------------------------------------------------------------

void Director::startScene(Scene* scene) {
    scene->onEnter();
    // A transition gets only onEnter here. The scene it brings in gets its finish hook and trace
    // line from setNextScene(), when the transition gives way.
    if (!dynamic_cast<TransitionScene*>(scene)) {
        scene->onEnterTransitionDidFinish();
        Trace::emit("scene", scene->screenClassName());
    }
}

void Director::runWithScene(Scene* scene) {
    // Only for the first scene: with one already running, the call does nothing.
    if (!scene || running_) return;
    scene->retain();
    running_ = scene;
    startScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (scene == next_) return;
    // The new scene is retained before the earlier pending one is let go. The last call in a frame
    // wins, and a scene dropped this way is never entered.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(running_) != nullptr; }

// Goes through next_, so a running transition is not released while its own code is still on the
// stack.
void Director::finishTransition(Scene* incoming) { replaceScene(incoming); }

void Director::setNextScene() {
    Scene* incoming = next_;
    // Cleared before any hook runs, so a replaceScene() made from a hook is kept for the following
    // frame.
    next_ = nullptr;
    auto* outgoingTransition = dynamic_cast<TransitionScene*>(running_);
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming);
    // True when the running transition hands over to its own target scene, which then gets only
    // the finish hook below and not a second onEnter.
    bool finishing = outgoingTransition && outgoingTransition->getInScene() == incoming;

    Scene* old = running_;
    if (incomingTransition && !finishing) {
        // The transition keeps the old scene alive and runs its exit hooks when it ends.
        incomingTransition->setOutScene(old);
    }
    running_ = incoming;
    if (old) {
        // Replacing A by plain B runs A's three exit hooks, then enters B. Replacing A by a
        // transition runs none of them here. When that transition ends, it gets onExit and cleanup
        // but no onExitTransitionDidStart.
        if (!incomingTransition || finishing) {
            if (!finishing) old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        // Gives up the reference running_ held. The incoming scene needs no retain, since the
        // reference taken for next_ passes to running_.
        old->release();
    }
    if (finishing) {
        incoming->onEnterTransitionDidFinish();
        Trace::emit("scene", incoming->screenClassName());
    } else {
        startScene(incoming);
    }
}

// --- frame loop -----------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    // Zero or less is ignored, as advance() divides by the interval.
    if (seconds > 0) interval_ = seconds;
}

void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }
void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::end() { ended_ = true; }

int Director::addFrameBeginHandler(std::function<void()> handler) {
    int id = nextHandlerId_++;
    frameHandlers_.push_back({id, std::move(handler)});
    return id;
}

void Director::removeFrameBeginHandler(int id) {
    auto it = std::find_if(frameHandlers_.begin(), frameHandlers_.end(), [id](const FrameHandler& h) { return h.id == id; });
    if (it != frameHandlers_.end()) it->fn = nullptr;  // swept below; safe from inside a handler
}

void Director::mainLoop() {
    if (ended_ || !animating_) return;
    ++frames_;
    const float dt = paused_ ? 0.0f : static_cast<float>(interval_);
    delta_ = dt;
    // The swap comes before input, so this frame's touches reach the new scene and not the one
    // leaving.
    if (next_) setNextScene();
    deliverInput();
    for (std::size_t i = 0; i < frameHandlers_.size(); ++i)
        if (frameHandlers_[i].fn) frameHandlers_[i].fn();
    frameHandlers_.erase(std::remove_if(frameHandlers_.begin(), frameHandlers_.end(),
                                        [](const FrameHandler& h) { return !h.fn; }),
                         frameHandlers_.end());
    // A paused frame still counts in frames_, but the clock stands still.
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
        clock_ += interval_;
    }
    // Drained after all updates, so objects put in the pool during this frame's logic live until
    // that logic is done.
    ReleasePool::instance().drain();
    if (renderer_) drawScene(*renderer_);
}

void Director::runFrames(int n) {
    // ended_ is tested before each frame, so an end() called inside one stops the run early.
    for (int i = 0; i < n && !ended_; ++i) mainLoop();
}

void Director::advance(double seconds) {
    // Rounds to the nearest whole frame: 0.5 s at 1/60 gives 30 + 0.5, cut to 30. Without the
    // half, a quotient of 29.999 would lose a frame.
    int n = static_cast<int>(seconds / interval_ + 0.5);
    runFrames(n);
}

void Director::drawScene(Renderer& renderer) {
    // Any Renderer can take this walk, so the same visit serves the screen, a capture and the
    // window's frame signature.
    if (running_) running_->visit(renderer, AffineTransform::identity());
}

// --- view -----------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == glView_) return;
    if (view) view->retain();
    if (glView_) glView_->release();
    glView_ = view;
}

void Director::setFrameSize(float w, float h) {
    // An empty size is ignored and the last good one kept, so the scales that frameToDesign()
    // divides by stay above zero.
    if (w <= 0 || h <= 0) return;
    frameSize_ = {w, h};
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    if (w <= 0 || h <= 0) return;
    designSize_ = {w, h};
    // Exact fit: each axis stretched on its own, no letterbox and no cropping.
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

// Flips y as well as scaling. With a 640 x 400 frame and a 1280 x 800 design both scales are 0.5,
// so pixel (100, 300) becomes (200, 200).
Vec2 Director::frameToDesign(Vec2 p) const { return {p.x / scaleX_, (frameSize_.height - p.y) / scaleY_}; }

Vec2 Director::designToFrame(Vec2 p) const { return {p.x * scaleX_, frameSize_.height - p.y * scaleY_}; }

// --- input ----------------------------------------------------------------------------------

void Director::queueTouch(TouchPhase phase, int id, Vec2 p) {
    // Not-a-number is tested first because clamp's comparisons are all false for it and would let
    // it through.
    auto bounded = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kTouchLimit, kTouchLimit); };
    p = {bounded(p.x), bounded(p.y)};
    input_.push_back(QueuedInput{false, phase, id, p, KeyCode::Unknown, false});
}

void Director::queueKey(KeyCode key, bool pressed) {
    input_.push_back(QueuedInput{true, TouchPhase::Began, 0, {}, key, pressed});
}

void Director::deliverInput() {
    if (input_.empty()) return;
    inputScratch_.swap(input_);  // callbacks may queue more input: it waits for the next frame
    for (const QueuedInput& in : inputScratch_) {
        if (in.isKey) {
            dispatcher_->dispatchKey(in.key, in.pressed);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == in.id; });
        if (in.phase == TouchPhase::Began) {
            if (it != touches_.end()) continue;  // already down: ignore a repeated press
            touches_.push_back(Touch{in.id, in.point, in.point, in.point});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = touches_.end() - 1;
        } else {
            if (it == touches_.end()) continue;  // never pressed (or pressed before a reset)
            it->previousLocation = it->location;
            it->location = in.point;
        }
        // Listeners get a copy: the live entry may be erased on the next line, and a callback may
        // change touches_. The pointer handed over is good only during the dispatch.
        Touch touch = *it;
        if (in.phase == TouchPhase::Ended || in.phase == TouchPhase::Cancelled) touches_.erase(it);
        Touch* list[1] = {&touch};
        dispatcher_->dispatchTouches(in.phase, std::vector<Touch*>(list, list + 1));
    }
    inputScratch_.clear();
}

// --- reset ----------------------------------------------------------------------------------

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        // Cleared before the exit hooks, so code they call finds no running scene.
        running_ = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    input_.clear();
    touches_.clear();
    ReleasePool::instance().drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    dispatcher_->removeAllEventListeners();
    dispatcher_->setEnabled(true);
    // A second drain, for objects that removing the actions, timers and listeners may have put in
    // the pool.
    ReleasePool::instance().drain();
    interval_ = 1.0 / 60.0;
    clock_ = 0;
    delta_ = 0;
    frames_ = 0;
    animating_ = true;
    paused_ = false;
    ended_ = false;
    // The renderer is not owned, so it is just forgotten; the view was retained and is released
    // through its setter.
    renderer_ = nullptr;
    setOpenGLView(nullptr);
}

}  // namespace tw
