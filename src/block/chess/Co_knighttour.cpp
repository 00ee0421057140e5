/*
 * Runs the tour from placing the knight to a win or loss. The first valid tap places the knight as
 * step 1; later taps count only on a visible mark and start a timed move. Both paths end in
 * showIndexCanJump, which reads the knight's position and the step numbers in the board array to
 * lay the trail, set the next marks or finish. Touches are ignored while a move runs.
 */
#include "block/chess/Co_knighttour.h"

#include <cstdlib>

#include "block/GMCommon.h"
#include "block/chess/ChessCommon.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

bool Co_knighttour::init() {
    if (!GMScene::init()) return false;
    busy = false;
    firstTap = true;
    tw::Sprite* boardPicture = chess::addBoard(this, "6_BanCo/map2.png", boardRoom());
    if (!boardPicture) return false;
    // Scale and corner must be set before any cell conversion, since onPicture and fromPicture
    // both depend on them.
    boardScale = boardPicture->getScale();
    boardOrigin = chess::boardCorner(boardPicture);
    knight = tw::Sprite::create("6_BanCo/blackhorse.png");
    if (!knight) return false;
    knight->setScale(boardScale);
    knight->setVisible(false);
    addChild(knight, 3);
    // A knight has at most eight moves, so these eight marks are reused for each step.
    for (int i = 0; i < 8; ++i) {
        tw::Sprite* mark = tw::Sprite::create("6_BanCo/set22.png");
        if (!mark) return false;
        mark->setScale(0.9f * boardScale);
        mark->setVisible(false);
        addChild(mark, 2);
        marks.push_back(mark);
    }
    setPathImageHelp(withLanguage("6_BanCo/help63%s.png"));
    for (int& v : board) v = -1;
    stepCount = 0;

    listenTouches();
    return true;
}

// Gives the square's centre: row 2, column 3 is picture point (520, 384), which positionToIndex
// turns back into 2.5 and 3.5, cut to 2 and 3.
tw::Vec2 Co_knighttour::indexToPosition(int row, int col) const {
    return fromPicture({100 + kCell * col, 104 + kCell * row});
}

BoardCell Co_knighttour::positionToIndex(const tw::Vec2& p) const {
    const tw::Vec2 q = onPicture(p);
    return {static_cast<int>((q.y - 34) / kCell), static_cast<int>((q.x - 30) / kCell)};
}

bool Co_knighttour::canJump(const BoardCell& from, const BoardCell& to) const {
    // The bounds test must come first, because the next line indexes the board with this cell.
    if (!to.inside(kSize, kSize)) return false;
    // A product of 2 arises only from offsets of 1 and 2, in either order.
    return board[to.row * kSize + to.col] <= 0 && std::abs(to.row - from.row) * std::abs(to.col - from.col) == 2;
}

void Co_knighttour::onTouchEnded(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    const tw::Vec2 p = touch->getLocation();
    if (firstTap) {
        const BoardCell cell = positionToIndex(p);
        // The squares' band starts at the board picture's (7, 32) (on a centred board: (270, 55)).
        const tw::Vec2 q = onPicture(p);
        // The cast truncates toward zero, so a point slightly below or left of the board still
        // yields index 0; the two limits reject it.
        if (!cell.inside(kSize, kSize) || q.y < 32 || q.x < 7) return;
        stepCount = 1;
        board[cell.row * kSize + cell.col] = 1;
        knight->setPosition(indexToPosition(cell.row, cell.col));
        knight->setVisible(true);
        firstTap = false;
        showIndexCanJump();
        return;
    }
    for (tw::Sprite* mark : marks) {
        if (!mark->isVisible() || !mark->getBoundingBox().containsPoint(p)) continue;
        // The mark's own square: a touch near its rim may fall in the next square's band.
        const BoardCell cell = positionToIndex(mark->getPosition());
        ++stepCount;
        // Numbered before the move starts, so that on arrival the square just left is the one
        // holding stepCount - 1.
        board[cell.row * kSize + cell.col] = stepCount;
        busy = true;
        const tw::Vec2 target = indexToPosition(cell.row, cell.col);
        knight->setFlippedX(target.x > knight->getPositionX());
        knight->runAction(tw::Sequence::create(tw::MoveTo::create(kMoveSeconds, target),
                                               tw::CallFunc::create([this] { showIndexCanJump(); })));
        return;
    }
}

void Co_knighttour::showIndexCanJump() {
    GMCommon::getInstance()->playEffect(chess::kJump, false);
    busy = false;
    for (tw::Sprite* m : marks) m->setVisible(false);
    const BoardCell here = positionToIndex(knight->getPosition());
    // Step 1 has no earlier square, so no trail is laid.
    for (int i = 0; i < kSquares && stepCount > 1; ++i) {
        if (board[i] != stepCount - 1) continue;
        if (tw::Sprite* trail = tw::Sprite::create("6_BanCo/set23.png")) {
            trail->setPosition(indexToPosition(i / kSize, i % kSize));
            trail->setScale(boardScale);
            addChild(trail, 1);
        }
    }
    int shown = 0;
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (!canJump(here, {r, c}) || shown >= static_cast<int>(marks.size())) continue;
            marks[shown]->setPosition(indexToPosition(r, c));
            marks[shown]->setVisible(true);
            ++shown;
        }
    }
    if (shown == 0) {
        if (stepCount == kSquares) {
            EffectGameWin();
        } else {
            EffectGameOver();
        }
    }
}
