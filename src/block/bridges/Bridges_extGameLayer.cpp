/*
 * Runs the sliding walk as a chain of single steps. The first tap places the walker; a later one
 * goes through checkCrossingPossibility, which checks the way and sets the direction, and then
 * stepTo starts the first step. Each step ends in movingDone, which marks the square, looks for a
 * win or a dead end, and either starts the next step or frees the board for another tap. The
 * opacity of a square is the only record of a visit, and isMoving keeps taps out while the chain
 * runs.
 */
#include "block/bridges/Bridges_extGameLayer.h"

#include <cmath>
#include <algorithm>

#include "app/SceneOf.h"
#include "block/GMCommon.h"
#include "block/bridges/BridgesCommon.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
// These repeat kSquareDx and kSquareDy from the board table. If the two drift apart, squareAt
// looks between the squares and finds no neighbour.
constexpr float kColumnStep = 0.08f;  // of the visible width
constexpr float kRowStep = 0.128f;    // of the visible height
constexpr float kStepSeconds = 0.2f;

// Positions are products of fractions, so a square one step away may land a hair either side of
// a whole point; half a point tells squares apart safely (they stand about 100 points apart).
bool samePoint(float a, float b) { return std::fabs(a - b) < 0.5f; }
}  // namespace

Bridges_extGameLayer::~Bridges_extGameLayer() { bridges::dropAtlas(); }

bool Bridges_extGameLayer::init() {
    if (!GMScene::init()) return false;
    isMoving = false;
    currentTile = -1;
    goUp = goDown = goLeft = goRight = false;
    const tw::Size size = tw::Director::getInstance()->getVisibleSize();
    visibleWidth = size.width;
    visibleHeight = size.height;
    bridges::listenForTaps(this, [this](tw::Vec2 at) { onTap(at); });
    bridges::Bridges none;
    if (!bridges::buildBoard(this, 3, tiles, none, walker)) return false;
    setPathImageHelp(withLanguage("Quacau/help82%s.png"));
    return true;
}

void Bridges_extGameLayer::onTap(tw::Vec2 at) {
    // A game decided by the clock takes no more slides.
    if (hasEnded()) return;
    for (int i = 0; i < tileCount(); ++i) {
        Bridges_norTile* square = tileAt(i);
        if (!square->getBoundingBox().containsPoint(at)) continue;
        // The first tap may pick any square as the start, and that square counts as visited at
        // once.
        if (!walker->isVisible()) {
            walker->setPosition(square->getPosition());
            walker->setVisible(true);
            currentTile = i;
            square->setOpacity(kVisited);
            TW_LOGD("bridges", "tile %d", i);
            GMCommon::getInstance()->playEffect(bridges::kJump, false);
        } else if (!isMoving && i != currentTile) {
            const int first = checkCrossingPossibility(i);
            if (first < 0) continue;
            isMoving = true;
            stepTo(first);
            GMCommon::getInstance()->playEffect(bridges::kJump, false);
        }
    }
}

int Bridges_extGameLayer::squareAt(float x, float y) const {
    for (int i = 0; i < tileCount(); ++i) {
        const tw::Vec2 p = tileAt(i)->getPosition();
        if (samePoint(p.x, x) && samePoint(p.y, y)) return i;
    }
    return -1;
}

int Bridges_extGameLayer::checkCrossingPossibility(int target) {
    if (currentTile < 0 || target < 0 || target >= tileCount() || isVisited(target)) return -1;
    const tw::Vec2 c = tileAt(currentTile)->getPosition();
    const tw::Vec2 t = tileAt(target)->getPosition();
    float dx = 0, dy = 0, distance = 0, step = 0;
    // Exact comparison works here because squares of one column get their x from the same
    // calculation, and squares of one row their y.
    if (t.x == c.x) {
        step = kRowStep * visibleHeight;
        dy = t.y > c.y ? step : -step;
        distance = std::fabs(t.y - c.y);
    } else if (t.y == c.y) {
        step = kColumnStep * visibleWidth;
        dx = t.x > c.x ? step : -step;
        distance = std::fabs(t.x - c.x);
    } else {
        return -1;
    }
    // Truncation may stop one short of the target; the target itself was checked above.
    const int n = std::max(1, static_cast<int>(distance / step));
    int first = -1;
    for (int k = 1; k <= n; ++k) {
        const int s = squareAt(c.x + static_cast<float>(k) * dx, c.y + static_cast<float>(k) * dy);
        if (s < 0 || isVisited(s)) return -1;
        if (k == 1) first = s;
    }
    // Set only once the whole way is known to be free, so a refused tap leaves the direction as it
    // was. One of dx and dy is zero, so exactly one flag is true.
    goUp = dy > 0;
    goDown = dy < 0;
    goRight = dx > 0;
    goLeft = dx < 0;
    return first;
}

int Bridges_extGameLayer::nextInDirection(int from) const {
    const tw::Vec2 p = tileAt(from)->getPosition();
    const float sx = kColumnStep * visibleWidth, sy = kRowStep * visibleHeight;
    if (goUp) return squareAt(p.x, p.y + sy);
    if (goDown) return squareAt(p.x, p.y - sy);
    if (goRight) return squareAt(p.x + sx, p.y);
    if (goLeft) return squareAt(p.x - sx, p.y);
    return -1;
}

void Bridges_extGameLayer::stepTo(int square) {
    // Changes before the walker arrives, because movingDone reads it to know which square to mark.
    currentTile = square;
    walker->runAction(tw::Sequence::create(tw::MoveTo::create(kStepSeconds, tileAt(square)->getPosition()),
                                           tw::CallFunc::create([this] { movingDone(); }), nullptr));
}

void Bridges_extGameLayer::movingDone() {
    // Has to come before the scan, or the square just reached would count as free and the game
    // could not be won.
    tileAt(currentTile)->setOpacity(kVisited);
    int firstFree = -1;
    for (int i = 0; i < tileCount() && firstFree < 0; ++i)
        if (!isVisited(i)) firstFree = i;
    // A result leaves isMoving set, so the board takes no further tap.
    if (firstFree < 0) {
        // The win is tested before the dead end, since the last square has no free neighbour
        // either.
        EffectGameWin();
        return;
    }
    TW_LOGD("bridges", "tile %d", firstFree);
    const tw::Vec2 p = tileAt(currentTile)->getPosition();
    const float sx = kColumnStep * visibleWidth, sy = kRowStep * visibleHeight;
    bool free = false;
    // Holes and places beyond the edge give -1 and count as blocked, just like visited squares.
    for (int n : {squareAt(p.x + sx, p.y), squareAt(p.x - sx, p.y), squareAt(p.x, p.y + sy), squareAt(p.x, p.y - sy)})
        free = free || (n >= 0 && !isVisited(n));
    if (!free) {
        EffectGameOver();
        return;
    }
    const int next = nextInDirection(currentTile);
    if (next >= 0 && !isVisited(next)) {
        stepTo(next);
        return;
    }
    goUp = goDown = goLeft = goRight = false;
    isMoving = false;
}
