#pragma once
// Owns the running scene, the frame loop and the services every node shares (scheduler, action
// manager, event dispatcher). Time is virtual: each frame advances it by exactly one frame
// interval, and only the desktop back end decides when a frame happens.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Touch.h"

namespace tw {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { ExactFit };

class Director {
public:
    static Director* getInstance();

    // --- scenes -----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame (or when its transition ends);
    // the old one then runs its exit hooks and is released with its tree.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    // True while a transition scene is running (touches are blocked meanwhile).
    bool isInTransition() const;
    // True between replaceScene and the frame that makes the new scene the running one.
    bool hasPendingScene() const { return next_ != nullptr; }

    // --- frame loop -------------------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Pause stops actions and timers but keeps drawing and input; a resumed frame's time step
    // never includes the paused time.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Runs one frame of one frame interval (does nothing while the loop is stopped).
    void mainLoop();
    // Runs n frames.
    void runFrames(int n);
    // Runs frames until `seconds` of game time have passed.
    void advance(double seconds);
    uint64_t getTotalFrames() const { return frames_; }
    // Game time since start, in seconds (virtual).
    double getClockTime() const { return clock_; }
    float getDeltaTime() const { return delta_; }
    void end();
    bool hasEnded() const { return ended_; }

    // --- view -------------------------------------------------------------------------------
    // The window's description (retained); null until the platform or the game sets one.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return glView_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Frame pixels (origin top left, y down) to design points (origin bottom left, y up).
    Vec2 frameToDesign(Vec2 framePoint) const;
    Vec2 designToFrame(Vec2 designPoint) const;

    // --- input (queued, delivered at the start of the next frame) -----------------------------
    // Points are design points; the window back end converts with frameToDesign first. Each
    // coordinate is brought within +-kTouchLimit (not a number becomes 0): game code turns touch
    // points into cells and indices, and a point from far outside any screen (a script's, a
    // broken conversion's) must not overflow that arithmetic.
    static constexpr float kTouchLimit = 100000.0f;
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    void queueKey(KeyCode key, bool pressed);

    // --- services ---------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }
    // Work that runs at the start of every frame, right after input (HTTP replies, kit events).
    int addFrameBeginHandler(std::function<void()> handler);
    void removeFrameBeginHandler(int id);
    // The back end that draws each frame; null draws nothing (headless).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Draws the running scene into `renderer` now (screenshots).
    void drawScene(Renderer& renderer);

    // Tears everything down and starts afresh: no scene, fresh services, time zero. For tests
    // and for the runner at exit.
    void reset();

    // Called by transitions when they finish.
    void finishTransition(Scene* incoming);

private:
    Director();
    void setNextScene();
    void deliverInput();
    void startScene(Scene* scene);

    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };
    struct FrameHandler {
        int id;
        std::function<void()> fn;
    };

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool sendCleanupToScene_ = false;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* dispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    GLView* glView_ = nullptr;
    double interval_ = 1.0 / 60.0;
    double clock_ = 0;
    float delta_ = 0;
    uint64_t frames_ = 0;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    Size frameSize_{1280, 800};
    Size designSize_{1280, 800};
    float scaleX_ = 1, scaleY_ = 1;
    std::vector<QueuedInput> input_;
    std::vector<QueuedInput> inputScratch_;
    std::vector<Touch> touches_;  // live touches by slot
    std::vector<FrameHandler> frameHandlers_;
    int nextHandlerId_ = 1;
};

}  // namespace tw
