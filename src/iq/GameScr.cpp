/*
 * Runs the frame around a puzzle board: the buttons and switches, the help picture, the answer
 * card, the result and the way to the next scene. init takes the widgets from one layout; after it
 * a puzzle loads its background and its help picture, and then initAutoDisPlayhelp, which needs
 * both the picture and the answer label. A finished game goes through runEffectWin or
 * runEffectLoss into showResult, which swaps the playing controls for Reset and one way on.
 * Leaving goes through fadeTo, and from then on hasStartedLeaving keeps late results from
 * appearing.
 */
#include "iq/GameScr.h"

#include <initializer_list>

#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "iq/PuzzleOrder.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"
#include "services/GameFacebook.h"

namespace {
constexpr const char* kTag = "iq";
constexpr const char* kSoundKey = "SOUND_ON_OFF";
constexpr int kChapter = 1;
constexpr float kEffectFade = 0.5f;

void moveBy(tw::Node* n, float dx, float dy) { n->setPosition(n->getPositionX() + dx, n->getPositionY() + dy); }
}  // namespace

// Returns false when the layout or one of its twelve widgets is missing. The widgets are checked
// together before the first listener is attached, so the code below may use them without further
// tests.
bool GameScr::init() {
    if (!tw::Layer::init()) return false;
    // Each puzzle brings its own pictures; the last one's should not stay in memory.
    tw::TextureCache::getInstance()->removeAllTextures();
    GameAdmob::getInstance()->hideBanner();
    gameOver = false;
    goReady = true;
    itemReady = true;

    layoutRoot = tw::ui::LayoutReader::createFromFile(kLayoutFile);
    if (!layoutRoot) return false;  // the reader logged the file and what is wrong
    // Order 10 puts the controls above the background (0) and the help picture (2); showResult
    // raises them further.
    addChild(layoutRoot, 10);

    btGo = findWidget<tw::ui::Button>(layoutRoot, kLayoutFile, "BT_Go");
    btShare = findWidget<tw::ui::Button>(layoutRoot, kLayoutFile, "BT_Share");
    btReset = findWidget<tw::ui::Button>(layoutRoot, kLayoutFile, "BT_Reset");
    btBack = findWidget<tw::ui::Button>(layoutRoot, kLayoutFile, "BT_Back");
    btNext = findWidget<tw::ui::Button>(layoutRoot, kLayoutFile, "BT_Next");
    cbDapAn = findWidget<tw::ui::CheckBox>(layoutRoot, kLayoutFile, "BT_DapAn");
    cbSound = findWidget<tw::ui::CheckBox>(layoutRoot, kLayoutFile, "BT_Sound");
    cbHelp = findWidget<tw::ui::CheckBox>(layoutRoot, kLayoutFile, "BT_Help");
    effectImage = findWidget<tw::ui::ImageView>(layoutRoot, kLayoutFile, "IMG_Effect");
    gameOverImage = findWidget<tw::ui::ImageView>(layoutRoot, kLayoutFile, "IMG_GameOver");
    gameWinImage = findWidget<tw::ui::ImageView>(layoutRoot, kLayoutFile, "IMG_GameWin");
    answerLabel = findWidget<tw::ui::TextBMFont>(layoutRoot, kLayoutFile, "LbDapAn");
    if (!btGo || !btShare || !btReset || !btBack || !btNext || !cbDapAn || !cbSound || !cbHelp || !effectImage ||
        !gameOverImage || !gameWinImage || !answerLabel)
        return false;

    btGo->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_Go(s, t); });
    btShare->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_Share(s, t); });
    btReset->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_Reset(s, t); });
    btBack->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_Back(s, t); });
    moveBy(btBack, -20, 30);
    btNext->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_Next(s, t); });
    // Next stays hidden until runEffectWin shows it in place of Back.
    btNext->setVisible(false);
    moveBy(btNext, -20, 30);
    cbDapAn->addEventListener([this](tw::Ref* s, CheckType t) { touchEventBT_DapAn(s, t); });
    cbDapAn->setVisible(true);
    moveBy(cbDapAn, 50, 30);

    cbSound->addEventListener([this](tw::Ref* s, CheckType t) { touchEventBT_Sound(s, t); });
    // Selected means muted. The music is left as it is: only the switch carries over.
    const bool muted = tw::KeyValueStore::getInstance()->getBoolForKey(kSoundKey, false);
    Sound::getInstance()->setSoundOff(muted);
    cbSound->setSelected(muted);

    cbHelp->addEventListener([this](tw::Ref* s, CheckType t) { touchEventBT_Help(s, t); });
    // The switch starts ticked because the help picture starts out shown;
    // processAutoOffDisplayHelp unticks it once the picture has faded.
    cbHelp->setSelected(true);

    answerLabel->setVisible(false);
    return true;
}

