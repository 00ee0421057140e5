#pragma once
// The application object: the game derives from it and the platform calls its hooks. Exactly one
// exists at a time; the platform reaches it through Application::getInstance().
#include <string>

namespace tw {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void initGLContextAttrs() {}

    static Application* getInstance();

    // The platform's side of going to the background and coming back: it runs the game's hook
    // and its own steps (the store is flushed on the way out).
    void enterBackground();
    void enterForeground();

    // Flushes the store, shuts the HTTP client down (no callback runs afterwards) and closes
    // audio. The runner calls it at normal exit; safe to call more than once.
    static void shutdownPlatform();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The screen a platform asks the game to start on instead of its own first one (the desktop
    // runner's --open): a screen class, or "CLASS:N" for a screen that takes a number. The
    // launch hook honours it; "" (the default) means the game's own first screen.
    static void setStartScreen(const std::string& screen);
    static const std::string& getStartScreen();
    // Whether the game can start on `screen`; when not, why (naming the screens it can start on).
    virtual bool canStartOn(const std::string& screen, std::string& why) const;
};

}  // namespace tw

// The game's init hook: the platform's entry calls it once the game is loaded. It creates the one
// application object (the argument is the platform's environment handle, null on the desktop).
void appInitHook(void* environment);
