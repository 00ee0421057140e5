#pragma once
// The one application object: the platform calls its hooks at launch and when the game goes to
// the background or comes back.
#include "engine/platform/Application.h"

class AppDelegate : public tw::Application {
public:
    AppDelegate();
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    bool canStartOn(const std::string& screen, std::string& why) const override;
};