// Has to succeed before backgroundWidget or hideInBackground is used: they search this tree and
// pass the stored file name along with the search.
bool GameScr::loadBackground(const std::string& file) {
    background = tw::ui::LayoutReader::createFromFile(file);
    if (!background) return false;  // logged by the reader
    backgroundFile = file;
    addChild(background, 0);
    return true;
}

tw::ui::Widget* GameScr::backgroundWidget(const std::string& name) {
    return findWidget<tw::ui::Widget>(background, backgroundFile.c_str(), name);
}

// Stops at the first name that is not found, so the widgets named before it are already hidden
// when this returns false.
bool GameScr::hideInBackground(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        tw::ui::Widget* w = backgroundWidget(name);
        if (!w) return false;
        w->setVisible(false);
    }
    return true;
}

// Unlike hideInBackground, this passes over names the background does not have, so it also suits
// backgrounds with just some of these widgets.
void GameScr::hideRiver() {
    for (const char* name : {"river", "bosong_trai", "bosong_phai"})
        if (tw::ui::Widget* w = tw::ui::Helper::seekWidgetByName(background, name)) w->setVisible(false);
}

bool GameScr::loadHelpPicture(const char* pattern, tw::Vec2 at) {
    const std::string name = withLanguage(pattern);
    helpSprite = tw::Sprite::create(name);
    if (!helpSprite) return false;  // the texture cache logged the missing picture
    helpSprite->setPosition(at);
    addChild(helpSprite, 2);
    return true;
}

// Starts the timed fade of the help picture and fills the answer card. The text is looked up in
// the dictionary of the current language under the key from getIDCautraloi; a missing file, a root
// that is not a map or an entry that is not a string gives false.
bool GameScr::initAutoDisPlayhelp() {
    if (!helpSprite || !answerLabel) {
        TW_LOGE(kTag, "%s: the help picture is missing", className());
        return false;
    }
    // The callback is part of the sequence, so stopping the sprite's actions in touchEventBT_Help
    // cancels the fade and the later unticking of the switch together.
    helpSprite->runAction(tw::Sequence::create(tw::DelayTime::create(kHelpSeconds), tw::FadeOut::create(0.3f),
                                               tw::CallFunc::create([this] { processAutoOffDisplayHelp(); })));

    const std::string file =
        withLanguage("configString%s.xml");
    tw::FileUtils* files = tw::FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        TW_LOGE(kTag, "answer dictionary \"%s\" not found", file.c_str());
        return false;
    }
    bool found = false;
    const std::vector<uint8_t> bytes = files->getDataFromFile(file, &found);
    tw::Value root;
    if (!found || !files->getValueFromData(bytes.data(), bytes.size(), file, root)) return false;  // logged
    if (root.getType() != tw::Value::Type::Map) {
        TW_LOGE(kTag, "answer dictionary \"%s\" is not a dictionary", file.c_str());
        return false;
    }
    const std::string key = getIDCautraloi();
    const tw::ValueMap& answers = root.asValueMap();
    auto it = answers.find(key);
    if (it == answers.end() || it->second.getType() != tw::Value::Type::String) {
        TW_LOGE(kTag, "answer dictionary \"%s\" has no text \"%s\"", file.c_str(), key.c_str());
        return false;
    }
    // The text has to be set before layoutAnswer, which measures it to choose a font size.
    answerLabel->setString(it->second.asString());
    layoutAnswer();
    return true;
}

