#include "block/GMScene.h"

#include <algorithm>

#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "block/GMCommon.h"
#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Picture.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"
#include "services/GameFacebook.h"
#include "services/NuAdsPlugin.h"

namespace {
constexpr const char* kTag = "block";
constexpr int kChapter = 2;
constexpr float kEffectFade = 0.5f;
constexpr const char* kClick = "sounds/_click.wav";
constexpr const char* kGameOver = "sounds/_gameover.wav";
const tw::Color3B kFadeColor{0, 255, 255};

template <class T = tw::ui::Widget>
T* require(tw::Node* root, const char* name) {
    return tw::ui::Helper::findWidget<T>(root, GMScene::kLayoutFile, name, kTag);
}

// A picture the screen cannot do without: a missing one fails the set-up.
tw::ui::ImageView* requiredImage(const char* picture) {
    if (!tw::ui::Picture::exists(picture)) {
        TW_LOGE(kTag, "picture \"%s\" not found", picture);
        return nullptr;
    }
    return tw::ui::ImageView::create(picture);
}
}  // namespace

bool GMScene::init() {
    if (!tw::Layer::init()) return false;
    // Each puzzle brings its own pictures; the last one's should not stay in memory.
    tw::TextureCache::getInstance()->removeAllTextures();
    leaving = false;
    timeGame = 0;
    gameEnded = false;

    tw::ui::Widget* root = tw::ui::LayoutReader::createFromFile(kLayoutFile);
    if (!root) return false;  // the reader logged the file and what is wrong
    addChild(root, 10);
    uiRoot = root;

    btGo = require(root, "BT_Go");
    btShare = require(root, "BT_Share");
    btReset = require(root, "BT_Reset");
    btBack = require(root, "BT_Back");
    btNext = require(root, "BT_Next");
    tw::ui::Widget* dapAn = require(root, "BT_DapAn");
    btSound = require<tw::ui::CheckBox>(root, "BT_Sound");
    btHelp = require<tw::ui::CheckBox>(root, "BT_Help");
    imgEffect = require(root, "IMG_Effect");
    imgGameOver = require(root, "IMG_GameOver");
    imgGameWin = require(root, "IMG_GameWin");
    tw::ui::Widget* answer = require(root, "LbDapAn");
    if (!btGo || !btShare || !btReset || !btBack || !btNext || !dapAn || !btSound || !btHelp || !imgEffect ||
        !imgGameOver || !imgGameWin || !answer)
        return false;

    btGo->setVisible(false);
    btShare->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchBtnShareEvent(s, t); });
    btReset->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchBtnReplayEvent(s, t); });
    btBack->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchBtnBackEvent(s, t); });
    btNext->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchBtnNext(s, t); });
    btNext->setVisible(false);
    dapAn->setVisible(false);
    btSound->addEventListener([this](tw::Ref* s, CheckType t) { selectedSoundEvent(s, t); });
    // The shared layout draws a selected box as muted (the IQ screen's meaning); here selected
    // means sound on, so the two looks trade places.
    {
        const std::string onLook = btSound->getShownBackground().name();
        const std::string offLook = btSound->getShownCross().name();
        if (!onLook.empty() && !offLook.empty()) btSound->loadTextures(offLook, "", onLook, "", "");
    }

    // Here a selected box means the block sound is on (the IQ screen's box means muted).
    const bool soundOn = GMCommon::getInstance()->getIsSound();
    Sound::getInstance()->setSoundOff(!soundOn);
    btSound->setSelected(soundOn);

    btHelp->addEventListener([this](tw::Ref* s, CheckType t) { selectedHelpEvent(s, t); });
    btHelp->setSelected(true);

    frameHelp = requiredImage("UI/FrameHelp.png");
    if (!frameHelp) return false;
    frameHelp->setAnchorPoint({0, 0});
    frameHelp->setPosition(30, 100);
    frameHelp->setVisible(true);
    addChild(frameHelp, 99);

    helpHolder = tw::ui::ImageView::create();
    if (!helpHolder) return false;
    helpHolder->setVisible(true);
    helpHolder->setPosition(600, 400);
    addChild(helpHolder, 100);

    imgGameOver->setVisible(true);
    imgGameWin->setVisible(true);
    answer->setVisible(false);

    // Raised by 40, but never past the top edge.
    const float backTop = tw::Director::getInstance()->getVisibleSize().height - btBack->getContentSize().height / 2;
    btBack->setPositionY(std::min(btBack->getPositionY() + kBackRaise, backTop));

    tw::ui::ImageView* timeBg = requiredImage("UI/bg_time.png");
    if (!timeBg) return false;
    // No taller than the buttons beside it, so the clock covers no more of the board than the
    // bar does.
    const float plateHeight = timeBg->getContentSize().height;
    const float barHeight = btBack->getContentSize().height;
    const float clockScale = plateHeight > barHeight && plateHeight > 0 ? barHeight / plateHeight : 1.0f;
    timeBg->setScale(clockScale);
    // Beside Back rather than over it, so the button stays in sight.
    const float besideBack = btBack->getBoundingBox().maxX() + 10 + timeBg->getContentSize().width * clockScale / 2;
    // ...and wholly on screen, so the number can be read.
    const float top = tw::Director::getInstance()->getVisibleSize().height - plateHeight * clockScale / 2;
    timeBg->setPosition(std::max(80.0f, besideBack), std::min(btBack->getPositionY(), top));
    addChild(timeBg, 50);
    timeLabel = tw::ui::TextBMFont::create(tw::formatString("%d", timeGame), "UI/font.fnt");
    if (!timeLabel) return false;
    timeLabel->setName("LbTime");  // scripts read the clock by this name
    // The number sits in the plate, as tall as the plate lets it be.
    const float numberHeight = timeLabel->getContentSize().height;
    const float room = plateHeight * clockScale - 2 * kClockPadding;
    if (numberHeight > room && numberHeight > 0) timeLabel->setScale(room / numberHeight);
    timeLabel->setPosition(timeBg->getPosition());
    addChild(timeLabel, 51);

    setPathImageAchievement("achi.png");
    schedule([this](float dt) { updateTime(dt); }, kTimerKey, 1.0f);

    auto* keys = tw::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](tw::KeyCode k, tw::Event* e) { onKeyReleased(k, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    if (LibUserDefautl::getInstance()->getLevel(kChapter) > 0) {
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        NuAdsPlugin::getInstance()->showBanner(tw::Vec2{win.width - 192, 36}, 1.2f);
    }
    GameAdmob::getInstance()->hideBanner();
    return true;
}

tw::Rect GMScene::boardRoom() const {
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    float top = visible.height;
    for (const tw::ui::Widget* w : std::initializer_list<const tw::ui::Widget*>{btBack, btHelp, btSound, btShare, btReset})
        if (w) top = std::min(top, w->getBoundingBox().minY());
    return {0, 0, visible.width, top};
}

GMScene* GMScene::createGMReset() { return tw::createNode<GMScene>(); }

void GMScene::setPathImageHelp(const std::string& path) {
    if (!helpHolder) return;
    if (!tw::ui::Picture::exists(path)) {
        TW_LOGE(kTag, "help picture \"%s\" not found", path.c_str());
    } else if (tw::ui::ImageView* help = tw::ui::ImageView::create(path, tw::ui::TextureResType::LOCAL)) {
        const tw::Size holder = helpHolder->getContentSize();
        help->setPosition(holder.width * 0.5f, holder.height * 0.5f);
        helpHolder->addChild(help);
    }
    // The help goes away on its own even when its picture is missing.
    helpHolder->runAction(
        tw::Sequence::create(tw::DelayTime::create(kHelpSeconds), tw::CallFunc::create([this] { hideHelp(); })));
}

void GMScene::setVisiableGMButton(tw::ui::Widget* widget, bool visible) {
    if (!widget) return;
    widget->setVisible(visible);
    widget->setTouchEnabled(visible);
}

void GMScene::hideHelp() {
    if (helpHolder) helpHolder->setVisible(false);
    if (frameHelp) frameHelp->setVisible(false);
    if (btHelp) btHelp->setSelected(false);
}

void GMScene::updateTime(float) {
    ++timeGame;
    if (timeLabel) timeLabel->setString(tw::formatString("%d", timeGame));
    if (timeGame > kTimeLimit - 1) EffectGameOver();
}

bool GMScene::hasStartedLeaving() const { return leaving || tw::Director::getInstance()->hasPendingScene(); }

void GMScene::onExitTransitionDidStart() {
    leaving = true;
    tw::Layer::onExitTransitionDidStart();
}

void GMScene::resultAfter(float seconds, std::function<void()> result) {
    runAction(tw::Sequence::create(tw::DelayTime::create(seconds), tw::CallFunc::create([this, result = std::move(result)] {
        if (!hasStartedLeaving()) result();
    })));
}

bool GMScene::endPlay() {
    // A move that ends after the player has left reports nothing.
    if (gameEnded || hasStartedLeaving()) return false;
    gameEnded = true;
    // The result is drawn over the whole board, so no piece hides it.
    reorderChild(uiRoot, kResultZ);
    unschedule(kTimerKey);
    return true;
}

void GMScene::showResult(tw::ui::Widget* picture, bool won) {
    imgEffect->runAction(tw::FadeIn::create(kEffectFade));
    picture->runAction(tw::FadeIn::create(kEffectFade));
    picture->setVisible(true);

    setVisiableGMButton(btShare, false);
    setVisiableGMButton(btSound, false);
    setVisiableGMButton(btHelp, false);
    if (won) {
        setVisiableGMButton(btNext, true);
        setVisiableGMButton(btBack, false);
    }
    helpHolder->setVisible(false);
    frameHelp->setVisible(false);
    GameAdmob::getInstance()->showFull();
}

void GMScene::EffectGameWin() {
    if (!endPlay()) return;
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    store->setIntegerForKey(nameGame, static_cast<int>(level));
    // The stars are what the player earned: they must survive a kill right after the win.
    store->flush();
    LibUserDefautl* progress = LibUserDefautl::getInstance();
    const int p = progress->getLevel(kChapter);
    if (p == playIndex) progress->setLevel(kChapter, p + 1);  // setLevel flushes
    showResult(imgGameWin, true);
}

void GMScene::EffectGameOver() {
    if (!endPlay()) return;
    GMCommon::getInstance()->playEffect(kGameOver, false);
    showResult(imgGameOver, false);
}

bool GMScene::leaveTo(tw::Scene* scene) {
    if (!scene) return false;
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(kFadeSeconds, scene, kFadeColor));
    leaving = true;
    return true;
}

