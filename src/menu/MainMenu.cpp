/*
 * Builds a menu from a background and a button layout, then turns button taps into scene changes.
 * Touches on the puzzle buttons and the mini-game button pass through one helper that handles the
 * press effect and lets only a finished press through. A puzzle button's tag then selects the
 * puzzle, which is built by name and handed to GameScr, while the mini-game button fades to the
 * arcade menu. Brightness set during set-up serves later as the lock that the tap handler checks.
 */
#include "menu/MainMenu.h"

#include "app/Sound.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/LayoutReader.h"
#include "iq/GameScr.h"
#include "iq/PuzzleOrder.h"
#include "menu/LaunchTables.h"

namespace {
constexpr const char* kTag = "menu";
constexpr int kPuzzles = 35;

// This menu's buttons grow while pressed. The button, when a press ended on it; else null.
tw::ui::Widget* releasedButton(tw::Ref* sender, MainMenu::TouchType type) {
    // Null for a null sender as well as for one that is no widget.
    auto* button = dynamic_cast<tw::ui::Widget*>(sender);
    if (!button) return nullptr;
    switch (type) {
        case MainMenu::TouchType::BEGAN: button->setScale(1.1f); return nullptr;
        // CANCELED has to restore the scale as ENDED does, or a press that slides off would leave
        // the button enlarged.
        case MainMenu::TouchType::CANCELED: button->setScale(1.0f); return nullptr;
        case MainMenu::TouchType::ENDED: button->setScale(1.0f); return button;
        default: return nullptr;
    }
}
}  // namespace

MainMenu* MainMenu::create() { return tw::createNode<MainMenu>(); }

// Returns 0 for a tag with no puzzle. Tags 13 and 33 both give 33, and 36 gives 0.
int MainMenu::puzzleForTag(int tag) {
    if (tag == 13) return 33;  // this menu's button 13 always opened puzzle 33
    return tag >= 1 && tag <= kPuzzles ? tag : 0;
}

bool MainMenu::init() {
    if (!tw::Layer::init()) return false;
    // Runs before the layouts load, so the pictures they bring in stay cached.
    tw::TextureCache::getInstance()->removeAllTextures();

    tw::ui::Widget* background = tw::ui::LayoutReader::createFromFile(kBackgroundFile);
    if (!background) return false;  // the reader logged the file and what is wrong
    addChild(background);
    for (const char* bank : {"bosong_trai", "bosong_phai"})
        if (tw::ui::Widget* w = tw::ui::Helper::seekWidgetByName(background, bank)) w->setVisible(false);

    tw::ui::Widget* root = tw::ui::LayoutReader::createFromFile(kLayoutFile);
    if (!root) return false;
    addChild(root);

    tw::KeyValueStore* store = tw::KeyValueStore::getInstance();
    store->setIntegerForKey("gamelevel", 36);
    store->flush();
    const int level = store->getIntegerForKey("gamelevel", 1);

    for (int i = 1; i <= kButtons; ++i) {
        tw::ui::Widget* button = tw::ui::Helper::findWidget(root, kLayoutFile, tw::formatString("IMG_game%d", i), kTag);
        // A button absent from the layout is skipped and the rest still work.
        if (!button) continue;
        button->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventSelectGame(s, t); });
        // Dimming doesn't remove the listener: the button still grows and sounds, but
        // processSelectGame stops there. At level 36, button 36 stays bright.
        if (level < i) button->setBright(false);
    }

    // The stored value true means silent, despite the key's name; with nothing stored, sound is
    // on.
    Sound::getInstance()->setSoundOff(store->getBoolForKey("SOUND_ON_OFF", false));

    if (tw::ui::Widget* mini = tw::ui::Helper::findWidget(root, kLayoutFile, "Minigame", kTag))
        mini->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventMiniGame(s, t); });
    return true;
}

void MainMenu::touchEventSelectGame(tw::Ref* sender, TouchType type) {
    if (tw::ui::Widget* button = releasedButton(sender, type)) processSelectGame(button);
}

void MainMenu::processSelectGame(tw::ui::Widget* button) {
    if (!button) return;
    Sound::getInstance()->startSound(0);
    // The layout's tag decides the puzzle, not the number in the widget's name.
    const int puzzle = puzzleForTag(button->getTag());
    // A dimmed button's puzzle would be built only to be dropped: building nothing is the same.
    if (puzzle == 0 || !button->isBright()) return;
    // The puzzle keeps its own index: this menu writes none.
    GameScr::replaceWithPuzzle(PuzzleOrder::create(tw::formatString("Game%d", puzzle).c_str()));
}

void MainMenu::touchEventMiniGame(tw::Ref* sender, TouchType type) {
    if (!releasedButton(sender, type)) return;
    Sound::getInstance()->startSound(0);
    // If the arcade scene can't be built, this menu stays.
    if (tw::Scene* arcade = LaunchTables::createArcadeMenu())
        tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(0.75f, arcade, tw::Color3B{0, 255, 255}));
}

void MainMenu::onKeyReleased(tw::KeyCode key, tw::Event*) {
    if (key == tw::KeyCode::Back) tw::Director::getInstance()->end();
}
