#pragma once
// Turns real time into whole frames for the desktop window. The director only ever advances by
// exact frame intervals; this decides how many are owed after each pass of the event loop.
#include <functional>

namespace tw {

class Window;

class FrameClock {
public:
    // A pass never runs more than maxFramesPerPass frames: after a stall (a slow frame, a
    // debugger, a dragged window) the game jumps ahead by at most that, never backwards.
    explicit FrameClock(double interval = 1.0 / 60.0, int maxFramesPerPass = 4);
    // Adds `elapsedSeconds` of real time (negative readings count as none) and returns the
    // number of frames to run now.
    int advance(double elapsedSeconds);
    // Forgets owed time (after the loop was stopped, so it does not catch up on the pause).
    void reset() { owed_ = 0; }
    void setInterval(double interval);
    double interval() const { return interval_; }
    // Seconds until the next frame is owed.
    double untilNextFrame() const { return interval_ - owed_; }

private:
    double interval_;
    int maxFrames_;
    double owed_ = 0;
};

// Runs the window until the director ends or a hook asks to stop. Before every frame
// `beforeFrame` may feed input and return false to stop; `afterFrame` sees the finished frame.
// While the director's loop is stopped (in the background) events are still handled.
struct DesktopHooks {
    std::function<bool()> beforeFrame;
    std::function<void()> afterFrame;
};
void runDesktopLoop(Window& window, const DesktopHooks& hooks);

}  // namespace tw
