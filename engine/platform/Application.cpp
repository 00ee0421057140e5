/*
 * Links the platform's lifecycle calls to the game's hooks, using file-wide state that lasts as
 * long as the process. Going to the background and coming back each run the game's hook first,
 * then the audio steps. A flag set on the way out tells the way back whose pause it was.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Audio.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"

namespace tw {

namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
// Whether the platform paused the music on the way to the background (so it resumes only that).
bool g_pausedMusic = false;
std::string g_startScreen;
}  // namespace

Application::Application() { g_app = this; }

Application::~Application() {
    // An older object destroyed late must not unregister a newer one.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::enterBackground() {
    applicationDidEnterBackground();
    // isStarted() goes first because getInstance() would create the engine. Music the hook already
    // paused is not playing, so the flag stays unset.
    if (AudioEngine::isStarted() && AudioEngine::getInstance()->isBackgroundMusicPlaying()) {
        AudioEngine::getInstance()->pauseBackgroundMusic();
        g_pausedMusic = true;
    }
    // Comes after the hook so that values it sets are flushed too.
    KeyValueStore::getInstance()->flush();
}

void Application::enterForeground() {
    applicationWillEnterForeground();
    // If the hook has already resumed or stopped the music, nothing happens here.
    if (g_pausedMusic && AudioEngine::isStarted() && AudioEngine::getInstance()->isBackgroundMusicPaused())
        AudioEngine::getInstance()->resumeBackgroundMusic();
    g_pausedMusic = false;
}

void Application::shutdownPlatform() {
    KeyValueStore::close();
    HttpClient::getInstance()->shutdown();
    AudioEngine::end();
    g_pausedMusic = false;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

void Application::setStartScreen(const std::string& screen) { g_startScreen = screen; }
const std::string& Application::getStartScreen() { return g_startScreen; }

bool Application::canStartOn(const std::string& screen, std::string& why) const {
    // Filled in even when "" is accepted, so only the result tells.
    why = "this game starts on its own first screen only";
    return screen.empty();
}

}  // namespace tw
