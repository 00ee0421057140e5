/*
 * Builds the menu of one block: title, star count and a two-column grid of puzzle buttons, filled
 * from a run of kGamesPerBlock entries in GameNames. initWithIdBlock checks the pictures before it
 * creates any node, and a failure reaches the caller as null. Stars come from the key-value store
 * through entryStars, both for this screen and for the total over the whole table. Each puzzle
 * button carries its table index as its tag, which onPlayGame turns into a puzzle. Leaving sets a
 * flag, so a second departure cannot start while the first is fading.
 */
#include "block/GMBlockSence.h"

#include <algorithm>

#include "block/GMCommon.h"
#include "block/GMScene.h"
#include "block/MainMenu2.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kTag = "block";
constexpr const char* kClick = "sounds/_click.wav";
constexpr float kFadeSeconds = 0.75f;
const tw::Color3B kFadeColor{0, 255, 255};

// Every picture of the screen is needed to play it: a missing one fails the set-up.
bool havePicture(const std::string& picture) {
    // Logs the name as well, so a failed set-up tells which picture was absent.
    if (tw::ui::Picture::exists(picture)) return true;
    TW_LOGE(kTag, "picture \"%s\" not found", picture.c_str());
    return false;
}

// The table has unused slots marked with kNoGame. The loops over one block stop at the first such
// slot, so a block's puzzles must fill its slots from the front; the totals step over them
// instead.
bool isGame(const BlockGameEntry& entry) { return entry.name != GMBlockSence::kNoGame; }

void fadeTo(tw::Scene* scene) {
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(kFadeSeconds, scene, kFadeColor));
}
}  // namespace

