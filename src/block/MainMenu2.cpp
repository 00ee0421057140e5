/*
 * Builds the block menu and leads from a tap to the chosen block's screen. The background and the
 * two panels are required and fail the set-up, while single widgets of the layout may be absent. A
 * tap runs through touchEventSelectBlock to processTouchSelectBlock, which reads the lock state
 * from the button's brightness and the block number from its tag. The rank panel is filled from
 * the key-value store during set-up, so ranks written later show only once initRank runs again.
 */
#include "block/MainMenu2.h"

#include <algorithm>
#include <cstdlib>

#include "app/SceneOf.h"
#include "block/GMBlockSence.h"
#include "block/GMCommon.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "menu/BlockGameTable.h"

namespace {
constexpr const char* kTag = "block";
constexpr const char* kClick = "sounds/_click.wav";
constexpr const char* kRankFont = "fonts/Marker Felt.ttf";
constexpr float kRankFontSize = 40;
constexpr float kFadeSeconds = 0.75f;
const tw::Color3B kFadeColor{0, 255, 255};
const tw::Color4B kRankColor{0, 85, 147, 255};

// The stars a block asks for before it opens; blocks 1 to 3 are always open.
constexpr int kOpenThreshold[kBlockCount] = {-1, -1, -1, 14, 21, 28, 35, 44, 54, 66};

// A panel picture the menu cannot do without: a missing one fails the set-up.
tw::ui::ImageView* requiredPanel(const char* picture) {
    // Tested before the picture is created, so the log can name the file that stops the set-up.
    if (!tw::ui::Picture::exists(picture)) {
        TW_LOGE(kTag, "picture \"%s\" not found", picture);
        return nullptr;
    }
    tw::ui::ImageView* panel = tw::ui::ImageView::create(picture);
    if (!panel) return nullptr;
    panel->setPosition(640, 350);
    panel->setTouchEnabled(true);  // an open panel keeps taps off the blocks under it
    panel->setVisible(false);
    return panel;
}

// A widget of the menu's layout; a missing one is logged and the menu goes on without it.
template <class T = tw::ui::Widget>
T* find(tw::Node* root, const std::string& name) {
    return tw::ui::Helper::findWidget<T>(root, MainMenu2::kLayoutFile, name, kTag);
}

// Prefix and rank joined, such as "<prefix>_3". initRank and setQSRank both build their keys here,
// so what one writes the other finds.
std::string rankKey(const char* prefix, int rank) { return tw::formatString("%s_%d", prefix, rank); }

// The anchor sets the alignment: x 0 makes the text grow rightwards from the point, x 1 makes it
// end there, which lines up the scores by their last digit.
tw::Label* rankLabel(tw::Node* parent, const std::string& text, tw::Vec2 anchor, tw::Vec2 at) {
    tw::Label* label = tw::Label::createWithTTF(text, kRankFont, kRankFontSize);
    if (!label) return nullptr;
    label->setTextColor(kRankColor);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}
}  // namespace

tw::Scene* MainMenu2::createScene() { return sceneWith(create()); }

MainMenu2* MainMenu2::create() { return tw::createNode<MainMenu2>(); }

// Searches from the highest block down for the first threshold that is met. With 30 stars, block 7
// asks for 35 and fails, block 6 asks for 28 and is returned. The thresholds must never fall from
// one block to the next, since every block below the result counts as open.
int MainMenu2::openCount(int stars) {
    for (int block = kBlockCount; block >= 1; --block)
        if (kOpenThreshold[block - 1] <= stars) return block;
    return 3;  // not reached: the first thresholds are below any count
}

