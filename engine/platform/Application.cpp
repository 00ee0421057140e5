#include "engine/platform/Application.h"

namespace tw {

namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::enterBackground() { applicationDidEnterBackground(); }

void Application::enterForeground() { applicationWillEnterForeground(); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

}  // namespace tw