// Fits the answer into the room the puzzle leaves for it, moves the label from the layout to this
// layer and lays a plate behind it. It may run again: the move is skipped once the label is a
// child of this layer, and the old plate is replaced.
void GameScr::layoutAnswer() {
    tw::Label* text = answerLabel->getVirtualRenderer();
    // Widths set on the label are in its own, unscaled points, so screen widths are divided by the
    // scale: at 0.5 a line may be twice as long in those points. A scale of zero or less counts as
    // 1, which avoids a division by zero.
    const float scaleX = answerLabel->getScaleX() > 0 ? answerLabel->getScaleX() : 1;
    text->setAlignment(tw::TextHAlignment::Left);
    text->setLetterFloor(tw::kReadingFloor);
    text->setMaxLineWidth(kAnswerWidth / scaleX);
    const AnswerRoom room = answerRoom();
    // The first size whose scaled height fits is kept. If none fits, the last size in the list
    // stays in use.
    for (float size : kAnswerFontSizes) {
        text->setFontSize(size);
        if (text->getContentSize().height * answerLabel->getScaleY() <= room.maxHeight) break;
    }
    // The widget takes its size from its label again.
    answerLabel->setString(text->getString());
    // Above every piece of the board, so nothing draws across the card.
    if (answerLabel->getParent() != this) {
        const tw::RefPtr<tw::ui::TextBMFont> held(answerLabel);  // alive between its two parents
        answerLabel->removeFromParentAndCleanup(false);
        addChild(answerLabel, kAnswerZ);
    }
    // Anchored at the middle of its top edge, the card hangs down from room.top, so a longer
    // answer grows downwards.
    answerLabel->setAnchorPoint({0.5f, 1});
    answerLabel->setPosition(640, room.top);

    // Without this, a second layout would stack another translucent plate on the first.
    answerLabel->removeChildByName(kAnswerPlateName);
    tw::ui::Layout* plate = tw::ui::Layout::create();
    if (!plate) return;
    plate->setName(kAnswerPlateName);
    plate->setBackGroundColorType(tw::ui::Layout::BackGroundColorType::SOLID);
    plate->setBackGroundColor(tw::Color3B{255, 250, 232});
    plate->setBackGroundColorOpacity(238);
    const tw::Size box = answerLabel->getContentSize();
    plate->setContentSize({box.width + 2 * kAnswerPadding / scaleX, box.height + 2 * kAnswerPadding});
    plate->setPosition(-kAnswerPadding / scaleX, -kAnswerPadding);
    // As a child of the label, the plate moves, shows and hides with the answer; the negative
    // order keeps it behind the text.
    answerLabel->addChild(plate, -1);
}

void GameScr::processAutoOffDisplayHelp() {
    if (!gameOver) cbHelp->setSelected(false);
}

// puzzleIndex counts from 0 and the dictionary keys from 1: index 0 gives "Dapan1", index 9 gives
// "Dapan10".
std::string GameScr::getIDCautraloi() { return tw::formatString("Dapan%d", puzzleIndex + 1); }

// The click sounds as the finger goes down, but the action waits for the release. The other
// buttons work the same way.
void GameScr::touchEventBT_Go(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(0);
    else if (type == TouchType::ENDED) processBTGo();
}

// Tells whether the press on Go is accepted. An accepted press clears goReady, so another one is
// refused until goReady is set again.
bool GameScr::processBTGo() {
    if (!goReady || gameOver || !itemReady) return false;
    goReady = false;
    return true;
}

void GameScr::nextGame() { PuzzleOrder::openAfter(className()); }

void GameScr::resetGame() {
    // The new puzzle's init reads the mute switch back from the store, so a change made during
    // this game would be lost if it were not written first.
    storeSoundSwitch();
    replaceWithPuzzle(createAgain());
}

void GameScr::storeSoundSwitch() {
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    store->setBoolForKey(kSoundKey, Sound::getInstance()->getSoundOff());
    store->flush();
}

void GameScr::touchEventBT_Reset(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(0);
    else if (type == TouchType::ENDED) resetGame();
}

void GameScr::touchEventBT_Next(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(0);
    else if (type == TouchType::ENDED) nextGame();
}

void GameScr::touchEventBT_Back(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) {
        Sound::getInstance()->startSound(0);
    } else if (type == TouchType::ENDED) {
        storeSoundSwitch();
        fadeTo(SelectGameLevel::createScene(true));
    }
}

void GameScr::touchEventBT_Share(tw::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(0);
    else if (type == TouchType::ENDED) GameFacebook::getInstance()->processShareLinkWithDialog();
}

void GameScr::touchEventBT_Help(tw::Ref*, CheckType type) {
    // Any answer from the player overrides the pending automatic fade.
    helpSprite->stopAllActions();
    // A finished fade leaves the opacity at 0; without this the picture would stay invisible when
    // the switch is ticked again.
    helpSprite->setOpacity(255);
    Sound::getInstance()->startSound(0);
    helpSprite->setVisible(type == CheckType::SELECTED);
}

void GameScr::touchEventBT_Sound(tw::Ref*, CheckType type) {
    // The click comes first, so leaving the muted state is still silent.
    Sound::getInstance()->startSound(0);
    if (type == CheckType::SELECTED) {
        tw::AudioEngine::getInstance()->pauseBackgroundMusic();
        Sound::getInstance()->setSoundOff(true);
    } else {
        tw::AudioEngine::getInstance()->resumeBackgroundMusic();
        Sound::getInstance()->setSoundOff(false);
    }
}

