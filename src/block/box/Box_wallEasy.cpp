/*
 * Runs the sliding-box game as a small state machine around slideDirection. While it is idle, a
 * touch picks a box and its release sets the direction; update then calls moveBox each frame until
 * something blocks the box, which returns the state to idle and tests for a win. selectedTile and
 * selectedGid describe the picked box and then follow it through the slide.
 */
#include "block/box/Box_wallEasy.h"

#include <cmath>
#include <cstdlib>

#include "app/LibUserDefautl.h"
#include "block/GMCommon.h"
#include "block/box/BoxMap.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace {
constexpr const char* kJump = "sounds/_jump.wav";

std::string colorOf(const tw::ValueMap& properties) {
    auto it = properties.find("color");
    // A missing colour reads as an empty string, so a tile with other properties but no colour
    // matches only a tile that also lacks one.
    return it == properties.end() ? std::string() : it->second.asString();
}
}  // namespace

bool Box_wallEasy::init() {
    if (!GMScene::init()) return false;
    return initWithMap(boxmap::pickMap(kMap1, kMap2));
}

bool Box_wallEasy::initWithMap(const std::string& file) {
    slideDirection = kIdle;
    selectFrame = openMap(file, "Box_normal/help51%s.png", "select", kMapScale);
    if (!selectFrame) return false;
    // The frame's visibility doubles as the record that a box is picked, so it must start hidden.
    selectFrame->setVisible(false);
    scheduleUpdate();
    return true;
}

tw::Vec2 Box_wallEasy::cellOfTouch(const tw::Touch* touch) const {
    // The conversion to node space removes the map's offset and its 1.5 scale, as cellAt works in
    // unscaled map units.
    return boxmap::cellAt(map, map->convertToNodeSpace(touch->getLocation()));
}

bool Box_wallEasy::isBlocked(const tw::Vec2& cell) const {
    // Beyond the border is a wall: a sliding box stops at the edge of the map.
    return !wallLayer->containsCell(cell) || wallLayer->getTileGIDAt(cell) != 0 || boxLayer->getTileGIDAt(cell) != 0;
}

void Box_wallEasy::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    // Touches are ignored during a slide, since a new pick would overwrite the tile and gid that
    // moveBox is still using.
    if (slideDirection != kIdle || touches.empty()) return;
    selectedTile = cellOfTouch(touches.front());
    if (!boxLayer->containsCell(selectedTile)) return;
    const uint32_t gid = boxLayer->getTileGIDAt(selectedTile);
    if (gid == 0) return;
    selectedGid = static_cast<int>(gid);
    selectFrame->setPosition(boxLayer->getPositionAt(selectedTile));
    selectFrame->setVisible(true);
}

void Box_wallEasy::onTouchesEnded(const std::vector<tw::Touch*>& touches) {
    if (slideDirection != kIdle || touches.empty()) return;
    // Read before the frame is hidden, because hiding it clears the pick.
    const bool picked = selectFrame->isVisible();
    selectFrame->setVisible(false);
    const tw::Vec2 t = cellOfTouch(touches.front());
    if (!picked || t == selectedTile) return;
    GMCommon::getInstance()->playEffect(kJump, false);
    const tw::Vec2 d = t - selectedTile;
    // The difference is in cells, whose rows count downwards, so a positive y means down. From (3,
    // 3) to (5, 4) it is (2, 1), giving 1, right; to (4, 4) it is a tie, giving 2, down.
    if (std::fabs(d.x) <= std::fabs(d.y)) {
        slideDirection = d.y <= 0 ? 3 : 2;
    } else {
        slideDirection = d.x <= 0 ? 0 : 1;
    }
}

void Box_wallEasy::update(float) {
    if (slideDirection != kIdle) moveBox();
}

void Box_wallEasy::moveBox() {
    static constexpr int kDx[] = {-1, 1, 0, 0};
    static constexpr int kDy[] = {0, 0, 1, -1};
    // kIdle is one past the last index of the step tables, so this test also keeps the lookups in
    // range.
    if (slideDirection < 0 || slideDirection >= kIdle) return;
    const tw::Vec2 next = boxmap::step(selectedTile, kDx[slideDirection], kDy[slideDirection]);
    if (!isBlocked(next)) {
        boxLayer->setTileGID(static_cast<uint32_t>(selectedGid), next);
        boxLayer->removeTileAt(selectedTile);
        // The selection follows the box, so the next frame's step starts from its new cell.
        selectedTile = next;
        return;
    }
    // Reached only when the box is blocked, so a box that merely slides across its destination
    // does not win.
    slideDirection = kIdle;
    if (isGameWin()) {
        // The listeners go before the delay starts, so no box can be picked and moved off its
        // destination while the result is pending.
        getEventDispatcher()->removeEventListenersForTarget(this);
        resultAfter(kWinDelay, [this] { gameWin(); });
    }
}

bool Box_wallEasy::isGameWin() {
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            const tw::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            const uint32_t goal = destinationLayer->getTileGIDAt(cell);
            if (goal == 0) continue;
            const uint32_t box = boxLayer->getTileGIDAt(cell);
            // One bare destination is enough to fail; boxes standing elsewhere do not matter.
            if (box == 0) return false;
            const tw::ValueMap goalProps = map->getPropertiesForGID(goal);
            const tw::ValueMap boxProps = map->getPropertiesForGID(box);
            // A tile without properties matches any colour.
            if (!goalProps.empty() && !boxProps.empty() && colorOf(goalProps) != colorOf(boxProps)) return false;
        }
    }
    return true;
}
