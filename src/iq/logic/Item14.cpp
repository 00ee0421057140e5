/*
 * One tile of a jumping board: a base picture with two marks on it, one for the first tile and one
 * for tiles open to a jump. A touch goes to the owner's checkFocusForItem only while isCanJump
 * holds. The switchStatus methods change flags and marks together; isFirstJump fixes the mark and
 * protects the tile from dying, and isDie blocks any return to the other states.
 */
#include "iq/logic/Item14.h"

#include <new>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/assets/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "iq/GameScr.h"

Item14* Item14::create(GameScr* owner, int row, int col) {
    return tw::createNodeWith<Item14>(&Item14::initTile, owner, row, col);
}

bool Item14::initTile(GameScr* screen, int r, int c) {
    isFirstJump = false;
    // Open from the start, so a tile can be tapped before any status has been set.
    isCanJump = true;
    isDie = false;
    owner = screen;
    row = r;
    col = c;
    // Numbers the tiles four to a row, rows from 1: row 4, col 3 gives 3 + 16 - 4 = 15, the
    // reference tile used below.
    const std::string prefix = tw::formatString("gameLayer/g14_%d_", col + 4 * row - 4);
    if (!initWithFile(prefix + "2.png")) return false;
    // The horse's size on this tile, against the reference tile.
    tw::Texture* reference = tw::TextureCache::getInstance()->addImage("gameLayer/g14_15_1.png");
    // A zero height would break the division that follows.
    if (!reference || reference->contentSize().height <= 0) return false;
    // A tile 120 high against a reference of 100 gives 1.2, and so a fall of 120 in
    // switchStatusDie.
    gmScale = getContentSize().height / reference->contentSize().height;

    canJumpMark = tw::Sprite::create(prefix + "3.png");
    firstMark = tw::Sprite::create(prefix + "1.png");
    if (!canJumpMark || !firstMark) return false;
    const tw::Vec2 middle{getContentSize().width / 2, getContentSize().height / 2};
    for (tw::Sprite* mark : {canJumpMark, firstMark}) {
        mark->setPosition(middle);
        mark->setVisible(false);
        addChild(mark);
    }

    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Item14::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !owner) return;
    if (boundingBox().containsPoint(touches.front()->getLocation()) && isCanJump) owner->checkFocusForItem(this);
}

void Item14::switchStatusFirstJump() {
    isFirstJump = true;
    firstMark->setVisible(true);
    canJumpMark->setVisible(false);
}

void Item14::switchStatusCanJump() {
    if (isDie) return;
    isCanJump = true;
    // The first tile takes the flag but keeps its own mark; switchStatusNormal does the same.
    if (isFirstJump) return;
    firstMark->setVisible(false);
    canJumpMark->setVisible(true);
}

void Item14::switchStatusNormal() {
    if (isDie) return;
    isCanJump = false;
    if (isFirstJump) return;
    firstMark->setVisible(false);
    canJumpMark->setVisible(false);
}

void Item14::switchStatusDie() {
    if (isFirstJump) return;
    // Must run before isDie is set, since switchStatusNormal returns early on a dead tile and
    // would leave isCanJump and the mark on.
    switchStatusNormal();
    isDie = true;
    runAction(tw::Sequence::create(tw::MoveBy::create(kFallSeconds, {0, -100 * gmScale}),
                                   tw::CallFunc::create([this] { finishDie(); })));
}

// The tile is hidden, not removed, so pointers to it stay valid.
void Item14::finishDie() { setVisible(false); }