bool MainMenu2::init() {
    if (!tw::Layer::init()) return false;
    leaving = false;
    // Done before this screen loads its own pictures, so only those of earlier screens are
    // dropped.
    tw::TextureCache::getInstance()->removeAllTextures();

    if (!tw::ui::Picture::exists("bgmainmenu.png")) {
        TW_LOGE(kTag, "picture \"%s\" not found", "bgmainmenu.png");
        return false;
    }
    tw::Sprite* bg = tw::Sprite::create("bgmainmenu.png");
    if (!bg) return false;
    bg->setPosition(640, 400);
    addChild(bg);
    tw::ui::Widget* root = tw::ui::LayoutReader::createFromFile(kLayoutFile);
    if (!root) return false;  // the reader logged the file and what is wrong
    addChild(root);

    // The earned total is what the player sees; the padlocks test the fixed count.
    const int earned = GMBlockSence::getTotalStar();
    if (auto* stars = find<tw::ui::Text>(root, "TFNumberStar"))
        stars->setString(tw::formatString("%d", earned));
    const int open = openCount(kOpenStars);

    for (int i = 1; i <= kBlockCount; ++i) {
        tw::ui::Widget* button = find(root, tw::formatString("Block_%d", i));
        tw::ui::Widget* lock = find(root, tw::formatString("Bock_IMG_%d", i));
        // The block number in the names counts from 1, as the thresholds do. Without its button a
        // block is passed over, and its padlock stays as the layout drew it.
        if (!button) continue;
        button->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventSelectBlock(s, t); });
        const bool locked = i > open;
        // The dimmed look is also the lock itself: processTouchSelectBlock refuses a button that
        // is not bright. Touches stay enabled, so a locked block still clicks.
        if (locked) button->setBright(false);
        if (lock) lock->setVisible(locked);
    }

    btRank = find<tw::ui::CheckBox>(root, "Btn_Rank");
    if (btRank) btRank->addEventListener([this](tw::Ref* s, CheckType t) { touchBtnRank(s, t); });
    btInfo = find<tw::ui::CheckBox>(root, "Btn_Info");
    if (btInfo) btInfo->addEventListener([this](tw::Ref* s, CheckType t) { touchBtnInfo(s, t); });

    // Both panels must exist before the menu can be used: the check box handlers show and hide
    // them without a null test.
    infoPanel = requiredPanel("infor_dotmost.png");
    if (!infoPanel) return false;
    addChild(infoPanel, 5);
    rankPanel = requiredPanel("spRank.png");
    if (!rankPanel) return false;
    addChild(rankPanel, 5);

    // Comes after the rank panel is made, because the labels become its children.
    initRank();

    auto* keys = tw::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](tw::KeyCode k, tw::Event* e) { onKeyReleased(k, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void MainMenu2::playClick() { GMCommon::getInstance()->playEffect(kClick, false); }

// The button grows while it is held and shrinks back on release or cancel; only a release goes on
// to open the block.
void MainMenu2::touchEventSelectBlock(tw::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<tw::ui::Widget*>(sender);
    if (!button) return;
    switch (type) {
        case TouchType::BEGAN: button->setScale(1.1f); break;
        case TouchType::ENDED:
            button->setScale(1.0f);
            processTouchSelectBlock(button);
            break;
        case TouchType::CANCELED: button->setScale(1.0f); break;
        default: break;
    }
}

void MainMenu2::processTouchSelectBlock(tw::ui::Widget* button) {
    // Once a fade has begun, further taps are ignored, so a second tap cannot ask for another
    // scene.
    if (leaving || !button) return;
    playClick();
    const int block = button->getTag();
    if (!button->isBright()) return;
    if (block < 1 || block > kBlockCount) {
        // Both tables are indexed by the block: a stray tag opens nothing.
        TW_LOGE(kTag, "layout \"%s\": block button \"%s\" has tag %d (expected 1 to %d)", kLayoutFile,
                button->getName().c_str(), block, kBlockCount);
        return;
    }
    tw::Scene* scene = GMBlockSence::createSceneWithIdBlock(block);
    // With no scene the menu stays and leaving remains false, so the player can tap again.
    if (!scene) return;
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(kFadeSeconds, scene, kFadeColor));
    leaving = true;
}

void MainMenu2::touchBtnInfo(tw::Ref*, CheckType type) {
    playClick();
    if (type == CheckType::SELECTED) {
        infoPanel->setVisible(true);
        // Only one panel is open at a time. The rank box is cleared along with its panel, so the
        // box never looks selected while its panel is hidden.
        if (btRank) {
            btRank->setSelected(false);
            rankPanel->setVisible(false);
        }
    } else {
        infoPanel->setVisible(false);
    }
}

void MainMenu2::touchBtnRank(tw::Ref*, CheckType type) {
    playClick();
    if (type == CheckType::SELECTED) {
        // Without a player name there is no board of one's own to show.
        if (getNamePlayer() != kNoName && btInfo) {
            btInfo->setSelected(false);
            infoPanel->setVisible(false);
            rankPanel->setVisible(true);
        }
    } else {
        rankPanel->setVisible(false);
    }
}

// Old labels go first, so a repeated call redraws the board instead of writing over it. The
// player's own line stands at the bottom, under the stored ranks.
void MainMenu2::initRank() {
    rankPanel->removeAllChildren();
    rankLabel(rankPanel, getNamePlayer(), {0, 0.5f}, {320, 105});
    rankLabel(rankPanel, tw::formatString("%d", getQSScore()), {1, 0.5f}, {850, 105});
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    constexpr float kRowY[5] = {470, 405, 340, 275, 210};
    for (int t = 0; t < 2; ++t) {
        for (int row = 0; row < 5; ++row) {
            // Ranks run down the left column, then the right: column 1, row 2 gives 5 + 2 + 1 =
            // rank 8, with its name starting at x 590, its score ending at x 1080 and both at y
            // 340.
            const int n = 5 * t + row + 1;
            const std::string name = store->getStringForKey(rankKey(kRankNameKey, n), kNoName);
            const int score = store->getIntegerForKey(rankKey(kRankScoreKey, n), 0);
            // The number is padded to two places, so ranks 1 to 9 take as many characters as 10.
            rankLabel(rankPanel, tw::formatString("%2d. %s", n, name.c_str()), {0, 0.5f},
                      {510.0f * t + 80, kRowY[row]});
            rankLabel(rankPanel, tw::formatString("%d", score), {1, 0.5f}, {510.0f * t + 570, kRowY[row]});
        }
    }
}

// Each star is worth 10000 and the time part at most 10000, so speed can never outweigh more than
// one star. Three stars in 2500 seconds give 7500 + 30000 = 37500. From 10000 seconds on, the time
// adds nothing rather than taking stars' worth away.
int MainMenu2::getQSScore() {
    const int time = GMBlockSence::getTotalTime();
    return std::max(0, 10000 - time) + 10000 * GMBlockSence::getTotalStar();
}

// Only ranks 1 to 10 are read back by initRank. The name is cut to 14 bytes before it is stored,
// and a score text that does not start with a number is stored as 0.
void MainMenu2::setQSRank(int rank, const std::string& name, const std::string& score) {
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    store->setStringForKey(rankKey(kRankNameKey, rank), GMCommon::cutString(name, 14));
    store->setIntegerForKey(rankKey(kRankScoreKey, rank), static_cast<int>(std::strtol(score.c_str(), nullptr, 10)));
    store->flush();
}

// The fallback doubles as the sign that no name is set: touchBtnRank compares against it before
// opening the board.
std::string MainMenu2::getNamePlayer() {
    return tw::KeyValueStore::getInstance()->getStringForKey(kPlayerNameKey, kNoName);
}

std::string MainMenu2::getIDCodePlayer() {
    return tw::KeyValueStore::getInstance()->getStringForKey(kPlayerIdKey, "No_ID_Code");
}

// This menu acts only on Back, which ends the whole application instead of returning to another
// screen.
void MainMenu2::onKeyReleased(tw::KeyCode key, tw::Event*) {
    if (key == tw::KeyCode::Back) tw::Director::getInstance()->end();
}