void GMScene::leaveThrough(int index) {
    tw::Director* director = tw::Director::getInstance();
    const bool pendingBefore = director->hasPendingScene();
    SelectGameLevel::replaceScene2(index);
    // A puzzle that could not be built leaves this screen running: it may be left another way.
    if (!pendingBefore && director->hasPendingScene()) leaving = true;
}

void GMScene::NextGame() {
    LibUserDefautl* progress = LibUserDefautl::getInstance();
    if (progress->getLevel(kChapter) == playIndex) progress->setLevel(kChapter, playIndex + 1);
    // The last entry has no next one: the chapter's list is where the player picks again.
    if (playIndex + 1 >= kBlockGameCount) {
        leaveTo(SelectGameLevel::createScene(false));
        return;
    }
    leaveThrough(playIndex + 1);
}

void GMScene::RePlay() {
    GameAdmob::getInstance()->showFull();
    leaveThrough(playIndex);
}

void GMScene::playClick() { GMCommon::getInstance()->playEffect(kClick, false); }

void GMScene::clickThen(TouchType type, const std::function<void()>& act) {
    if (type == TouchType::BEGAN) {
        playClick();
    } else if (type == TouchType::ENDED) {
        act();
    }
}

void GMScene::touchBtnBackEvent(tw::Ref*, TouchType type) {
    if (!leaving) clickThen(type, [this] { leaveTo(SelectGameLevel::createScene(false)); });
}

