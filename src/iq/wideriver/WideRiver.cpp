/*
 * Carries a crossing from tap to verdict. A tapped rider asks its owner, jumps, and reports back
 * when the jump time is over; then its seat is booked or freed. A released arrow moves the boat's
 * status on by one landing and starts the boat and the camera together; on arrival the seated
 * riders take the new landing, checkWin judges, and the controls open again. Setting up has a
 * fixed order: buildWorld makes the world node, moorBoat puts the boat into it, and addControls
 * adds the arrows.
 */
#include "iq/wideriver/WideRiver.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Picture.h"

namespace wideriver {

namespace {
constexpr float kHalfScreenW = 640, kHalfScreenH = 400;
// The farthest point the camera centres on. For x, 640 - 1920 gives -1280, the world's leftmost
// position.
constexpr float kMaxX = 1920, kMaxY = 1200;

// Points within half a screen of the start leave the world at 0; farther ones are centred until
// the limit is reached.
float follow(float v, float half, float most) {
    if (v < half) return 0;
    return half - std::min(std::trunc(v), most);
}
}  // namespace

// With the boat at x 1980 the world goes to -1280, at 1260 to -620, and at 580 to 0. A y of 240 is
// under half a screen, so the height stays 0.
tw::Vec2 cameraTarget(tw::Vec2 p) { return {follow(p.x, kHalfScreenW, kMaxX), follow(p.y, kHalfScreenH, kMaxY)}; }

bool dragTarget(float startX, float dx, float* x) {
    const float to = startX + dx;
    // Both edges are excluded. From -1280 a drag of 100 gives -1180 and is taken, while one of -10
    // is refused and *x is left untouched. The negated test refuses a NaN as well.
    if (!(to > kWorldLeftmost && to < kWorldRightmost)) return false;
    *x = to;
    return true;
}

tw::ui::Button* createArrow(tw::ui::Button* go, bool left) {
    const char* normal = left ? "gameLayer/g16_left_1.png" : "gameLayer/g16_right_1.png";
    const char* dimmed = left ? "gameLayer/g16_left_2.png" : "gameLayer/g16_right_2.png";
    // A button would quietly draw nothing for a missing picture; an arrow nobody sees cannot be
    // played, so the puzzle refuses to start instead.
    if (!go || !tw::ui::Picture::exists(normal) || !tw::ui::Picture::exists(dimmed)) {
        TW_LOGE("iq", "the arrow buttons need \"%s\" and \"%s\"", normal, dimmed);
        return nullptr;
    }
    // The normal picture also serves as the pressed one; the third is shown while the arrow is not
    // bright.
    tw::ui::Button* arrow = tw::ui::Button::create(normal, normal, dimmed);
    if (!arrow) return nullptr;
    // Beside the inert Go, 10 points clear of its edge, rather than with its centre there: a tap
    // on Go's ends must not row the boat.
    const float offset = go->getContentSize().width * 0.5f + arrow->getContentSize().width * 0.5f + 10;
    arrow->setPosition(go->getPosition() + tw::Vec2{left ? -offset : offset, 0});
    return arrow;
}

}  // namespace wideriver

// --- the riders ---------------------------------------------------------------------------------

void WideRiverItem::processJumping() {
    // A refused tap ends here, before any sound, jump or report.
    if (!owner || !owner->checkFocusForItem(this)) return;
    Sound::getInstance()->startSound(3);
    if (status == 1 || status == 0 || status == -1) {
        tw::Vec2 target;
        if (!isOnBoat) target = owner->getPostionBoat();
        else if (status == 1) target = posRightOnLand;
        else if (status == 0) target = posMidOnLand;
        else target = posLeftOnLand;
        // Asked before isOnBoat flips below, since a rider may choose its direction by whether it
        // is boarding or leaving.
        const float turn = jumpTurn();
        tw::FiniteTimeAction* jump = tw::JumpTo::create(kJumpSeconds, target, kJumpHeight, 1);
        // The turn and the jump last equally long, so the rider lands upright after a full circle.
        if (turn != 0) jump = tw::Spawn::create(jump, tw::RotateBy::create(kJumpSeconds, turn));
        runAction(jump);
        // Flipped at take-off, while the seat is booked only after landing; in between, the flag
        // and the boat's seats disagree.
        isOnBoat = !isOnBoat;
        if (tw::Node* world = getParent()) world->reorderChild(this, isOnBoat ? kZOnBoat : kZOnLand);
    }
    GameScr* screen = owner;
    // This timer belongs to the rider, so stopping the rider's actions before it lands also drops
    // the report and leaves the seats as they were.
    runAction(tw::Sequence::create(tw::DelayTime::create(kJumpSeconds),
                                   tw::CallFunc::create([screen, this] { screen->processWhenJumpFinish(this); })));
}

