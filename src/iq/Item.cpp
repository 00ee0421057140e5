/*
 * Carries a tapped piece through one jump and tells its owner when it has ended. A touch whose
 * point lies in boundingBox reaches processJumping, which asks the owner's checkFocusForItem,
 * takes a row from jumpFor by status and starts the motion. The status changes as the jump starts,
 * while processWhenJumpFinish comes kJumpSeconds later, so the owner then reads the new status.
 */
#include "iq/Item.h"

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/assets/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "iq/GameScr.h"

namespace {
struct Jump {
    bool toBoat;   // else to a bank place
    bool toRight;  // which bank place (when not to the boat)
    float height;
    float turn;    // degrees; 0: no turn
    bool moves;
    int newStatus;  // kKeep: unchanged
};
constexpr int kKeep = 0x7fffffff;

// Statuses 2 and 1 are a pair, as are -2 and -1: a piece at 2 jumps to the boat and becomes 1, and
// a tap there sends it back to posRightOnLand as 2. Statuses 3, -3 and 4 also go to the boat but
// keep their number; an unlisted status stays put.
Jump jumpFor(int status) {
    switch (status) {
        case 2: return {true, false, 150, -360, true, 1};
        case 1: return {false, true, 150, 360, true, 2};
        case -2: return {true, false, 150, 360, true, -1};
        case -1: return {false, false, 150, -360, true, -2};
        case 3: return {true, false, 250, -360, true, 3};
        case -3: return {true, false, 250, 360, true, -3};
        case 4: return {true, false, 250, 0, true, 4};
        case 5:
        case 6: return {false, true, 250, 0, true, kKeep};
        default: return {false, false, 0, 0, false, kKeep};
    }
}
}  // namespace

bool Item::initItem(const std::string& picture, GameScr* screen) {
    if (!initWithFile(picture)) return false;
    owner = screen;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& touches, tw::Event*) { onTouchesBegan(touches); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The piece is drawn at `right` whatever startStatus says.
void Item::place(int tag, int startStatus, tw::Vec2 right, tw::Vec2 left) {
    setTag(tag);
    status = startStatus;
    setPosition(right);
    posRightOnLand = right;
    posLeftOnLand = left;
}

void Item::wearLetter(const std::string& letter, float chest) {
    auto mark = std::make_shared<tw::PictureCaption>();
    mark->texts[""] = letter;
    mark->hasAt = true;
    mark->at = {getContentSize().width / 2, getContentSize().height * chest};
    mark->size = kLetterSize;
    // White with a dark rim reads on every shirt colour.
    mark->color = tw::Color4B{255, 255, 255, 255};
    mark->hasOutline = true;
    mark->outline = tw::Color4B{30, 30, 40, 255};
    setOwnCaption(std::move(mark));
}

void Item::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty()) return;
    if (boundingBox().containsPoint(touches.front()->getLocation())) processJumping();
}

void Item::onExit() {
    tw::Sprite::onExit();
    getEventDispatcher()->removeEventListenersForTarget(this, true);
}

tw::Rect Item::boundingBox() {
    return getNodeToWorldTransform().apply(tw::Rect{{0, 0}, getContentSize()});
}

void Item::processJumping() {
    if (!owner || !owner->checkFocusForItem(this)) return;
    Sound::getInstance()->startSound(3);
    const Jump j = jumpFor(status);
    if (j.moves) {
        // Asked before setStatus below, so the owner still sees the old status while it names the
        // place.
        const tw::Vec2 target = j.toBoat ? owner->getPostionBoat() : (j.toRight ? posRightOnLand : posLeftOnLand);
        tw::FiniteTimeAction* jump = tw::JumpTo::create(kJumpSeconds, target, j.height, 1);
        if (j.turn != 0) jump = tw::Spawn::create(jump, tw::RotateBy::create(kJumpSeconds, j.turn));
        runAction(jump);
        if (j.newStatus != kKeep) setStatus(j.newStatus);
    }
    // This part runs even when the status has no move, so an accepted tap is still reported. The
    // delay is an action of this piece: stopping all its actions before it ends drops the report.
    GameScr* screen = owner;
    runAction(tw::Sequence::create(tw::DelayTime::create(kJumpSeconds),
                                   tw::CallFunc::create([screen, this] { screen->processWhenJumpFinish(this); })));
}
