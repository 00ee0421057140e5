/*
 * Builds the arcade menu and routes its buttons. init lays out the game buttons from a table and
 * adds a back and a sound button, whose listeners pass the sender and touch phase to a handler
 * method. The game handlers all go through openGame, which treats press and release as separate
 * steps, while backmenu and Soundonoff act on release alone. The sound choice is kept in the
 * key-value store under the key MiniSoundGame reads, and soundOn_ mirrors it for the button's
 * picture.
 */
#include "arcade/MiniMainmenu.h"

#include <new>

#include "app/Common.h"
#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "arcade/CarLayerPlay.h"
#include "arcade/DTWScene.h"
#include "arcade/MiniSoundGame.h"
#include "arcade/NodGame.h"
#include "arcade/TetrisGameScene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"

using tw::ui::Button;

namespace {

constexpr const char* kFont = "tetris/fonts/nokiafc22.ttf";
constexpr const char* kSoundOn = "tetris/sound.png";
constexpr const char* kSoundOff = "tetris/sound1.png";

}  // namespace

tw::Scene* MiniMainmenu::createScene() { return sceneWith(tw::createNode<MiniMainmenu>(), IfMissing::EmptyScene); }

bool MiniMainmenu::init() {
    if (!tw::Layer::init()) return false;

    // The background is optional: if its sprite cannot be made, the menu is still built without
    // it. Order -1 keeps it behind the layout that holds the buttons.
    if (auto* bg = tw::Sprite::create("tetris/sample.png")) {
        bg->setAnchorPoint({0, 0});
        bg->setPosition(0, 0);
        addChild(bg, -1);
    }

    auto* ui = tw::ui::Layout::create();
    addChild(ui);

    auto* title = tw::ui::Text::create("SELECT GAME", kFont, 100);
    title->setTextColor(tw::Color4B(0, 0, 0, 255));
    title->setPosition(640, 700);
    ui->addChild(title);

    // The handler is a pointer to member, so one loop can wire all the games. The positions set
    // the layout, not the order of the rows: btNoOneDie is listed last but sits third from the
    // top, at y 300.
    struct GameButton {
        const char* name;
        const char* normal;
        const char* pressed;
        tw::Vec2 position;
        void (MiniMainmenu::*handler)(tw::Ref*, TouchType);
    };
    const GameButton games[] = {
        {"btTetris", "tetris/btTetris.png", "tetris/btTetris1.png", {640, 540}, &MiniMainmenu::Tetris},
        {"btCarRace", "tetris/btCarRace.png", "tetris/btCarRace1.png", {640, 420}, &MiniMainmenu::Carrace},
        {"btDontTapWhite", "tetris/btDontTapWhite.png", "tetris/btDontTapWhite1.png", {640, 180},
         &MiniMainmenu::TapWhite},
        {"btNoOneDie", "tetris/btNoOneDie.png", "tetris/btNoOneDie1.png", {640, 300}, &MiniMainmenu::NoDie},
    };
    for (const GameButton& g : games) {
        auto* b = Button::create(g.normal, g.pressed, g.pressed);
        b->setName(g.name);
        b->setPressedActionEnabled(true);
        b->setPosition(g.position);
        // The lambda must capture a copy of the pointer. g refers to an element of the local
        // table, which is gone when init returns, while the listener lives on with its button.
        auto handler = g.handler;
        b->addTouchEventListener([this, handler](tw::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
        ui->addChild(b);
    }

    auto* back = Button::create("tetris/back.png", "tetris/back1.png", "tetris/back1.png");
    back->setName("back");
    LibUserDefautl::getInstance()->autoScaleNode(back);
    back->setPressedActionEnabled(true);
    back->setPosition(100, 120);
    back->addTouchEventListener([this](tw::Ref* sender, TouchType type) { backmenu(sender, type); });
    ui->addChild(back);

    // The default has to match the one in MiniSoundGame, or on a first run the button would show a
    // state that playback does not follow.
    soundOn_ = tw::KeyValueStore::getInstance()->getBoolForKey(kMiniSoundKey, true);
    // Made without pictures, because showSoundPicture picks them from the stored switch, just as
    // it does after each toggle.
    auto* sound = Button::create();
    sound->setName("sound");
    showSoundPicture(sound, soundOn_);
    LibUserDefautl::getInstance()->autoScaleNode(sound);
    sound->setPosition(1140, 120);
    sound->addTouchEventListener([this](tw::Ref* sender, TouchType type) { Soundonoff(sender, type); });
    ui->addChild(sound);
    return true;
}

void MiniMainmenu::showSoundPicture(Button* button, bool on) {
    const char* picture = on ? kSoundOn : kSoundOff;
    button->loadTextures(picture, picture, "");
}

// scene is a factory, not a finished scene, so the game is built only once the touch ends. The
// banner has already been set by then, at the start of the press.
void MiniMainmenu::openGame(TouchType type, bool banner, tw::Scene* (*scene)()) {
    if (type == TouchType::BEGAN) {
        if (banner) {
            GameAdmob::getInstance()->showBanner();
        } else {
            GameAdmob::getInstance()->hideBanner();
        }
    } else if (type == TouchType::ENDED) {
        tw::Director::getInstance()->replaceScene(scene());
    }
}

void MiniMainmenu::Tetris(tw::Ref*, TouchType type) { openGame(type, false, &TetrisGameScene::createScene); }
void MiniMainmenu::Carrace(tw::Ref*, TouchType type) { openGame(type, true, &CarLayerPlay::createScene); }
void MiniMainmenu::NoDie(tw::Ref*, TouchType type) { openGame(type, false, &NodGame::scene); }
void MiniMainmenu::TapWhite(tw::Ref*, TouchType type) { openGame(type, false, &DTWScene::createScene); }

void MiniMainmenu::backmenu(tw::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* fade = tw::TransitionFade::create(0.75f, SelectGameLevel::createScene(true), tw::Color3B{0, 255, 255});
    tw::Director::getInstance()->replaceScene(fade);
}

// The switch is flipped and stored whatever the sender is; only the change of picture needs the
// sender to be a Button, and it is skipped otherwise.
void MiniMainmenu::Soundonoff(tw::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    soundOn_ = !soundOn_;
    auto* store = tw::KeyValueStore::getInstance();
    store->setBoolForKey(kMiniSoundKey, soundOn_);
    store->flush();
    if (auto* button = dynamic_cast<Button*>(sender)) showSoundPicture(button, soundOn_);
}

void MiniMainmenu::MiniShowAdmob() {
    if (Common::getInstance()->GMrandom(0, 100) <= 59) GameAdmob::getInstance()->showFull();
}
