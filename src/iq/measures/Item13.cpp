/*
 * Lets numbered sheep be dragged onto a balance and tilts it by their summed weights. A release on
 * the held sheep is passed to the game; seating it through the bridge takes the outermost free
 * slot and stores that slot's offset in the sheep. The sheep are not children of the beam, so
 * while it tilts, the bridge recomputes each seated sheep's place and angle from that offset every
 * frame. A pan's sheep list and its slot flags must therefore change together, which addItemTo and
 * removeItem take care of.
 */
#include "iq/measures/Item13.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "iq/measures/Game13.h"
#include "iq/GameScr.h"

namespace {
constexpr float kMiddleX = 640;
constexpr const char* kSheepPicture = "gameLayer/g13_cuu.png";
}  // namespace

// --- Item13 -------------------------------------------------------------------------------

Item13* Item13::create(GameScr* owner, int kind, int index) {
    return tw::createNodeWith<Item13>(&Item13::initSheep, owner, kind, index);
}

bool Item13::initSheep(GameScr* screen, int kind, int index) {
    // Kind 0 weighs 10, kind -1 weighs 5 and kind 1 weighs 20; only the sign matters.
    value = kind == 0 ? kSheepWeight : (kind < 0 ? kLightWeight : kHeavyWeight);
    if (!initWithFile(kSheepPicture)) return false;
    setAnchorPoint({0.5f, 0});
    owner = screen;
    numberLabel = tw::Label::createWithBMFont("game9Key/fontWhite.fnt", tw::formatString("%d", index + 1));
    if (!numberLabel) return false;
    const tw::Size size = getContentSize();
    numberLabel->setPosition(size.width / 2, size.height * 0.85f);
    numberLabel->setColor({0, 0, 0});
    numberLabel->setScale(0.9f);
    addChild(numberLabel);

    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onBegan(t); };
    listener->onTouchesMoved = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onMoved(t); };
    listener->onTouchesEnded = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onEnded(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    isHolding = false;
    return true;
}

void Item13::setPosition(const tw::Vec2& p) {
    Item::setPosition(p);
    setFlippedX(p.x < kMiddleX);
}

void Item13::onBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !owner) return;
    // The hit test comes first, so the owner is asked for the focus only when this sheep was
    // really touched. Only the first touch of a batch counts.
    if (boundingBox().containsPoint(touches.front()->getLocation()) && owner->checkFocusForItem(this)) isHolding = true;
}

void Item13::onMoved(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !isHolding) return;
    const tw::Touch* t = touches.front();
    // Moves by the finger's step instead of jumping to it, so the sheep keeps the spot where it
    // was grabbed.
    setPosition(getPosition() + (t->getLocation() - t->getPreviousLocation()));
}

void Item13::onEnded(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !isHolding) return;
    const tw::Vec2 at = touches.front()->getLocation();
    // Let go elsewhere, the sheep stays in hand until a release on it.
    if (!boundingBox().containsPoint(at)) return;
    isHolding = false;
    // The hold has already ended here, so the game is free to send the sheep elsewhere. Any other
    // kind of owner gets no call.
    if (auto* game = dynamic_cast<Game13*>(owner)) game->processWhenMoveFinish(this, at);
}

void Item13::moveToPoint(tw::Vec2 p, float angle) {
    setFlippedX(p.x < kMiddleX);
    runAction(tw::Spawn::create(tw::MoveTo::create(kMoveSeconds, p), tw::RotateTo::create(kMoveSeconds, angle)));
}

void Item13::attack(tw::Vec2) {
    numberLabel->setVisible(false);
    runAction(tw::Sequence::create(tw::DelayTime::create(0.5f), tw::CallFunc::create([this] { destroy(); })));
}

void Item13::destroy() {
    // The node stays and only its picture changes. The limit is 9, so a weight of 20 takes the
    // first picture and 5 the second.
    setTexture(value > kSheepWeight - 1 ? "gameLayer/g13_ho.png" : "gameLayer/g13_soi.png");
    setFlippedX(getPositionX() < kMiddleX);
    setAnchorPoint({0.5f, 0});
}

// --- GmPos --------------------------------------------------------------------------------

