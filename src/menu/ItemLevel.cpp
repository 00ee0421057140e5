/*
 * Builds puzzle cards with a padlock and stacks them in columns of two. TwoItemLevel::initTwoLevel
 * gives both cards a zero-based level and a picture, and locks those beyond the chapter's stored
 * progress. A touch lands on a card's picture, passes through onLevelItemTouched and reaches the
 * callback set with addEventSelectLevel.
 */
#include "menu/ItemLevel.h"

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"

using tw::ui::Widget;

ItemLevel* ItemLevel::create() { return tw::createNode<ItemLevel>(); }

bool ItemLevel::init() {
    if (!Layout::init()) return false;
    setTouchEnabled(true);
    setEnabled(true);
    setContentSize({307, 240});
    picture_ = tw::ui::ImageView::create("qs1.png");
    if (!picture_) return false;
    picture_->setAnchorPoint({0, 0});
    picture_->setPosition(0, 0);
    picture_->setTouchEnabled(true);
    addChild(picture_);
    lock_ = tw::ui::ImageView::create("lock.png");
    if (!lock_) return false;
    lock_->setVisible(false);
    // Measured on qs1.png, before initTwoLevel loads the card's own picture. The padlock is not
    // moved afterwards, so it stays centred only if those pictures have the same size.
    tw::Size s = picture_->getContentSize();
    lock_->setPosition(s.width / 2, s.height / 2);
    picture_->addChild(lock_);
    return true;
}

void ItemLevel::setLock(bool locked) {
    lock_->setVisible(locked);
    locked_ = true;  // only ever asked to lock; an item is never unlocked in place
}

TwoItemLevel* TwoItemLevel::create() { return tw::createNode<TwoItemLevel>(); }

bool TwoItemLevel::init() {
    if (!Layout::init()) return false;
    setContentSize({307, 480});
    upper_ = ItemLevel::create();
    lower_ = ItemLevel::create();
    if (!upper_ || !lower_) return false;
    addChild(upper_);
    addChild(lower_);
    for (ItemLevel* item : {upper_, lower_}) {
        item->picture()->addTouchEventListener(
            [this, item](tw::Ref*, Widget::TouchEventType type) { onLevelItemTouched(item, type); });
    }
    return true;
}

void TwoItemLevel::initTwoLevel(int index, const std::string& prefix, int last, int chapter) {
    const int progress = LibUserDefautl::getInstance()->getLevel(chapter);
    upper_->setLevel(index);
    upper_->picture()->loadTexture(tw::formatString("%s%d.png", prefix.c_str(), index + 1));
    // The cards sit 280 apart (260 and -20) and are 240 high, which leaves a gap of 40.
    upper_->setPosition(0, 260);
    if (index < last) {
        lower_->setLevel(index + 1);
        lower_->setPosition(0, -20);
        lower_->picture()->loadTexture(tw::formatString("%s%d.png", prefix.c_str(), index + 2));
    } else {
        lower_->setVisible(false);
    }
    // A level equal to the progress is still open: with progress 3, levels 0 to 3 can be played
    // and 4 is locked.
    if (upper_->getLevel() > progress) upper_->setLock(true);
    if (lower_->isVisible() && lower_->getLevel() > progress) lower_->setLock(true);
}

// A locked card swallows the touch without a callback. The level passed on is zero-based, unlike
// the picture numbers.
void TwoItemLevel::onLevelItemTouched(ItemLevel* item, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    if (onSelect_ && !item->getIsLock()) onSelect_(item->getLevel());
}
