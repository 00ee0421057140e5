/*
 * Runs a letter lock. init ties each key to a wheel and a label by one shared index, stored as the
 * key's tag, so wheelLabels, wheels and kWheelLists must keep the same order. A released key goes
 * through processBTKey, which writes the wheel's next letter to its label and then compares the
 * joined labels with the answer. A match sets gameOver at once and shows the win after a delay.
 */
#include "iq/logic/Game9.h"

#include <new>

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {
[[maybe_unused]] constexpr const char* kTag = "iq";
constexpr const char* kBackground = "gameBG10/gameBG10.json";
constexpr float kPressedScale = 0.8f;

// The wheels in key order.
constexpr const char* kWheelLists[Game9::kWheels] = {"d,n,k,h,g",   "a,h,g,u,i",   "u,a,m,n,o", "g,n,t,p,h",
                                                     "a,n,i,r,g",   "c,g,a,o,n,s", "h,u,c,n,m,o"};
}  // namespace

ItemGame9* ItemGame9::create(const std::string& listText) {
    return tw::createNodeWith<ItemGame9>(&ItemGame9::initWheel, listText);
}

bool ItemGame9::initWheel(const std::string& listText) {
    if (!tw::Node::init()) return false;
    // A trailing comma closes the last letter like the others.
    const std::string text = listText + ",";
    // "d,n" becomes "d,n,": the commas at 1 and 3 cut out "d" and "n", then from is 4, the end of
    // the text, and the search stops.
    std::string::size_type from = 0;
    for (auto at = text.find(','); at != std::string::npos; at = text.find(',', from)) {
        letters.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    letterIndex = 0;
    return !letters.empty();
}

std::string ItemGame9::turn() {
    // Read before the index moves, so the first press shows the first letter. "d,n,k,h,g" gives d,
    // n, k, h, g and then d again. The index needs no check, as initWheel stores at least one
    // letter.
    const std::string shown = letters[static_cast<std::size_t>(letterIndex)];
    if (++letterIndex >= static_cast<int>(letters.size())) letterIndex = 0;
    return shown;
}

Game9::~Game9() {
}

bool Game9::init() {
    if (!GameScr::init()) return false;
    btGo->setVisible(false);
    puzzleIndex = 8;
    if (!loadBackground(kBackground)) return false;

    for (int i = 1; i <= kWheels; ++i) {
        auto* key = findWidget<tw::ui::Button>(background, kBackground, tw::formatString("Button_%d", i));
        auto* label = findWidget<tw::ui::TextBMFont>(background, kBackground, tw::formatString("BitmapLabel_%d", i));
        if (!key || !label) return false;
        // Widget names count from 1, tags from 0, so the tag can index the vectors directly.
        key->setTag(i - 1);
        key->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventKey(s, t); });
        wheelLabels.push_back(label);
    }
    answerPicture = findWidget<tw::ui::ImageView>(background, kBackground, "Image_Dapan");
    if (!answerPicture) return false;
    answerPicture->setVisible(false);

    for (const char* list : kWheelLists) {
        ItemGame9* wheel = ItemGame9::create(list);
        if (!wheel) return false;
        wheels.push_back(wheel);
    }

    // No help picture of its own: an empty sprite keeps the Help switch working.
    helpSprite = tw::Sprite::create();
    if (!helpSprite) return false;
    helpSprite->setPosition(640, 650);
    addChild(helpSprite, 10);
    return initAutoDisPlayhelp();
}

void Game9::touchEventKey(tw::Ref* sender, TouchType type) {
    auto* key = static_cast<tw::ui::Button*>(sender);
    switch (type) {
        case TouchType::BEGAN:
            key->setScale(kPressedScale);
            Sound::getInstance()->startSound(3);
            break;
        case TouchType::ENDED:
            key->setScale(1.0f);
            if (key->isVisible()) processBTKey(key->getTag());
            break;
        // A touch that is canceled restores the key's size but does not turn the wheel.
        case TouchType::CANCELED: key->setScale(1.0f); break;
        case TouchType::MOVED: break;
    }
}

void Game9::processBTKey(int k) {
    // With gameOver set, a press during the delay before the win cannot change the word.
    if (gameOver || k < 0 || k >= static_cast<int>(wheels.size())) return;
    wheelLabels[static_cast<std::size_t>(k)]->setString(wheels[static_cast<std::size_t>(k)]->turn());
    checkGameWin();
}

bool Game9::checkGameWin() {
    std::string word;
    // The labels are read, not the wheels, whose letterIndex is already one past the letter on
    // show. The answer needs wheel 1 on "d", its first letter, and wheel 2 on "i", its fifth.
    for (tw::ui::TextBMFont* label : wheelLabels) word += label->getString();
    if (word != kAnswerWord) return false;
    // Set here rather than in runEffectWin, which runs only after kWinDelay.
    gameOver = true;
    resultAfter(kWinDelay, [this] { runEffectWin(); });
    return true;
}

void Game9::runEffectLoss() {
    gameOver = true;
    GameScr::runEffectLoss();
}

void Game9::runEffectWin() {
    answerPicture->setVisible(true);
    GameScr::runEffectWin();
}