GmPos* GmPos::create(float offset) {
    GmPos* p = new (std::nothrow) GmPos();
    if (!p) return nullptr;
    p->offset = offset;
    // The caller gets an autoreleased object; the slot lists keep it alive through their RefPtr.
    p->autorelease();
    return p;
}

// --- Bridge -------------------------------------------------------------------------------

Bridge* Bridge::create() {
    return tw::createNodeWith<Bridge>(&Bridge::initBridge);
}

// The bridge itself has no picture. Beam and stand are separate children, so turning the beam
// leaves the stand upright.
bool Bridge::initBridge() {
    if (!tw::Sprite::init()) return false;
    beam = tw::Sprite::create("gameLayer/g13_cau1.png");
    tw::Sprite* stand = tw::Sprite::create("gameLayer/g13_cau2.png");
    if (!beam || !stand) return false;
    beam->setAnchorPoint({0.5f, 0});
    addChild(beam);
    stand->setAnchorPoint({0.5f, 1});
    stand->setPosition(0, 8);
    addChild(stand);
    isUpdating = false;
    scheduleUpdate();
    return true;
}

// Rebuilds the slots as free but leaves the pans alone, so call it before any sheep is seated.
// With n = 4 the step is 75 and the left offsets are -330, -255, -180 and -105, mirrored on the
// right. The division is whole: n = 8 gives a step of 37. Zero or less gives no slots.
void Bridge::setMAxNumberItem(int n) {
    numberItem = n;
    leftSlots.clear();
    rightSlots.clear();
    const int step = n > 0 ? 300 / n : 0;
    for (int k = 0; k < n; ++k) {
        GmPos* left = GmPos::create(static_cast<float>(step * k - 330));
        GmPos* right = GmPos::create(static_cast<float>(-step * k + 330));
        if (!left || !right) continue;
        leftSlots.emplace_back(left);
        rightSlots.emplace_back(right);
    }
}

GmPos* Bridge::getPosLeft() {
    GmPos* best = nullptr;
    // Left offsets are negative, so the smallest one is the furthest out; getPosRight looks for
    // the largest.
    for (GmPos* s : leftSlots)
        if (!s->isUsed && (!best || s->offset < best->offset)) best = s;
    if (best) best->isUsed = true;
    return best;
}

GmPos* Bridge::getPosRight() {
    GmPos* best = nullptr;
    for (GmPos* s : rightSlots)
        if (!s->isUsed && (!best || s->offset > best->offset)) best = s;
    if (best) best->isUsed = true;
    return best;
}

// Exact comparison of floats works because the sheep carries an unchanged copy of its slot's
// offset.
void Bridge::removePos(std::vector<tw::RefPtr<GmPos>>& slots, float offset) {
    for (GmPos* s : slots)
        if (s->offset == offset) s->isUsed = false;
}

void Bridge::removeItem(Item13* sheep) {
    auto dropFrom = [&](std::vector<tw::RefPtr<Item13>>& pan, std::vector<tw::RefPtr<GmPos>>& slots) {
        auto it = std::find(pan.begin(), pan.end(), sheep);
        if (it == pan.end()) return;
        // The slot is freed before the erase, while the pan still holds its reference to the
        // sheep. A sheep on neither pan changes nothing.
        removePos(slots, sheep->getDistanceWithBridge());
        pan.erase(it);
    };
    dropFrom(leftPan, leftSlots);
    dropFrom(rightPan, rightSlots);
}

void Bridge::addItemTo(Item13* sheep, std::vector<tw::RefPtr<Item13>>& pan, GmPos* (Bridge::*slotOf)()) {
    // Leaving the old place first frees its slot, so a sheep dropped again on its own full pan
    // still finds room.
    removeItem(sheep);
    GmPos* slot = static_cast<int>(pan.size()) < numberItem ? (this->*slotOf)() : nullptr;
    if (!slot) {
        sheep->moveToPoint(sheep->getPointRoot(), 0);
        return;
    }
    sheep->setDistanceWithBridge(slot->offset);
    // The target is worked out for the beam's present angle, so a sheep joining a tilted pan lands
    // on it and leans with it.
    sheep->moveToPoint(slotPoint(slot->offset), getAngleCurrent());
    pan.emplace_back(sheep);
}

