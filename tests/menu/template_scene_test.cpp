/*
 * Drives the template scene and the installed-app query through their visible effects: queued
 * touches must end the director, and calls recorded by Native show whether the platform was asked.
 */
#include <gtest/gtest.h>

#include "app/AndroidHelper.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Native.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menu/HelloWorld.h"

using namespace tw;

TEST(TemplateScene, HoldsCloseButtonTitleAndPictureAndCloseEndsTheGame) {
    Director::getInstance()->reset();
    FileUtils::getInstance()->setDefaultResourceRoot(TW_SOURCE_ASSETS);
    Scene* scene = HelloWorld::createScene();
    // ASSERT stops the test here, since front() on the next line needs at least one child.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<HelloWorld*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    Director::getInstance()->runWithScene(scene);
    // The close button sits in the lower right corner.
    Director::getInstance()->queueTouch(TouchPhase::Began, 1, {1250, 30});
    Director::getInstance()->runFrames(1);
    Director::getInstance()->queueTouch(TouchPhase::Ended, 1, {1250, 30});
    Director::getInstance()->runFrames(1);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    // The director is shared, so its ended state must not reach the next test.
    Director::getInstance()->reset();
}

TEST(AndroidHelperCalls, NullNameAnswersTrueWithoutAskingAndANameIsAsked) {
    // The history is static, so entries left by earlier tests would spoil the counts below.
    Native::clearHistory();
    EXPECT_TRUE(isAppInstalledJNI(nullptr));
    EXPECT_TRUE(Native::history().empty());
    EXPECT_FALSE(AndroidHelper::isAppInstalled("com.example.other"));  // nothing is installed here
    // An empty history must stop the test before element 0 is read.
    ASSERT_EQ(Native::history().size(), 1u);
    EXPECT_NE(Native::history()[0].find("isAppInstalled"), std::string::npos) << Native::history()[0];
    EXPECT_NE(Native::history()[0].find("com.example.other"), std::string::npos) << Native::history()[0];
}