// --- the boat ------------------------------------------------------------------------------------

WideBoat* WideBoat::create(tw::Sprite* back, const char* front, int seats, const Landings& at) {
    return tw::createNodeWith<WideBoat>(&WideBoat::initWideBoat, back, front, seats, at);
}

bool WideBoat::initWideBoat(tw::Sprite* back, const char* front, int seats, const Landings& at) {
    if (!initBoat(back, front, seats)) return false;
    pointRight = at.right;
    pointLeft = at.left;
    pointMid = at.mid;
    return true;
}

// A status other than 1 and -1 is taken as the island.
tw::Vec2 WideBoat::getNextPoint() {
    if (status == 1) return pointRight;
    if (status == -1) return pointLeft;
    return pointMid;
}

// --- the crossing --------------------------------------------------------------------------------

bool WideRiverCrossing::buildWorld() {
    // Has to exist before moorBoat, which hangs the boat and its back picture on it.
    worldNode = tw::Node::create();
    addChild(worldNode, 0);
    background = tw::ui::LayoutReader::createFromFile("gameBG16/gameBG16.json");
    if (!background) return false;  // the reader named the file and the fault
    worldNode->addChild(background, 0);
    return true;
}

bool WideRiverCrossing::moorBoat(const char* backPicture, int backZ,
                                 const std::function<WideBoat*(tw::Sprite*)>& make) {
    tw::Sprite* back = tw::Sprite::create(backPicture);
    if (!back) return false;
    worldNode->addChild(back, backZ);
    // The back picture is made first because the boat receives it when it is created.
    boat = make(back);
    if (!boat) return false;
    back->setPosition(boat->getPointRight());
    boat->setPosition(boat->getPointRight());
    worldNode->addChild(boat, 5);
    worldNode->setPosition(wideriver::kWorldLeftmost, 0);
    return true;
}