void GMScene::touchBtnReplayEvent(tw::Ref*, TouchType type) {
    if (!leaving) clickThen(type, [this] { RePlay(); });
}

void GMScene::touchBtnNext(tw::Ref*, TouchType type) {
    if (!leaving) clickThen(type, [this] { NextGame(); });
}

void GMScene::touchBtnShareEvent(tw::Ref*, TouchType type) {
    clickThen(type, [] { GameFacebook::getInstance()->processShareLinkWithDialog(); });
}

void GMScene::selectedSoundEvent(tw::Ref*, CheckType type) {
    // The click first: it is heard when the sound goes off, not when it comes on.
    playClick();
    GMCommon::getInstance()->setIsSound(type == CheckType::SELECTED);
}

void GMScene::selectedHelpEvent(tw::Ref*, CheckType type) {
    playClick();
    const bool show = type == CheckType::SELECTED;
    helpHolder->setVisible(show);
    frameHelp->setVisible(show);
}

void GMScene::selectedAchievementEvent(tw::Ref*, CheckType type) {
    playClick();
    if (type == CheckType::SELECTED) hideHelp();
}

void GMScene::selectedMenuEvent(tw::Ref*, CheckType type) {
    playClick();
    if (type == CheckType::UNSELECTED) hideHelp();
}
