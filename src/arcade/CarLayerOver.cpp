/*
 * Builds the car game's result screen: a background, a panel with the best score, the final score
 * and a menu to replay or leave. The final score travels through a file-level variable, because
 * the layer's set-up takes no arguments. If the background or a menu button cannot be made, set-up
 * logs the picture and fails, and no scene results.
 */
#include "arcade/CarLayerOver.h"

#include <new>

#include "app/SceneOf.h"
#include "arcade/CarLayerPlay.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/ResultPanel.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

// Has external linkage, so a second global of this name elsewhere in the program would clash at
// link time.
int score = 0;

namespace {
constexpr const char* kFont = "Car/fonts/nokiafc22.ttf";
}

tw::Scene* CarLayerOver::createScene(unsigned finalScore) {
    // Must come before the layer is created, since init() reads the score while building its
    // label.
    score = static_cast<int>(finalScore);
    return sceneWith(tw::createNode<CarLayerOver>());
}

bool CarLayerOver::init() {
    if (!tw::Layer::init()) return false;
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    tw::Sprite* bg = tw::Sprite::create("Car/sample.png");
    if (!bg) {
        TW_LOGE("car", "car result: cannot build, picture \"Car/sample.png\" is missing");
        return false;
    }
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 0);
    // The best score is only read here, so a new record has to be in the store before this screen
    // is created.
    arcade::addResultPanel(this, "Car/over_panel.png", "Car/over_title.png", kFont,
                           tw::formatString("Best: %d", tw::KeyValueStore::getInstance()->getIntegerForKey(kBestCarKey, 0)));
    if (!createMenu()) return false;

    // The position is in design units: x 640 is the middle of the 1280 width, and y 700 lies near
    // the top of the 800 height.
    tw::Label* label = tw::Label::createWithTTF(tw::formatString("SCORE: %i", score), kFont, 100);
    label->setName("score");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(640, 700);
    label->setTextColor(tw::Color4B(0, 0, 0, 255));
    addChild(label);
    return true;
}

bool CarLayerOver::createMenu() {
    auto* replay = tw::MenuItemImage::create("Car/Replay.png", "Car/Replay1.png", [this](tw::Ref* s) { rePlay(s); });
    auto* menu = tw::MenuItemImage::create("Car/Menu.png", "Car/Menu1.png", [this](tw::Ref* s) { goToMainMenu(s); });
    // If both buttons are missing, the log names only the replay picture.
    if (!replay || !menu) {
        TW_LOGE("car", "car result: cannot build, picture \"%s\" is missing",
                replay ? "Car/Menu.png" : "Car/Replay.png");
        return false;
    }
    replay->setName("replay");
    menu->setName("menu");
    tw::Menu* items = tw::Menu::create(replay, menu);
    // The gap follows the window height: 800 / 12 is about 67 units.
    items->alignItemsVerticallyWithPadding(tw::Director::getInstance()->getWinSize().height / 12);
    addChild(items, 1);
    return true;
}

void CarLayerOver::rePlay(tw::Ref*) { tw::Director::getInstance()->replaceScene(CarLayerPlay::createScene()); }

void CarLayerOver::goToMainMenu(tw::Ref*) { tw::Director::getInstance()->replaceScene(MiniMainmenu::createScene()); }
