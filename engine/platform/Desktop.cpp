/*
 * Drives the game from real time. Each pass of the loop handles window events, measures the time
 * since the last pass, lets the clock turn it into whole frames, runs the director once per frame
 * and presents once at the end, however many frames ran. Time short of a frame stays owed for the
 * next pass.
 */
#include "engine/platform/Desktop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Window.h"
#include "engine/scene/Director.h"

namespace tw {

FrameClock::FrameClock(double interval, int maxFramesPerPass)
    : interval_(interval > 0 ? interval : 1.0 / 60.0), maxFrames_(std::max(1, maxFramesPerPass)) {}

void FrameClock::setInterval(double interval) {
    if (interval > 0) interval_ = interval;
}

int FrameClock::advance(double elapsed) {
    if (elapsed > 0) owed_ += elapsed;
    // A hair of slack so that readings summing to whole frames are not lost to rounding.
    int frames = static_cast<int>(owed_ / interval_ + 1e-6);
    if (frames > maxFrames_) {
        // Drop the backlog rather than carry it into the next passes.
        owed_ = 0;
        return maxFrames_;
    }
    // With a 1/60 s interval, 0.025 s gives one frame and leaves about 0.0083 s owed. The slack
    // can grant a frame slightly early, so the remainder is held at zero.
    owed_ = std::max(0.0, owed_ - frames * interval_);
    return frames;
}

void runDesktopLoop(Window& window, const DesktopHooks& hooks) {
    Director* d = Director::getInstance();
    FrameClock clock(d->getAnimationInterval());
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool stopped = false;
    while (!stopped && !d->hasEnded() && window.isOpen()) {
        window.pumpEvents(d->isAnimating() ? 0 : 50);
        if (d->hasEnded()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = now >= last ? static_cast<double>(now - last) / ticks : 0.0;
        last = now;
        if (!d->isAnimating()) {
            // `last` has already moved on, so stopped time is never counted; this drops the
            // fraction owed from before.
            clock.reset();
            continue;
        }
        clock.setInterval(d->getAnimationInterval());
        int frames = clock.advance(elapsed);
        for (int i = 0; i < frames && !d->hasEnded(); ++i) {
            if (hooks.beforeFrame && !hooks.beforeFrame()) {
                stopped = true;
                break;
            }
            // Input the hook pushed through SDL's queue belongs to this frame.
            window.pumpEvents();
            d->mainLoop();
            if (hooks.afterFrame) hooks.afterFrame();
        }
        if (frames > 0 && !stopped && !d->hasEnded()) window.present();
        double wait = clock.untilNextFrame();
        // Sleeps at most 10 ms so events are still handled, and rounds down: 5.7 ms left becomes
        // 5.
        if (frames == 0 && wait > 0.002) SDL_Delay(static_cast<Uint32>(std::min(wait, 0.010) * 1000));
    }
}

}  // namespace tw
