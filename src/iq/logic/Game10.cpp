/*
 * Runs a keypad lock on a door. The bell shows the hidden keypad, whose keys share one handler
 * that passes the key's name to processBTKey, and that edits the entry, checks it or closes the
 * keypad. The entry and the number of tries left live in the text of two labels, not in fields of
 * their own. gameOver stops both the bell and the keys once a code has won or the tries have run
 * out.
 */
#include "iq/logic/Game10.h"

#include <cstdlib>

#include "app/Common.h"
#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"

namespace {
[[maybe_unused]] constexpr const char* kTag = "iq";
constexpr const char* kBackground = "gameBG9/gameBG9.json";
constexpr const char* kKeypad = "game9Key/game9Key.json";
constexpr float kPressedScale = 0.8f;
constexpr float kFlipSeconds = 0.5f;

// MOVED leaves the size alone, so a finger sliding on the widget keeps it pressed; the end or the
// cancelling of the touch restores it.
void pressLook(tw::Ref* sender, GameScr::TouchType type) {
    auto* w = static_cast<tw::ui::Widget*>(sender);
    if (type == GameScr::TouchType::BEGAN) w->setScale(kPressedScale);
    else if (type != GameScr::TouchType::MOVED) w->setScale(1.0f);
}
}  // namespace

bool Game10::init() {
    if (!GameScr::init()) return false;
    btGo->setVisible(false);
    puzzleIndex = 9;
    if (!loadBackground(kBackground)) return false;
    keypad = tw::ui::LayoutReader::createFromFile(kKeypad);
    if (!keypad) return false;  // the reader logged why
    addChild(keypad, 100);
    keypad->setVisible(false);

    // One handler serves every key, because touchEventKey tells them apart by widget name.
    // Renaming a key in the layout therefore breaks both the lookup here and the dispatch in
    // processBTKey.
    auto keyHandler = [this](tw::Ref* s, TouchType t) { touchEventKey(s, t); };
    for (int d = 0; d <= 9; ++d) {
        auto* key = findWidget<tw::ui::Button>(keypad, kKeypad, tw::formatString("Button_%d", d));
        if (!key) return false;
        key->addTouchEventListener(keyHandler);
    }
    for (const char* name : {"Button_Clear", "Button_Enter", "Button_x"}) {
        auto* key = findWidget<tw::ui::Button>(keypad, kKeypad, name);
        if (!key) return false;
        key->addTouchEventListener(keyHandler);
    }
    auto* bell = findWidget<tw::ui::Button>(background, kBackground, "Button_Bell");
    auto* clueButton = findWidget<tw::ui::Button>(background, kBackground, "Button_open_key_pic");
    entryLabel = findWidget<tw::ui::Text>(keypad, kKeypad, "TF_Number");
    triesLabel = findWidget<tw::ui::Text>(keypad, kKeypad, "TF_Number_Enter");
    doorPicture = findWidget<tw::ui::ImageView>(background, kBackground, "Img_Door_Close");
    cluePicture = findWidget<tw::ui::Widget>(background, kBackground, "Img_key_pic_1");
    // The lookups are checked together before any of the pointers is used, so the later handlers
    // can rely on them without null checks.
    if (!bell || !clueButton || !entryLabel || !triesLabel || !doorPicture || !cluePicture) return false;
    bell->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchButtonOpenKey(s, t); });
    clueButton->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchButtonOpenIMGKey(s, t); });

    const std::string help = withLanguage("gameLayer/help_10%s.png");
    helpSprite = tw::Sprite::create(help);
    if (!helpSprite) return false;  // the texture cache logged the missing picture
    helpSprite->setPosition(640, 650);
    addChild(helpSprite, 10);
    return initAutoDisPlayhelp();
}

