#pragma once
// The desktop window: an SDL2 window with its renderer, the design space stretched over it
// (exact fit), and the translation of its events into the director's input and the
// application's background/foreground hooks.
//   mouse press / drag / release  -> touch 0 Began / Moved / Ended (design points)
//   Escape, Backspace, AC Back     -> the back key (pressed and released)
//   focus lost, minimised          -> Application::enterBackground (once)
//   focus gained, restored         -> Application::enterForeground (once)
//   window closed                  -> Director::end
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/platform/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace tw {

class Window {
public:
    struct Options {
        std::string title = "Tidewit";
        int width = 1280, height = 800;
        float zoom = 1.0f;
        bool hidden = false;  // tests: no need to show it
    };

    // Whether a display is there to open a window on. False, with the reason, when there is no
    // DISPLAY / WAYLAND_DISPLAY, the display they name does not answer, or SDL would start only
    // its offscreen or dummy driver (asked for by SDL_VIDEODRIVER or fallen back to). With no
    // SDL_VIDEODRIVER it limits SDL to the displays the variables name, for the window too.
    // True for a GL renderer name of a rasteriser that runs on the CPU ("llvmpipe (LLVM 15.0.6,
    // 256 bits)", "softpipe", "Software Rasterizer"...): the window then draws with SDL's
    // software renderer unless SDL_RENDER_DRIVER asks for a driver.
    static bool rasterisesOnTheCpu(const std::string& glRenderer);
    static bool displayAvailable(std::string* why = nullptr);

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and sets the director's frame size to it; false after a log line (also
    // when SDL's video runs on a driver that shows nothing).
    bool open(const Options& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event. With waitMs > 0 and nothing pending, waits up to that long
    // for one (the loop idles this way while the game is in the background).
    void pumpEvents(int waitMs = 0);
    // Translates one event (exposed so tests can feed events without a display).
    void handleEvent(const SDL_Event& event);

    // Draws the running scene into the back buffer and shows it; a frame that would draw what
    // the window already shows is skipped (any window event makes the next one draw).
    void present();
    // Draws the running scene and reads it back (RGBA8, row 0 at the top) without showing it.
    bool capture(std::vector<uint8_t>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& path);

    // Sends a mouse event at a design point through SDL's own event queue, as the mouse would.
    void injectMouse(TouchPhase phase, Vec2 designPoint);
    void injectBackKey(bool pressed);

    bool isInBackground() const { return background_; }
    SdlRenderer* renderer() { return drawer_.get(); }

private:
    void goBackground();
    void goForeground();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    bool pressed_ = false;
    bool background_ = false;
    bool minimised_ = false;
    bool videoStarted_ = false;
    bool showing_ = false;  // the window shows the frame whose signature is shown_
    uint64_t shown_ = 0;
};

}  // namespace tw