bool WideRiverCrossing::addControls() {
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    listener->onTouchesMoved = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesMoved(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    dragAllowed = true;
    // Go takes no touches but still serves as the anchor from which both arrows are placed.
    btGo->setTouchEnabled(false);
    leftArrow = wideriver::createArrow(btGo, true);
    rightArrow = wideriver::createArrow(btGo, false);
    if (!leftArrow || !rightArrow) return false;
    for (tw::ui::Button* arrow : {leftArrow, rightArrow}) {
        arrow->addTouchEventListener([this](tw::Ref* s, TouchType t) { touchEventBT_RIGHT_LEFT(s, t); });
        addChild(arrow, 2);
    }
    return true;
}

// Moves are measured from this position and the touch's own start, so they don't add up errors
// from one event to the next.
void WideRiverCrossing::onTouchesBegan(const std::vector<tw::Touch*>&) { dragStartX = worldNode->getPositionX(); }

void WideRiverCrossing::onTouchesMoved(const std::vector<tw::Touch*>& touches) {
    // While the boat crosses, the camera's move owns the world's position, and a drag would fight
    // it.
    if (!dragAllowed || touches.empty()) return;
    const tw::Touch* t = touches.front();
    float x = 0;
    if (wideriver::dragTarget(dragStartX, t->getLocation().x - t->getStartLocation().x, &x))
        worldNode->setPositionX(x);
}

bool WideRiverCrossing::mayBoard(Item* rider) {
    if (rider->getStatus() != boat->getStatus()) return false;
    // The last two tests let a seated rider leave a full boat; without them nobody could get off.
    return !boat->full() || boat->getItem1OnBoat() == rider || boat->getItem2OnBoat() == rider;
}

void WideRiverCrossing::processWhenJumpFinish(tw::Node* node) {
    auto* p = dynamic_cast<WideRiverItem*>(node);
    if (!p) return;
    // The flag was flipped at take-off, so here it means that the rider has just boarded. If the
    // first seat was given up while the second is taken, the next rider fills the first.
    if (p->getIsOnBoat()) {
        if (!boat->getItem1OnBoat()) boat->setItem1OnBoat(p);
        else if (!boat->full()) boat->setItem2OnBoat(p);
    } else if (boat->getItem1OnBoat() == p) {
        boat->setItem1OnBoat(nullptr);
    } else if (boat->getItem2OnBoat() == p) {
        boat->setItem2OnBoat(nullptr);
    }
    // Runs after the seats are booked, so a puzzle's own step sees the new seating; only then may
    // the next rider be tapped.
    riderMoved();
    updateStatusButton();
    itemReady = true;
}

void WideRiverCrossing::updateStatusButton() {
    // Needs the boat and both arrows. At the left bank the left arrow is bright and the right one
    // can row; at the island both are dimmed and both can row.
    const int landing = boat->getStatus();
    leftArrow->setBright(landing == -1);
    rightArrow->setBright(landing == 1);
}

void WideRiverCrossing::touchEventBT_RIGHT_LEFT(tw::Ref* sender, TouchType type) {
    auto* arrow = dynamic_cast<tw::ui::Button*>(sender);
    if (!arrow) return;
    switch (type) {
        case TouchType::BEGAN:
            arrow->setScale(1.2f);
            Sound::getInstance()->startSound(0);
            break;
        case TouchType::CANCELED: arrow->setScale(1.0f); break;
        case TouchType::ENDED:
            arrow->setScale(1.0f);
            // A dimmed arrow is the one that may row.
            if (!arrow->isBright()) processBTGo(arrow);
            break;
        case TouchType::MOVED: break;
    }
}

void WideRiverCrossing::processBTGo(tw::ui::Button* arrow) {
    // A refusal comes before the status changes, so the boat and its landing stay in step.
    if (!boatLeaves()) return;
    int landing = boat->getStatus();
    if (arrow == leftArrow) {
        if (landing == 1) landing = 0;
        else if (landing == 0) landing = -1;
    } else if (arrow == rightArrow) {
        if (landing == -1) landing = 0;
        else if (landing == 0) landing = 1;
    }
    // Set before getNextPoint, which reads it. The seated riders keep their old landing until the
    // boat arrives.
    boat->setStatus(landing);
    const tw::Vec2 to = boat->getNextPoint();
    // The move is relative, so it takes the difference: from x 2080 to 1260 it is -820.
    boat->runAction(tw::Sequence::create(tw::MoveBy::create(wideriver::kCrossingSeconds, to - boat->getPosition())));
    // Both callbacks run on arrival, one after the other: the riders' landings and the verdict
    // first, then the release of the controls.
    runAction(tw::Sequence::create(tw::DelayTime::create(wideriver::kCrossingSeconds),
                                   tw::CallFunc::create([this] { processWhenBoatGoBegan(); }),
                                   tw::CallFunc::create([this] { processWhenBoatGoFinish(); })));
    worldNode->runAction(tw::MoveTo::create(wideriver::kCrossingSeconds, wideriver::cameraTarget(to)));
    dragAllowed = false;
}

void WideRiverCrossing::processWhenBoatGoBegan() {
    // Done before checkWin, which would otherwise judge passengers at the landing they have left.
    for (Item* seated : {boat->getItem1OnBoat(), boat->getItem2OnBoat()})
        if (seated) seated->setStatus(boat->getStatus());
    checkWin();
}

void WideRiverCrossing::processWhenBoatGoFinish() {
    goReady = true;
    // Ends the lock set when the boat left; the arrows are then matched to the new landing.
    dragAllowed = true;
    updateStatusButton();
}

void WideRiverCrossing::lookAt(tw::Vec2 p) {
    worldNode->runAction(tw::MoveTo::create(wideriver::kLookSeconds, wideriver::cameraTarget(p)));
}

void WideRiverCrossing::loseLookingAt(tw::Vec2 p) {
    // The camera's turn starts at once, so the player sees the cause before the delayed loss
    // appears.
    lookAt(p);
    loseSoon();
}

void WideRiverCrossing::endLook() {
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);
    for (Item* p : riders) {
        // Stopping the riders also cancels jumps not yet reported, so no seat changes after the
        // end. An opacity of 170 out of 255 leaves them about two thirds visible.
        p->stopAllActions();
        p->setOpacity(170);
    }
}

void WideRiverCrossing::runEffectLoss() {
    GameScr::runEffectLoss();
    endLook();
}

void WideRiverCrossing::runEffectWin() {
    GameScr::runEffectWin();
    endLook();
}
