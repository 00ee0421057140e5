/*
 * Fades one picture in and then replaces the scene with the block menu. init builds the sprite and
 * starts the action sequence, whose last step calls loadFinish. A missing picture makes init fail,
 * so the fade and the change of scene never start.
 */
#include "menu/SplashScr.h"

#include "app/SceneOf.h"
#include "block/MainMenu2.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Picture.h"

tw::Scene* SplashScr::createScene() { return sceneWith(create(), IfMissing::EmptyScene); }

SplashScr* SplashScr::create() { return tw::createNode<SplashScr>(); }

bool SplashScr::init() {
    if (!tw::Layer::init()) return false;
    if (!tw::ui::Picture::exists(kPicture)) {
        TW_LOGE("menu", "picture \"%s\" not found", kPicture);
        return false;
    }
    tw::Sprite* splash = tw::Sprite::create(kPicture);
    if (!splash) return false;
    splash->setPosition(640, 400);
    splash->setOpacity(0);
    addChild(splash);
    // The sequence runs its steps in order, so loadFinish is called only once the picture has
    // faded in fully.
    splash->runAction(tw::Sequence::create(tw::FadeIn::create(kFadeInSeconds),
                                           tw::CallFunc::create([this] { loadFinish(); })));
    return true;
}

void SplashScr::loadFinish() {
    tw::Scene* menu = MainMenu2::createScene();
    if (!menu) return;  // the menu logged why; the splash stays rather than a blank screen
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(0.75f, menu, tw::Color3B{0, 255, 255}));
}