void Game10::touchButtonOpenKey(tw::Ref* sender, TouchType type) {
    pressLook(sender, type);
    if (type == TouchType::BEGAN) Sound::getInstance()->startSound(3);
    // Once the door is decided the keypad would only cover the result.
    if (type != TouchType::ENDED || keypad->isVisible() || gameOver) return;
    // Each opening starts with an empty entry, but the tries label is left as it is, so closing
    // and reopening the keypad does not win back spent tries.
    helpSprite->setVisible(false);
    keypad->setVisible(true);
    entryLabel->setString("");
}

void Game10::touchButtonOpenIMGKey(tw::Ref* sender, TouchType type) {
    auto* button = static_cast<tw::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !button->isVisible()) return;
    Sound::getInstance()->startSound(0);
    // Hiding the button is what limits the card to one turn, since the test above ignores a hidden
    // button.
    button->setVisible(false);
    // A half turn about the vertical axis shows the card's other face.
    cluePicture->runAction(tw::Spawn::create(tw::OrbitCamera::create(kFlipSeconds, 1, 0, 0, 180, 0, 0),
                                             tw::MoveBy::create(kFlipSeconds, {50, -20})));
}

void Game10::touchEventKey(tw::Ref* sender, TouchType type) {
    pressLook(sender, type);
    // The sound and the key's effect wait for the finger to lift on a visible keypad; pressLook
    // runs before this test so that the key's size is restored in any case.
    if (type != TouchType::ENDED || !keypad->isVisible()) return;
    Sound::getInstance()->startSound(3);
    processBTKey(static_cast<tw::ui::Widget*>(sender)->getName());
}

void Game10::processBTKey(const std::string& name) {
    if (gameOver) return;
    // A digit key has exactly eight characters, the last a digit: "Button_7" passes on "7".
    // "Button_x" is just as long, but its x fails the digit test, so it falls through to the close
    // branch.
    if (name.size() == 8 && name.compare(0, 7, "Button_") == 0 && name[7] >= '0' && name[7] <= '9') {
        addNumberToScRKey(name.substr(7));
    } else if (name == "Button_Clear") {
        deleteNumberToScrKey();
    } else if (name == "Button_Enter") {
        checkGameWin();
    } else if (name == "Button_x") {
        keypad->setVisible(false);
    }
}

void Game10::addNumberToScRKey(const std::string& digit) {
    const std::string entry = tw::formatString("%s%s", entryLabel->getString().c_str(), digit.c_str());
    // The new text is built first and kept only if it fits, so a digit beyond kMaxDigits is
    // dropped without a message. The limit is longer than the code, so the length of the entry
    // does not give away the code's length.
    if (static_cast<int>(entry.size()) <= kMaxDigits) entryLabel->setString(entry);
}

void Game10::deleteNumberToScrKey() {
    const std::string& entry = entryLabel->getString();
    if (entry.empty()) return;
    entryLabel->setString(Common::getInstance()->cutString(entry.c_str(), static_cast<int>(entry.size()) - 1));
}

// Compares the whole entry as text and returns true only on a win. Any other entry, an empty one
// included, is cleared and costs a try.
bool Game10::checkGameWin() {
    const std::string entry = entryLabel->getString();
    if (!entry.empty() && entry == kAnswerCode) {
        runEffectWin();
        return true;
    }
    entryLabel->setString("");
    // A text that is not a number reads as 0: the first wrong code then loses.
    const int left = std::atoi(triesLabel->getString().c_str());
    // With 3 on the label, the first wrong code shows 2, the second shows 1, and the third finds 1
    // and loses. The label thus counts the wrong codes up to and including the losing one.
    if (left < 2) runEffectLoss();
    else triesLabel->setString(tw::formatString("%d", left - 1));
    return false;
}

void Game10::runEffectLoss() {
    // Set before the keypad is hidden and the shared effects start, so that neither the bell nor a
    // key can act during the ending.
    gameOver = true;
    keypad->setVisible(false);
    GameScr::runEffectLoss();
}

void Game10::runEffectWin() {
    gameOver = true;
    keypad->setVisible(false);
    doorPicture->setVisible(false);
    GameScr::runEffectWin();
}