void Bridge::addItemLeft(Item13* sheep) { addItemTo(sheep, leftPan, &Bridge::getPosLeft); }
void Bridge::addItemRight(Item13* sheep) { addItemTo(sheep, rightPan, &Bridge::getPosRight); }

// The areas follow the bridge but not the beam's tilt. In local x the left one ends at 0 and the
// right one starts at 1, so they do not overlap.
tw::Rect Bridge::boundingBoxLeft() { return getNodeToWorldTransform().apply(tw::Rect{{-350, 160}, {350, 250}}); }
tw::Rect Bridge::boundingBoxRight() { return getNodeToWorldTransform().apply(tw::Rect{{1, 160}, {350, 250}}); }

int Bridge::getAllValue(const std::vector<tw::RefPtr<Item13>>& sheep) {
    int sum = 0;
    for (Item13* s : sheep) sum += s->getValue();
    return sum;
}

// With two sheep of 10 on the left against 10 and 5 on the right, 20 beats 15 and the left end
// goes down.
void Bridge::todoCompareLeftAndRight() {
    const int l = getAllValue(leftPan), r = getAllValue(rightPan);
    if (l == r) runEffectReset();
    else if (r < l) runEffectLeft();
    else runEffectRight();
}

// Each angle takes half a second, so three swings last 1.5 s and the last angle is where the beam
// rests. isUpdating makes the seated sheep follow until finishUpdate clears it.
void Bridge::tiltThrough(std::initializer_list<float> angles) {
    isUpdating = true;
    std::vector<tw::FiniteTimeAction*> steps;
    for (float a : angles) steps.push_back(tw::RotateTo::create(kTiltSeconds, a));
    steps.push_back(tw::CallFunc::create([this] { finishUpdate(); }));
    beam->runAction(tw::Sequence::create(steps));
}

// Rotation is clockwise: a negative angle lowers the left end.
void Bridge::runEffectLeft() { tiltThrough({-kTilt, kTilt, -kTilt}); }
void Bridge::runEffectRight() { tiltThrough({kTilt, -kTilt, kTilt}); }

void Bridge::runEffectReset() {
    const float now = getAngleCurrent();
    // A tilted beam first swings over to the other side and then levels out; a level one swings
    // both ways, so that a balance is visible too.
    if (now < 0) tiltThrough({kTilt, 0});
    else if (now > 0) tiltThrough({-kTilt, 0});
    else tiltThrough({-kTilt, kTilt, 0});
}

// The last step of a tilt and this call come in the same frame, before the per-frame update: seat
// the pan sheep on the beam's final angle here, or they would stay a frame's turn behind it.
void Bridge::finishUpdate() {
    // Must come before the flag is cleared, since update does nothing once isUpdating is false.
    update(0);
    isUpdating = false;
}

tw::Vec2 Bridge::getRadiusAndAngleByDistance(float d) {
    return {std::sqrt(d * d + kArm * kArm), std::atan(d / kArm)};
}

// Turns a slot offset into a point in the space of the bridge's parent. For d = 120 the radius is
// 200 and the slot leans about 36.9 degrees from upright; with a level beam (angle 90 degrees)
// that gives (120, 160) from the pivot. slotPoint subtracts the beam's clockwise rotation from 90,
// so a positive tilt lowers the right side.
tw::Vec2 Bridge::getPosByAngle(float d, float angle) {
    const tw::Vec2 ra = getRadiusAndAngleByDistance(d);
    const float a = angle - ra.y;
    return tw::Vec2{ra.x * std::cos(a), ra.x * std::sin(a)} + getPosition();
}

float Bridge::getRadianFromAngle(float degrees) { return degrees * 3.141592653589793f / 180; }

float Bridge::getAngleCurrent() { return beam->getRotation(); }

void Bridge::update(float) {
    // At rest the seated sheep are left alone, so a drag or a walk to a slot is not overwritten.
    if (!isUpdating) return;
    for (auto* pan : {&leftPan, &rightPan})
        for (Item13* s : *pan) {
            s->setPosition(slotPoint(s->getDistanceWithBridge()));
            s->setRotation(getAngleCurrent());
        }
}