void GameScr::touchEventBT_DapAn(tw::Ref*, CheckType type) {
    Sound::getInstance()->startSound(0);
    processWhenClickDapAn(type == CheckType::SELECTED);
}

// The help picture is hidden whether the answer is shown or put away, so the two never overlap
// after this switch is used.
void GameScr::processWhenClickDapAn(bool show) {
    answerLabel->setVisible(show);
    helpSprite->setVisible(false);
}

// The pending scene covers the time between asking for a new scene and the start of this layer's
// exit, when the flag takes over.
bool GameScr::hasStartedLeaving() const { return leaving || tw::Director::getInstance()->hasPendingScene(); }

void GameScr::onExitTransitionDidStart() {
    leaving = true;
    tw::Layer::onExitTransitionDidStart();
}

// Whether the player is leaving is tested when the delay ends, not when it is set, so a result due
// after a tap on Back is dropped.
void GameScr::resultAfter(float seconds, std::function<void()> result) {
    runAction(tw::Sequence::create(tw::DelayTime::create(seconds), tw::CallFunc::create([this, result = std::move(result)] {
        if (!hasStartedLeaving()) result();
    })));
}

void GameScr::disPlayGameOver() {
    if (lossDelay() > 0) resultAfter(lossDelay(), [this] { runEffectLoss(); });
    else runEffectLoss();
}

// Progress moves on just when the stored level equals this puzzle's index, so replaying an earlier
// puzzle changes nothing: with level 4 stored, winning index 2 leaves 4.
void GameScr::runEffectWin() {
    if (hasStartedLeaving()) return;  // a move that ended after the player left
    GameAdmob::getInstance()->showFull();
    LibUserDefautl* progress = LibUserDefautl::getInstance();
    const int p = progress->getLevel(kChapter);
    if (p == puzzleIndex) {
        // Winning the eighth puzzle also opens the two slots after it.
        progress->setLevel(kChapter, p == 7 ? p + 3 : p + 1);
        tw::KeyValueStore::getInstance()->flush();
    }
    btBack->setVisible(false);
    btNext->setVisible(true);
    showResult(2, gameWinImage, btNext);
}

void GameScr::runEffectLoss() {
    if (hasStartedLeaving()) return;
    GameAdmob::getInstance()->showFull();
    showResult(1, gameOverImage, btBack);
    // The half second equals kEffectFade, so this step comes as the result has faded in.
    runAction(tw::Sequence::create(tw::DelayTime::create(0.5f), tw::CallFuncND::create(
                                                                     [this](tw::Node* n, void* d) { processAdmobAndShare(n, d); },
                                                                     nullptr)));
}

// Shared end of a win and a loss; wayOn is the button that leads out, Next or Back. The help
// picture must have been loaded, as it is hidden here together with the controls.
void GameScr::showResult(int sound, tw::ui::ImageView* picture, tw::ui::Button* wayOn) {
    Sound::getInstance()->startSound(sound);
    effectImage->runAction(tw::FadeIn::create(kEffectFade));
    picture->runAction(tw::FadeIn::create(kEffectFade));
    // With its switch gone the answer could not be put away, and it would cover the result.
    answerLabel->setVisible(false);
    // The result is drawn over the whole board, so no piece hides it.
    reorderChild(layoutRoot, kResultZ);
    // The list's type is spelled out because the pointers are of different classes and a bare
    // braced list could not deduce a common one.
    for (tw::Node* n : std::initializer_list<tw::Node*>{cbDapAn, btGo, btShare, cbHelp, cbSound, helpSprite})
        n->setVisible(false);
    // Both buttons are made transparent first, since a fade-in on a button already at full opacity
    // would show no change.
    btReset->setOpacity(0);
    wayOn->setOpacity(0);
    wayOn->runAction(tw::FadeIn::create(kEffectFade));
    btReset->runAction(tw::FadeIn::create(kEffectFade));
}

// A null scene is ignored and the current one stays on screen.
void GameScr::fadeTo(tw::Scene* scene) {
    if (!scene) return;
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(kFadeSeconds, scene, tw::Color3B{0, 255, 255}));
}

// When the puzzle could not be made, the player stays in the present one. Otherwise it is wrapped
// in a scene of its own, since the director replaces whole scenes and not layers.
void GameScr::replaceWithPuzzle(GameScr* puzzle) {
    if (!puzzle) return;  // its set-up logged why
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    fadeTo(scene);
}
