/*
 * Turns each swipe into a one-cell move of the player, pushing a box along when there is one. The
 * player is a sprite moved by position, while boxes exist only as tiles in the box layer, so a
 * push rewrites two cells of that layer. onTouchesEnded picks the direction and target, movePlayer
 * checks the rules and applies the move, and only a push leads to the win and loss tests.
 */
#include "block/box/Box_normalMedium.h"

#include <cmath>
#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "block/box/BoxMap.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";
}  // namespace

bool Box_normalMedium::init() {
    if (!GMScene::init()) return false;
    return initWithMap(boxmap::pickMap(kMap1, kMap2));
}

bool Box_normalMedium::initWithMap(const std::string& file) {
    player = openMap(file, "Box_normal/help52%s.png", "Player");
    return player != nullptr;
}

tw::Vec2 Box_normalMedium::playerCell() {
    const tw::Size tile = map->getTileSize();
    // Half a tile is added to sample the middle of the cell, because the position is its lower
    // left corner. With 10 rows of 64 and the player at y 192, the middle 224 gives row 6, while
    // the bare corner would give row 7.
    return tileCoordForPosition(player->getPosition() + tw::Vec2{tile.width / 2, tile.height / 2});
}

bool Box_normalMedium::isWall(const tw::Vec2& cell) const {
    // Beyond the border is a wall: a box or the player never leaves the map.
    return !wallLayer->containsCell(cell) || wallLayer->getTileGIDAt(cell) != 0;
}

// Has no bounds test of its own: callers must pass a cell on the map, which they ensure by asking
// isWall first or by scanning within the map size.
bool Box_normalMedium::hasBox(const tw::Vec2& cell) const { return boxLayer->getTileGIDAt(cell) != 0; }

bool Box_normalMedium::isMove(int x, int y) {
    const tw::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
    return !isWall(cell) && !hasBox(cell);
}

void Box_normalMedium::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    if (touches.empty()) return;
    touchStart = touches.front()->getLocation();
}

void Box_normalMedium::onTouchesEnded(const std::vector<tw::Touch*>& touches) {
    if (touches.empty() || !player) return;
    touchEnd = touches.front()->getLocation();
    const tw::Vec2 d = touchEnd - touchStart;
    if (d.length() < kMinSwipe) return;
    const tw::Size tile = map->getTileSize();
    const tw::Vec2 at = player->getPosition();
    // Ties go vertical.
    if (std::fabs(d.x) <= std::fabs(d.y)) {
        // Locations count y upwards, so a negative difference is a downward swipe. A swipe of (30,
        // -30) is a tie and moves the player down.
        if (d.y <= 0) {
            movePlayer(at - tw::Vec2{0, tile.height}, Down);
        } else {
            movePlayer(at + tw::Vec2{0, tile.height}, Up);
        }
    } else if (d.x <= 0) {
        movePlayer(at - tw::Vec2{tile.width, 0}, Left);
    } else {
        movePlayer(at + tw::Vec2{tile.width, 0}, Right);
    }
}

void Box_normalMedium::movePlayer(const tw::Vec2& target, Direction direction) {
    const tw::Size tile = map->getTileSize();
    const tw::Vec2 cell = tileCoordForPosition(target + tw::Vec2{tile.width / 2, tile.height / 2});
    if (isWall(cell)) return;
    if (!hasBox(cell)) {
        GMCommon::getInstance()->playEffect(kJump, false);
        player->setPosition(target);
        return;
    }
    // Both tables are indexed by Direction and must keep its order. Rows count downwards, so Up is
    // -1: a box at (4, 5) pushed up goes to (4, 4).
    static constexpr int kDx[] = {-1, 1, 0, 0};
    static constexpr int kDy[] = {0, 0, -1, 1};
    const tw::Vec2 next = boxmap::step(cell, kDx[direction], kDy[direction]);
    if (isWall(next) || hasBox(next)) return;

    GMCommon::getInstance()->playEffect(kJump, false);
    player->setPosition(target);
    // The tile is copied before its old cell is cleared; in the other order the gid read here
    // would already be gone.
    boxLayer->setTileGID(boxLayer->getTileGIDAt(cell), next);
    boxLayer->removeTileAt(cell);
    // The win is tested first because boxes that cover every destination may also be stuck, which
    // isGameOver alone would report as a loss.
    if (isGameWin()) {
        getEventDispatcher()->removeEventListenersForTarget(this);
        EffectGameWin();
    } else if (isGameOver()) {
        EffectGameOver();
    }
}

bool Box_normalMedium::isGameWin() {
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            const tw::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            if (destinationLayer->getTileGIDAt(cell) != 0 && !hasBox(cell)) return false;
        }
    }
    return true;
}

bool Box_normalMedium::isGameOver() {
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            if (!hasBox({static_cast<float>(x), static_cast<float>(y)})) continue;
            // A push needs both sides of a box free, one for the player to stand on and one for
            // the box to enter. A box in a corner fails on both axes, but a single box that can
            // still move keeps the game going.
            const bool across = isMove(x + 1, y) && isMove(x - 1, y);
            const bool along = isMove(x, y + 1) && isMove(x, y - 1);
            if (across || along) return false;
        }
    }
    return true;
}
