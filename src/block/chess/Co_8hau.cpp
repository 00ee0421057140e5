/*
 * Places queens one at a time: a touch shows a marker on a free square, and the release there
 * sends the next waiting queen jumping to it. The release already records the square and decides
 * through checkDie whether the game is lost or won, but gameOver acts on that only when the queen
 * lands. In between, `busy` keeps further touches from placing another queen.
 */
#include "block/chess/Co_8hau.h"

#include "block/GMCommon.h"
#include "block/chess/ChessCommon.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace {
// -1, 0 or 1, used as a step along a row, column or diagonal.
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

bool Co_8hau::init() {
    if (!GMScene::init()) return false;
    placedCount = 0;
    lost = won = busy = touching = false;
    cellHeight = cellWidth = 90;
    for (auto& row : board)
        for (int& v : row) v = 0;
    boardOffset = {0, 0};
    attacker = lastCell = {-1, -1};

    boardSprite = chess::addBoard(this, "6_BanCo/map3.png", boardRoom());
    if (!boardSprite) return false;
    // Squares are measured from the corner of the picture as addBoard placed it, so this has to
    // follow that call.
    left = chess::boardCorner(boardSprite).x + kRimLeft;
    bottom = chess::boardCorner(boardSprite).y + kRimBottom;
    for (int i = 0; i < kQueens; ++i) {
        tw::Sprite* queen = tw::Sprite::create("6_BanCo/Queen.png");
        if (!queen) return false;
        // Queens wait in pairs, even ones on the right and odd ones on the left, each pair 100
        // higher: queen 5 stands at x 145, y 455.
        queen->setPosition(i % 2 == 0 ? 1140.0f : 145.0f, 255.0f + 100.0f * static_cast<float>(i / 2));
        addChild(queen, 1);
        queens.push_back(queen);
    }
    marker = tw::Sprite::create("6_BanCo/set33.png");
    if (!marker) return false;
    marker->setVisible(false);
    addChild(marker, 3);
    setPathImageHelp(withLanguage("6_BanCo/help62%s.png"));

    listenTouches();
    return true;
}

// The centre of a square: column 2 is 45 + 180 = 225 right of `left`. It undoes pointToIndex only
// while boardOffset is zero, as init sets it.
tw::Vec2 Co_8hau::indexToPoint(int row, int col) const {
    return {left + boardOffset.x + cellWidth * 0.5f + static_cast<float>(cellWidth * col),
            bottom + boardOffset.y + cellHeight * 0.5f + static_cast<float>(cellHeight * row)};
}

BoardCell Co_8hau::pointToIndex(const tw::Vec2& p) const {
    return {static_cast<int>((p.y - bottom) / static_cast<float>(cellHeight)),
            static_cast<int>((p.x - left) / static_cast<float>(cellWidth))};
}

// The margins also keep both differences positive. Truncation would otherwise turn a point 30 left
// of the board into column 0 (-30 / 90).
bool Co_8hau::canTouch(const tw::Vec2& p) const {
    return p.x >= left + 8 && p.y >= bottom + 4 && pointToIndex(p).inside(kSize, kSize);
}

// Indexes the board unchecked, so callers test canTouch first.
bool Co_8hau::cellFree(const tw::Vec2& p) const {
    const BoardCell c = pointToIndex(p);
    return board[c.row][c.col] == 0;
}

bool Co_8hau::onTouchBegan(tw::Touch* touch, tw::Event*) {
    touching = true;
    // Refusing the touch means its later moves and release are not delivered here, even if the
    // queen lands meanwhile.
    if (busy) return false;
    const tw::Vec2 p = touch->getLocation();
    if (canTouch(p) && cellFree(p)) {
        const BoardCell c = pointToIndex(p);
        marker->setPosition(indexToPoint(c.row, c.col));
        marker->setVisible(true);
    }
    return true;
}

