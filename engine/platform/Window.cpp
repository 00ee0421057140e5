#include "engine/platform/Window.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameSignature.h"
#include "engine/platform/RenderSettings.h"
#include "engine/scene/Director.h"

namespace tw {

namespace {

// The GL renderer's name for its rasteriser, "" for a renderer of another kind: its context is
// the current one right after the renderer is made.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters lets "opengl", "opengles" and "opengles2" through alike.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so this code needs no GL header or library of its own; the lookup can
    // give null, which ends as "".
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's drivers that start with no display at all: a window there is never seen.
bool showsNothing(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Video started again right after it stopped: the display just left may refuse the new connection
// for a moment (seen on a busy virtual display), so it is tried a few times over 200 ms.
bool startVideoAgain() {
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        if (attempt == 10) return false;
        SDL_Delay(20);
    }
}

// The index fits SDL_CreateRenderer's second argument. There -1 means "take the first that suits",
// so a caller must test for it before passing the result on.
int softwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

}  // namespace

bool Window::rasterisesOnTheCpu(const std::string& glRenderer) {
    std::string name;
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char c : glRenderer) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "openswr"})
        if (name.find(cpu) != std::string::npos) return true;
    // Three letters could turn up inside an unrelated name, so "swr" counts only as the whole name
    // or as its first word: "SWR (LLVM)" becomes "swr (llvm)" and matches at position 0.
    return name.rfind("swr ", 0) == 0 || name == "swr";
}

bool Window::displayAvailable(std::string* why) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    if (driverAsked && showsNothing(asked)) {
        if (why) *why = std::string("SDL_VIDEODRIVER is ") + asked;
        return false;
    }
    if (!driverAsked && !hasX11 && !hasWayland) {
        if (why) *why = "no DISPLAY or WAYLAND_DISPLAY is set";
        return false;
    }
    // Only the displays the variables name are tried: left to itself, SDL falls through a display
    // that does not answer to its offscreen driver, where the game would run unseen and unending.
    // The window opens with the same list.
    if (!driverAsked) {
        std::string drivers = hasWayland ? "wayland" : "";
        if (hasX11) drivers += drivers.empty() ? "x11" : ",x11";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) {
            std::string named = hasX11 ? std::string("DISPLAY=") + x11 : "";
            if (hasWayland) named += (named.empty() ? "WAYLAND_DISPLAY=" : " or WAYLAND_DISPLAY=") + std::string(wayland);
            *why = (named.empty() ? std::string("SDL video cannot start") : "cannot reach the display " + named) + ": " +
                   SDL_GetError();
        }
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = showsNothing(driver);
    if (unseen && why) *why = std::string("SDL's only video driver here is ") + driver + ", which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !unseen;
}

Window::~Window() { close(); }

bool Window::open(const Options& o) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        TW_LOGE("window", "cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        TW_LOGE("window", "no display: SDL's video driver \"%s\" shows no window", SDL_GetCurrentVideoDriver());
        close();
        return false;
    }
    const float zoom = o.zoom > 0 ? o.zoom : 1.0f;
    const int w = std::max(1, static_cast<int>(std::lround(o.width * zoom)));
    const int h = std::max(1, static_cast<int>(std::lround(o.height * zoom)));
    // Hidden until its renderer is chosen: the first window may be a probe that is closed again.
    auto createWindow = [&] {
        return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    };
    window_ = createWindow();
    if (!window_) {
        TW_LOGE("window", "cannot open the window \"%s\": %s", o.title.c_str(), SDL_GetError());
        close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // SDL's software renderer draws into the window's surface, which SDL would otherwise show
    // through a 3D renderer: with no GPU that one runs on the CPU too and costs more than the
    // drawing. The desktop's own framebuffer shows it for next to nothing.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    // With no driver asked for, SDL takes a GL renderer where one exists; when its rasteriser
    // runs on the CPU (no GPU: a virtual machine, a remote desktop) it costs several times what
    // SDL's software renderer does, so that one draws instead.
    if (sdlRenderer_ && !(driver && *driver)) {
        const std::string gl = glRendererName(sdlRenderer_);
        const int software = softwareDriverIndex();
        if (software >= 0 && rasterisesOnTheCpu(gl)) {
            // The GL driver and its rasteriser's threads (about 70 MB and a thread a core) live as
            // long as the display connection that loaded them: video starts again without GL.
            SDL_DestroyRenderer(sdlRenderer_);
            sdlRenderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (startVideoAgain()) window_ = createWindow();
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            if (window_) sdlRenderer_ = SDL_CreateRenderer(window_, software, 0);
            if (sdlRenderer_)
                TW_LOGI("window", "drawing with the software renderer: GL's \"%s\" runs on the CPU (SDL_RENDER_DRIVER chooses another)",
                        gl.c_str());
            else if (window_)
                sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
        }
    }
    if (!sdlRenderer_) {
        TW_LOGE("window", "cannot draw into the window: %s", SDL_GetError());
        close();
        return false;
    }
    if (!o.hidden) SDL_ShowWindow(window_);
    drawer_ = std::make_unique<SdlRenderer>(sdlRenderer_, nullptr, window_);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Director::getInstance()->setFrameSize(static_cast<float>(ww), static_cast<float>(wh));
    // Mouse and fingers are one pointer here: SDL turns fingers into mouse events already.
    SDL_EventState(SDL_FINGERDOWN, SDL_IGNORE);
    SDL_EventState(SDL_FINGERUP, SDL_IGNORE);
    SDL_EventState(SDL_FINGERMOTION, SDL_IGNORE);
    return true;
}

