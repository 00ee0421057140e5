#pragma once
// The splash screen: the studio picture fades in over 3 s, then the block menu follows.
// Nothing in the game opens it; it is kept whole for a build that starts with it.
#include "engine/scene/Scene.h"

class SplashScr : public tw::Layer {
public:
    static constexpr const char* kPicture = "splashQvd.jpg";
    static constexpr float kFadeInSeconds = 3.0f;

    // A layer whose set-up failed is not added: the scene is then empty.
    static tw::Scene* createScene();
    static SplashScr* create();
    const char* className() const override { return "SplashScr"; }
    bool init() override;

    void loadFinish();
};