void Co_8hau::onTouchMoved(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    const tw::Vec2 p = touch->getLocation();
    if (!canTouch(p)) {
        marker->setVisible(false);
        return;
    }
    // Over a taken square the marker stays on the last free one; a release there still places
    // nothing, since onTouchEnded tests the released point.
    if (cellFree(p)) {
        const BoardCell c = pointToIndex(p);
        marker->setPosition(indexToPoint(c.row, c.col));
        marker->setVisible(true);
    }
}

void Co_8hau::onTouchEnded(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    const tw::Vec2 p = touch->getLocation();
    // A release off the board places nothing, even when the marker still shows a square.
    if (marker->isVisible() && placedCount < kQueens && canTouch(p) && cellFree(p)) {
        const BoardCell c = pointToIndex(p);
        board[c.row][c.col] = 1;
        tw::Sprite* queen = queens[placedCount++];
        busy = true;
        // The callback waits for the end of the jump, so the attacker, lastCell and the result set
        // below are ready when gameOver reads them.
        queen->runAction(tw::Sequence::create(tw::JumpTo::create(kJumpSeconds, marker->getPosition(), kJumpHeight, 1),
                                              tw::CallFunc::create([this] { gameOver(); })));
        attacker = checkDie(c.row, c.col);
        lastCell = c;
        if (placedCount > 1) {
            // An attack is tested before the count, so a last queen that is attacked loses.
            if (attacker.row != -1) {
                lost = true;
            } else if (placedCount == kQueens) {
                won = true;
            }
        }
    }
    marker->setVisible(false);
    touching = false;
}

// Returns the first queen found in the row, the column, then the diagonals, or {-1, -1}. The new
// queen is already on the board, hence the skip of its own square. The game ends at the first
// attack, so earlier queens never share a line and at most one can turn up in each.
BoardCell Co_8hau::checkDie(int row, int col) const {
    for (int c = 0; c < kSize; ++c)
        if (c != col && board[row][c] == 1) return {row, c};
    for (int r = 0; r < kSize; ++r)
        if (r != row && board[r][col] == 1) return {r, col};
    const int directions[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (const auto& d : directions) {
        for (BoardCell c{row + d[0], col + d[1]}; c.inside(kSize, kSize); c = {c.row + d[0], c.col + d[1]})
            if (board[c.row][c.col] == 1) return c;
    }
    return {-1, -1};
}

// Marks the squares strictly between the two queens: from (1, 1) to (4, 4) these are (2, 2) and
// (3, 3), and neighbours get none. Needs a real attacker, so gameOver calls it only after a loss.
void Co_8hau::drawDie() {
    const int dr = sign(lastCell.row - attacker.row);
    const int dc = sign(lastCell.col - attacker.col);
    for (BoardCell c{attacker.row + dr, attacker.col + dc}; c.inside(kSize, kSize) && !(c == lastCell);
         c = {c.row + dr, c.col + dc}) {
        tw::Sprite* mark = tw::Sprite::create("6_BanCo/set32.png");
        if (!mark) return;
        mark->setPosition(indexToPoint(c.row, c.col));
        addChild(mark, 3);
    }
}

// Runs after every landing, not just the last; with neither flag set it only frees the board for
// the next queen.
void Co_8hau::gameOver() {
    busy = false;
    GMCommon::getInstance()->playEffect(chess::kJump, false);
    if (lost) {
        // The board does not record which sprite stands on a square, so a red queen is laid over
        // the attacker.
        if (tw::Sprite* red = tw::Sprite::create("6_BanCo/Queen.png")) {
            red->setColor({255, 0, 0});
            red->setPosition(indexToPoint(attacker.row, attacker.col));
            addChild(red, 1);
        }
        drawDie();
        EffectGameOver();
        // `busy` is already false, so without this touches could go on placing queens after the
        // end.
        getEventDispatcher()->removeEventListenersForTarget(this);
    } else if (won) {
        getEventDispatcher()->removeEventListenersForTarget(this);
        EffectGameWin();
    }
}
