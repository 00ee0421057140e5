/*
 * Runs one candy box: its two buttons move candies between count and the weight held by Game28,
 * while a tap on the box itself opens or closes it. Each button press changes count at once, then
 * locks the box through isCanFocus until updateButton runs half a second later and sets both
 * buttons for the new count. After setIsChooiseIt a tap no longer opens the box but reports it to
 * the game as the player's choice. showFake then marks the box if it was the light one.
 */
#include "iq/measures/Item28.h"

#include <new>

#include "engine/base/Log.h"

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "iq/measures/Game28.h"

namespace {
constexpr int kRevealZ = 11;  // above the count label (10)

// Shared by both buttons. The action runs on release, so a cancelled touch restores the size and
// changes nothing.
void press(tw::Ref* sender, tw::ui::Widget::TouchEventType type, const std::function<void()>& act) {
    auto* button = static_cast<tw::ui::Button*>(sender);
    using T = tw::ui::Widget::TouchEventType;
    switch (type) {
        case T::BEGAN: button->setScale(1.1f); break;
        case T::CANCELED: button->setScale(1.0f); break;
        case T::ENDED:
            button->setScale(1.0f);
            // A bright button is the one that may not act.
            if (!button->isBright()) act();
            break;
        default: break;
    }
}
}  // namespace

Item28* Item28::create(GameScr* owner, bool fake) {
    return tw::createNode<Item28>(owner, fake);
}

bool Item28::init(GameScr* screen, bool fake) {
    // Item's picture and touch handling (a touch inside the box calls processJumping).
    if (!initItem("gameLayer/g28_box_true_close.png", screen)) return false;
    isChooseMode = false;
    isCanFocus = true;
    owner = screen;
    isFake = fake;

    countLabel = tw::ui::TextBMFont::create("0", "game9Key/fontWhite.fnt");
    if (!countLabel) return false;
    countLabel->setPosition(55, 60);
    countLabel->setColor({0, 0, 0});
    addChild(countLabel, 10);

    setAnchorPoint({0.5f, 0});
    capacity = kCapacity;
    // The box starts full, so nothing of it is on the scale yet and count can rise again only
    // after a candy has been taken out.
    count = kCapacity;
    updateNumber();
    // This is the weight of one candy, not of the box. Four candies taken out add 4 * 15 = 60 for
    // a fake box and 4 * 20 = 80 for a real one.
    weight = fake ? kFakeWeight : kWeight;

    const tw::Size box = getContentSize();
    focusPanel = tw::Sprite::create("gameLayer/g28_focus_bg.png");
    if (!focusPanel) return false;
    focusPanel->setPosition(box.width / 2, box.height - 10);
    focusPanel->setAnchorPoint({0.5f, 0});
    focusPanel->setScale(1.2f);
    addChild(focusPanel);
    const tw::Size panel = focusPanel->getContentSize();

    downButton = tw::ui::Button::create("gameLayer/g28_focus_down1.png", "gameLayer/g28_focus_down1.png",
                                        "gameLayer/g28_focus_down2.png");
    upButton = tw::ui::Button::create("gameLayer/g28_focus_up1.png", "gameLayer/g28_focus_up1.png",
                                      "gameLayer/g28_focus_up2.png");
    if (!downButton || !upButton) return false;
    downButton->setPosition(panel.width * 0.25f + 5, panel.height * 0.5f + 5);
    downButton->addTouchEventListener([this](tw::Ref* s, tw::ui::Widget::TouchEventType t) { touchEventBtDown(s, t); });
    focusPanel->addChild(downButton);
    upButton->setPosition(panel.width * 0.75f - 5, panel.height * 0.5f + 5);
    upButton->addTouchEventListener([this](tw::Ref* s, tw::ui::Widget::TouchEventType t) { touchEventBtUp(s, t); });
    focusPanel->addChild(upButton);

    openPicture = tw::Sprite::create("gameLayer/g28_box_true_open.png");
    chooseMarker = tw::Sprite::create("gameLayer/g28_chooseit.png");
    if (!openPicture || !chooseMarker) return false;
    openPicture->setPosition(box.width / 2, box.height / 2);
    addChild(openPicture, 2);
    // Where the closed box's panel would be, on its lid: clear of the count it asks about.
    chooseMarker->setPosition(focusPanel->getPositionX(), focusPanel->getPositionY());
    chooseMarker->setAnchorPoint({0.5f, 0});
    chooseMarker->setVisible(false);
    addChild(chooseMarker, 3);
    // Has to come after the panel, both buttons and the open picture are created, since CloseBox
    // uses all four without a null test.
    CloseBox();
    return true;
}