// Each step checks for its own part, so this works after a partly failed open() and when called
// twice. The drawer goes first because it was built on the renderer and the window.
void Window::close() {
    drawer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    pressed_ = false;
}

void Window::goBackground() {
    // Minimising can bring both a focus loss and a minimise event; the flag makes the application
    // hear of it once.
    if (background_) return;
    background_ = true;
    if (pressed_) {
        // The release will never come to us: end the touch so no widget stays held.
        pressed_ = false;
        Director* d = Director::getInstance();
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // Queued before the application hook runs, but delivered with the director's next frame
        // like other input.
        d->queueTouch(TouchPhase::Cancelled, 0, d->frameToDesign({static_cast<float>(x), static_cast<float>(y)}));
    }
    if (Application* app = Application::getInstance()) app->enterBackground();
}

void Window::goForeground() {
    if (!background_) return;
    background_ = false;
    if (Application* app = Application::getInstance()) app->enterForeground();
}

void Window::handleEvent(const SDL_Event& e) {
    Director* d = Director::getInstance();
    auto design = [d](int x, int y) { return d->frameToDesign({static_cast<float>(x), static_cast<float>(y)}); };
    switch (e.type) {
        case SDL_QUIT:
            d->end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // pressed_ holds the state of the single pointer: a second press while held is
            // dropped, and moves and releases count only after a press that was seen.
            if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                d->queueTouch(TouchPhase::Began, 0, design(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is dropped, so the game gets no hover.
            if (pressed_) d->queueTouch(TouchPhase::Moved, 0, design(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                d->queueTouch(TouchPhase::Ended, 0, design(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            // Auto-repeat is filtered out, so holding the key down queues one press and, later,
            // one release.
            if ((k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) && !e.key.repeat)
                d->queueKey(KeyCode::Back, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            showing_ = false;  // shown, covered, resized...: the next frame is drawn whole
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    d->setFrameSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    goBackground();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    goBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Focus alone does not wake a minimised window. After a minimise, a focus gain
                    // is ignored until the restore event clears minimised_ and brings the
                    // application back.
                    if (!minimised_) goForeground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimised_ = false;
                    goForeground();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    d->end();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Window::pumpEvents(int waitMs) {
    SDL_Event e;
    // SDL_WaitEventTimeout takes the event off the queue, so it must be handled here or it would
    // be lost; the loop then drains the rest.
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) handleEvent(e);
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Window::present() {
    if (!drawer_) return;
    // A frame that draws what the window already shows is neither drawn nor shown: a screen at
    // rest costs a walk of its tree. (Every picture of the shown frame stays in the drawer's
    // cache, so no other picture can take its address in the meantime.)
    FrameSignature signature;
    // The language is part of the signature, so switching it forces a redraw even if the scene's
    // tree stays the same.
    signature.add(RenderSettings::language());
    Director::getInstance()->drawScene(signature);
    // The stored value means something only while showing_ is set; without that test, a window
    // event would leave a matching signature and the damaged window would not be redrawn.
    if (showing_ && signature.value() == shown_) return;
    showing_ = true;
    shown_ = signature.value();
    drawer_->beginFrame();
    Director::getInstance()->drawScene(*drawer_);
    drawer_->endFrame();
    SDL_RenderPresent(sdlRenderer_);
}

bool Window::capture(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!drawer_) return false;
    showing_ = false;  // drawn but not shown
    drawer_->beginFrame();
    Director::getInstance()->drawScene(*drawer_);
    width = drawer_->outputWidth();
    height = drawer_->outputHeight();
    // The cast comes first so the product is computed in size_t, not int. At 1280 x 800 this is
    // 4,096,000 bytes, in rows of width * 4 with no padding, as the read below expects.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        TW_LOGE("window", "cannot read the window's pixels: %s", SDL_GetError());
        return false;
    }
    // Alpha is every fourth byte, at 3, 7, 11 and so on; it is set to 255 so the picture comes out
    // opaque whatever the back buffer held.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool Window::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!capture(px, w, h)) return false;
    return Image::saveToPNG(path, w, h, px, true);
}

// Mouse events carry whole pixels, so a point can shift slightly on the round trip. With a 640 x
// 400 frame over a 1280 x 800 design, (101, 200) becomes pixel (51, 300) and comes back as (102,
// 200).
void Window::injectMouse(TouchPhase phase, Vec2 designPoint) {
    if (!window_) return;
    Vec2 f = Director::getInstance()->designToFrame(designPoint);
    SDL_Event e{};
    const int x = static_cast<int>(std::lround(f.x)), y = static_cast<int>(std::lround(f.y));
    if (phase == TouchPhase::Moved) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        // Any phase other than Moved and Began is sent as a button release, so a Cancelled passed
        // in here arrives as Ended.
        e.type = phase == TouchPhase::Began ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == TouchPhase::Began ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void Window::injectBackKey(bool pressed) {
    if (!window_) return;
    // Zeroing the event leaves its repeat count at 0, which handleEvent() requires before it
    // accepts a back key.
    SDL_Event e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
}

}  // namespace tw
