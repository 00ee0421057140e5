#include "app/AppDelegate.h"

#include <cstdlib>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RenderSettings.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "app/LibUserDefautl.h"
#include "menu/SelectGameLevel.h"
#include "menu/StartScreens.h"
#include "services/GameAdmob.h"
#include "services/GameFacebook.h"
#include "services/NuAdsPlugin.h"

namespace {
const tw::Size kDesignSize{1280, 800};
std::unique_ptr<AppDelegate> g_app;
}  // namespace

void appInitHook(void*) {
    tw::logf(tw::LogLevel::Debug, "main", "%s", "appInitHook");
    // A second start in the same process replaces the application object; the services live on.
    g_app.reset();
    // The old object is already gone here; without the reset, make_unique would build the new one
    // while the old still lived.
    g_app = std::make_unique<AppDelegate>();
}

AppDelegate::AppDelegate() {
    std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
    tw::KeyValueStore::setNeverLowered(&LibUserDefautl::isProgressKey);
    // Pictures drawn from the manifest show their labels in the player's language.
    tw::RenderSettings::setLanguageSource([] { return LibUserDefautl::getInstance()->getLanguage(); });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() { tw::Application::setGLContextAttrs(tw::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    NuAdsPlugin::getInstance()->init(std::string("com.bexrun.ferrano.tidewit"), std::string("5"));
    GameAdmob::getInstance()->init();
    GameFacebook::getInstance()->init();
    std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
    tw::KeyValueStore::setNeverLowered(&LibUserDefautl::isProgressKey);

    tw::Director* director = tw::Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(tw::GLView::createWithRect("Tidewit", tw::Rect{0, 0, kDesignSize.width, kDesignSize.height}, 1.0f));
    }
    director->getOpenGLView()->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, tw::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60);

    tw::FileUtils* files = tw::FileUtils::getInstance();
    for (const char* path : {"iconads", "gameBG1", "thinking", "thinking2"}) files->addSearchPath(path);

    // The platform may ask for another first screen (a script that plays the splash or the
    // block menu); one that cannot be built leaves the start screen, after a log line.
    tw::Scene* first = nullptr;
    if (!tw::Application::getStartScreen().empty()) first = StartScreens::create(tw::Application::getStartScreen());
    director->runWithScene(first ? first : SelectGameLevel::createScene(true));
    return true;
}

bool AppDelegate::canStartOn(const std::string& screen, std::string& why) const {
    return screen.empty() || StartScreens::check(screen, why);
}

void AppDelegate::applicationDidEnterBackground() {
    tw::Director::getInstance()->stopAnimation();
    tw::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    tw::Director::getInstance()->startAnimation();
    tw::AudioEngine::getInstance()->resumeBackgroundMusic();
}