// The owner can refuse a tap through checkFocusForItem. In choose mode the tap ends in
// choisedItem, with no sound and no delayed processWhenJumpFinish; otherwise it toggles the box
// and reports back after kPressSeconds.
void Item28::processJumping() {
    if (!owner || !owner->checkFocusForItem(this)) return;
    if (isChooseMode) {
        choisedItem();
        return;
    }
    if (isOpen) CloseBox();
    else OpenBox();
    GameScr* screen = owner;
    runAction(tw::Sequence::create(tw::DelayTime::create(kPressSeconds),
                                   tw::CallFunc::create([screen, this] { screen->processWhenJumpFinish(this); })));
    Sound::getInstance()->startSound(3);
}

void Item28::updateNumber() { countLabel->setString(tw::formatString("%d", count)); }

// The lock is tested first, so a box in the middle of a press reports kBusy even when its count is
// 0 or 20.
int Item28::getTypeCrease() {
    if (!isCanFocus) return kBusy;
    if (count == 0) return kEmpty;
    if (count == capacity) return kFull;
    return kBetween;
}

void Item28::updateButton() {
    // Must precede getTypeCrease, which would otherwise answer kBusy and leave both buttons
    // bright, that is, refusing. With count 20 the answer is kFull: the up button goes dim and may
    // take a candy out, while the down button stays bright and is refused.
    isCanFocus = true;
    switch (getTypeCrease()) {
        case kEmpty: upButton->setBright(true); downButton->setBright(false); break;
        case kFull: upButton->setBright(false); downButton->setBright(true); break;
        case kBetween: upButton->setBright(false); downButton->setBright(false); break;
        default: upButton->setBright(true); downButton->setBright(true); break;
    }
}

void Item28::deCreaseNumber() {
    // The count is checked here as well as by the button's brightness, which is refreshed only
    // after the delay. When the last candy leaves, the up button stays dim for another half
    // second, and this line turns the extra press away.
    if (!isCanFocus || count <= 0) return;
    isCanFocus = false;
    --count;
    updateNumber();
    runAction(tw::Sequence::create(tw::DelayTime::create(kPressSeconds), tw::CallFunc::create([this] { updateButton(); })));
    Sound::getInstance()->startSound(3);
    // With an owner of another type the count still changes, but no weight is reported and no
    // candy effect runs.
    if (auto* game = dynamic_cast<Game28*>(owner)) {
        game->addWeightTogame(weight);
        game->runEffectCandy(2, this);
    }
}

void Item28::inCreaseNumber() {
    if (!isCanFocus || count >= capacity) return;
    isCanFocus = false;
    ++count;
    updateNumber();
    runAction(tw::Sequence::create(tw::DelayTime::create(kPressSeconds), tw::CallFunc::create([this] { updateButton(); })));
    Sound::getInstance()->startSound(3);
    if (auto* game = dynamic_cast<Game28*>(owner)) {
        // Takes off what deCreaseNumber added for one candy, so the scale returns to its old value
        // as long as weight is not changed in between.
        game->addWeightTogame(-weight);
        game->runEffectCandy(1, this);
    }
}

void Item28::touchEventBtDown(tw::Ref* sender, tw::ui::Widget::TouchEventType type) {
    press(sender, type, [this] { inCreaseNumber(); });
}

void Item28::touchEventBtUp(tw::Ref* sender, tw::ui::Widget::TouchEventType type) {
    press(sender, type, [this] { deCreaseNumber(); });
}

void Item28::OpenBox() {
    // An open box is left as it is; going on would call updateButton and lift the lock of a press
    // still in progress.
    if (isOpen) return;
    isOpen = true;
    focusPanel->setVisible(true);
    openPicture->setVisible(true);
    downButton->setEnabled(true);
    upButton->setEnabled(true);
    updateButton();
}

// Neither count nor the game's weight is touched, so candies already taken out stay on the scale
// while the box is closed.
void Item28::CloseBox() {
    isOpen = false;
    focusPanel->setVisible(false);
    openPicture->setVisible(false);
    downButton->setEnabled(false);
    upButton->setEnabled(false);
}

void Item28::setIsChooiseIt() {
    // Closing comes first because the marker stands where the open box's panel would be. Only init
    // turns choose mode off again.
    CloseBox();
    isChooseMode = true;
    chooseMarker->setVisible(true);
}

void Item28::choisedItem() {
    // A mark that fails to load is skipped, and the choice still reaches the game.
    if (tw::Sprite* mark = tw::Sprite::create("gameLayer/g28_chooised.png")) {
        mark->setAnchorPoint({0.5f, 0});
        mark->setPosition(focusPanel->getPositionX(), focusPanel->getPositionY());
        addChild(mark, 4);
    }
    chooseMarker->setVisible(false);
    if (auto* game = dynamic_cast<Game28*>(owner)) game->todoChoiseItem(this);
}

// On a real box this just hides the marker, so it can be called without asking first which box is
// fake.
void Item28::showFake() {
    if (isFake) {
        if (tw::Sprite* mark = tw::Sprite::create("gameLayer/g28_box_false.png")) {
            mark->setPosition(openPicture->getPosition());
            // Over the count, which no longer matters: the mark is the answer the player reads.
            addChild(mark, kRevealZ);
        }
    }
    chooseMarker->setVisible(false);
}