tw::Scene* GMBlockSence::createSceneWithIdBlock(int block) {
    // Null here means an unknown block number or a set-up step that failed.
    GMBlockSence* layer = createWithIdBlock(block);
    if (!layer) return nullptr;  // no empty scene: the block menu stays
    tw::Scene* scene = tw::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

GMBlockSence* GMBlockSence::createWithIdBlock(int block) {
    return tw::createNodeWith<GMBlockSence>(&GMBlockSence::initWithIdBlock, block);
}

// The store may hold anything (an old build, a hand-edited file): a stored count is held to what
// the entry can earn and a stored time to what its timer allows, so the sums stay small.
int GMBlockSence::entryStars(const BlockGameEntry& entry) {
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    // With a level of 3, a stored 7 counts as 3 and a stored -2 as 0.
    const int won = std::clamp(store->getIntegerForKey(entry.name, 0), 0, static_cast<int>(entry.level));
    // The achievement adds one star on top, so an entry yields at most its level plus one.
    return won + (store->getBoolForKey(entry.name + "achi", false) ? 1 : 0);
}

int GMBlockSence::getTotalStar() {
    int total = 0;
    // Runs over the whole table, not just the current block.
    for (const BlockGameEntry& entry : GameNames)
        if (isGame(entry)) total += entryStars(entry);
    return total;
}

int GMBlockSence::getTotalTime() {
    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    int total = 0;
    // A time counts only for a puzzle with a stored win; a time without one adds nothing.
    for (const BlockGameEntry& entry : GameNames)
        if (isGame(entry) && store->getIntegerForKey(entry.name, 0) > 0)
            total += std::clamp(store->getIntegerForKey(entry.name + "time", 0), 0, GMScene::kTimeLimit);
    return total;
}

bool GMBlockSence::initWithIdBlock(int block) {
    if (!tw::Layer::init()) return false;
    // Both tables are indexed by the block number.
    if (block < 1 || block > kBlockCount) {
        TW_LOGE(kTag, "block %d does not exist (1 to %d)", block, kBlockCount);
        return false;
    }
    // Cleared for the new screen; it is set once a departure is certain.
    leaving = false;
    // Done before this screen loads its own pictures, so they do not pile up on top of those
    // cached for earlier screens.
    tw::TextureCache::getInstance()->removeAllTextures();
    GMCommon::getInstance()->setCurrentBlock(block);

    // Block 1 starts at entry 0, block 2 at entry kGamesPerBlock, and so on.
    const int first = kGamesPerBlock * (block - 1);
    const std::string title = tw::formatString("UIBlock/NameBlock%d.png", block);
    for (const std::string& p : {std::string("UIBlock/bgUIBlock.png"), std::string("UIBlock/bt_Back1.png"),
                                 std::string("UIBlock/bt_Back2.png"), std::string("UIBlock/bt_Infor1.png"),
                                 std::string("UIBlock/bt_Infor2.png"), title, std::string("UIBlock/bgstar.png"),
                                 std::string("UIBlock/STARA.png"), std::string("tutorial.png")})
        if (!havePicture(p)) return false;
    // Picture names count from 1: the first puzzle of block 2 needs UIBlock/logic21.png.
    for (int k = 0; k < kGamesPerBlock && isGame(GameNames[first + k]); ++k)
        if (!havePicture(tw::formatString("UIBlock/logic%d%d.png", block, k + 1))) return false;

    tw::Sprite* bg = tw::Sprite::create("UIBlock/bgUIBlock.png");
    if (!bg) return false;
    bg->setPosition(640, 400);
    addChild(bg, 0);
    tw::ui::Layout* box = tw::ui::Layout::create();
    if (!box) return false;
    // Added after the background at the same depth, so the buttons are drawn over it.
    addChild(box);

    tw::ui::Button* back = tw::ui::Button::create("UIBlock/bt_Back1.png", "UIBlock/bt_Back1.png", "UIBlock/bt_Back2.png");
    if (!back) return false;
    back->setPosition(110, 720);
    back->setPressedActionEnabled(true);
    back->addTouchEventListener([this](tw::Ref* s, TouchType t) { btnBackEvent(s, t); });
    box->addChild(back);

    tw::ui::CheckBox* info = tw::ui::CheckBox::create("UIBlock/bt_Infor1.png", "UIBlock/bt_Infor1.png",
                                                      "UIBlock/bt_Infor2.png", "UIBlock/bt_Back1.png",
                                                      "UIBlock/bt_Back1.png");
    if (!info) return false;
    info->setPosition(1170, 720);
    info->addEventListener([this](tw::Ref* s, CheckType t) { checkBoxInforEvent(s, t); });
    // Starts unticked to match the tutorial, which is created hidden below.
    info->setSelected(false);
    box->addChild(info);

    tw::ui::ImageView* name = tw::ui::ImageView::create(title);
    if (!name) return false;
    name->setPosition(670, 700);
    box->addChild(name);

    tw::ui::ImageView* starFrame = tw::ui::ImageView::create("UIBlock/bgstar.png");
    if (!starFrame) return false;
    starFrame->setPosition(640, 600);
    box->addChild(starFrame);

    // Sums this block alone; the label sets it against the block's own maximum, as in 7/12.
    int stars = 0;
    for (int k = 0; k < kGamesPerBlock && isGame(GameNames[first + k]); ++k) stars += entryStars(GameNames[first + k]);
    tw::ui::TextBMFont* starLabel =
        tw::ui::TextBMFont::create(tw::formatString("%d/%d", stars, TotalNumberStar[block - 1]), "UIBlock/markerFelt.fnt");
    if (!starLabel) return false;
    starLabel->setName("LbStar");  // scripts read the block's stars by this name
    starLabel->setPosition(200, 30);
    starLabel->setScale(1.5f);
    starFrame->addChild(starLabel);

    for (int k = 0; k < kGamesPerBlock && isGame(GameNames[first + k]); ++k) {
        const int index = first + k;
        // Fills the grid left to right, then down: k = 0 lies at (380, 420), k = 1 at (880, 420)
        // and k = 2 at (380, 160).
        const int row = k / 2;
        const int column = k % 2;
        const std::string picture = tw::formatString("UIBlock/logic%d%d.png", block, k + 1);
        tw::ui::Button* play = tw::ui::Button::create(picture, picture, "");
        if (!play) return false;
        // The tag is the index in the whole table, not the place within the block, because
        // onPlayGame looks the entry up by it.
        play->setTag(index);
        play->setPosition(380.0f + 500 * column, 420.0f - 260 * row);
        play->addTouchEventListener([this](tw::Ref* s, TouchType t) { btnPlayEvent(s, t); });
        const int earned = entryStars(GameNames[index]);
        // Stars run along the button's bottom edge from the left, 50 apart, so the third starts at
        // 100. As children of the button they grow with it while it is pressed.
        for (int j = 0; j < earned; ++j) {
            tw::ui::ImageView* star = tw::ui::ImageView::create("UIBlock/STARA.png");
            if (!star) return false;
            star->setAnchorPoint({0, 0});
            star->setPosition(50.0f * j, 0);
            play->addChild(star);
        }
        box->addChild(play);
    }

    tutorial = tw::ui::ImageView::create("tutorial.png");
    if (!tutorial) return false;
    tutorial->setPosition(640, 350);
    tutorial->setTouchEnabled(true);  // an open tutorial keeps taps off the puzzles under it
    tutorial->setVisible(false);
    // Depth 5 puts it over the background and the buttons, which are at 0.
    addChild(tutorial, 5);

    auto* keys = tw::EventListenerKeyboard::create();
    // Acts when the key is released, as the on-screen back button does with a touch.
    keys->onKeyReleased = [this](tw::KeyCode k, tw::Event* e) { onKeyReleased(k, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void GMBlockSence::playClick() { GMCommon::getInstance()->playEffect(kClick, false); }

void GMBlockSence::btnPlayEvent(tw::Ref* sender, TouchType type) {
    // During the fade this screen can still get touches; without this test a second tap would
    // replace the scene again.
    if (leaving) return;
    auto* button = dynamic_cast<tw::ui::Widget*>(sender);
    if (!button) return;
    switch (type) {
        case TouchType::BEGAN:
            playClick();
            button->setScale(1.1f);
            break;
        case TouchType::ENDED:
            onPlayGame(sender);
            // Needed even after a tap that should start a puzzle: if the puzzle could not be
            // created, the screen stays and its button must look unpressed.
            button->setScale(1.0f);
            break;
        // The finger left the button, so the size is restored and no puzzle starts.
        case TouchType::CANCELED: button->setScale(1.0f); break;
        default: break;
    }
}

void GMBlockSence::onPlayGame(tw::Ref* sender) {
    auto* button = dynamic_cast<tw::ui::Widget*>(sender);
    if (!button) return;
    const int index = button->getTag();
    const BlockGameEntry* entry = blockGameEntry(index);
    if (!entry) return;  // only this screen's buttons call here, each tagged with its entry
    GMScene* layer = entry->create();
    const std::string name = entry->name;
    // The name and this key are the ones entryStars reads, so the suffix must stay the same in
    // both places for a win to show up as stars.
    const std::string achievement = name + "achi";
    const LevelGame level = entry->level;
    if (!layer) return;
    // Set only once the puzzle exists, so a failed creation leaves the menu working.
    leaving = true;
    layer->setIndexGame(index);
    layer->playIndex = index;  // Next, Replay and the progress of the win read it
    fadeTo(GMCommon::getInstance()->createScene(layer, name, achievement, level));
}

void GMBlockSence::checkBoxInforEvent(tw::Ref*, CheckType type) {
    playClick();
    // The tutorial follows the box's state instead of toggling, so the two cannot drift apart.
    tutorial->setVisible(type == CheckType::SELECTED);
}

void GMBlockSence::goBack() {
    tw::Scene* menu = MainMenu2::createScene();
    if (!menu) return;  // the menu logged why; this screen stays usable
    fadeTo(menu);
    // Reached only when the menu was made; otherwise the flag would lock the player out of a
    // screen that is still showing.
    leaving = true;
}

void GMBlockSence::btnBackEvent(tw::Ref*, TouchType type) {
    if (leaving) return;
    // The click sounds on the press, while the departure waits for the release, so sliding off the
    // button cancels it.
    if (type == TouchType::BEGAN) {
        playClick();
    } else if (type == TouchType::ENDED) {
        goBack();
    }
}

void GMBlockSence::onKeyReleased(tw::KeyCode key, tw::Event*) {
    // Other keys are ignored, and so is Back once a departure has begun.
    if (leaving || key != tw::KeyCode::Back) return;
    playClick();
    goBack();
}
