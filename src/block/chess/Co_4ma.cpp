/*
 * A release on a knight selects it and puts marks on the squares it can jump to; a release on a
 * mark sends the selected knight there. The board array and knightCell change as soon as the move
 * is picked, while the picture is still running, so canJump and checkWin judge the array and not
 * where the pictures are. checkWin follows at the end of a run.
 */
#include "block/chess/Co_4ma.h"

#include <cstdlib>

#include "block/GMCommon.h"
#include "block/chess/ChessCommon.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

const char* Co_4ma::plainPicture(int knight) {
    return knight < 2 ? "6_BanCo/brownhorse.png" : "6_BanCo/blackhorse.png";
}

bool Co_4ma::init() {
    if (!GMScene::init()) return false;
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    boardOrigin = {(visible.width - 650) * 0.5f + 23, (visible.height - 650) * 0.5f + 27};
    if (!chess::addBoard(this, "6_BanCo/map1.png", boardRoom())) return false;

    const BoardCell starts[4] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        tw::Sprite* knight = tw::Sprite::create(plainPicture(i));
        if (!knight) return false;
        knight->setPosition(indexToPosition(starts[i].row, starts[i].col));
        addChild(knight, 2);
        knights.push_back(knight);
        knightCell[i] = starts[i];
    }
    // Must agree with `starts`: the index is row * 3 + col, so brown at (0, 0) and (2, 0) fills
    // entries 0 and 6, black 2 and 8.
    for (int& v : board) v = 0;
    board[0] = board[6] = 1;
    board[2] = board[8] = 2;

    mark1 = tw::Sprite::create("6_BanCo/set12.png");
    mark2 = tw::Sprite::create("6_BanCo/set12.png");
    if (!mark1 || !mark2) return false;
    for (tw::Sprite* m : {mark1, mark2}) {
        m->setVisible(false);
        addChild(m, 2);
    }
    achievementFlag = false;
    moveCount = 0;
    selectedKnight = 0;

    setPathImageHelp(withLanguage("6_BanCo/help61%s.png"));
    setPathImageAchievement(withLanguage("6_BanCo/achi6%s.png"));

    listenTouches();
    return true;
}

tw::Vec2 Co_4ma::indexToPosition(int row, int col) const {
    return {boardOrigin.x + 100 + kCell * col, boardOrigin.y + 100 + kCell * row};
}

// Truncates to a cell: 450 right of the origin is column 2 (450 / 200). The range is not checked
// here; canJump refuses a cell off the board.
BoardCell Co_4ma::positionToIndex(const tw::Vec2& p) const {
    return {static_cast<int>((p.y - boardOrigin.y) / kCell), static_cast<int>((p.x - boardOrigin.x) / kCell)};
}

// The product of the two distances is 2 only for one step by two: (0, 0) reaches (1, 2) and (2,
// 1), the centre reaches nothing. The range test comes first because it guards the array index.
bool Co_4ma::canJump(const BoardCell& from, const BoardCell& to) const {
    if (!to.inside(kSize, kSize)) return false;
    return board[to.row * kSize + to.col] <= 0 && std::abs(to.row - from.row) * std::abs(to.col - from.col) == 2;
}

int Co_4ma::checkTouch(const tw::Vec2& p) const {
    for (int i = 0; i < static_cast<int>(knights.size()); ++i)
        if (knights[i]->getBoundingBox().containsPoint(p)) return i;
    return -1;
}

void Co_4ma::onTouchEnded(tw::Touch* touch, tw::Event*) {
    const tw::Vec2 p = touch->getLocation();
    const int k = checkTouch(p);
    if (k >= 0) {
        for (int i = 0; i < static_cast<int>(knights.size()); ++i) knights[i]->setTexture(plainPicture(i));
        selectedKnight = k;
        knights[k]->setTexture(k < 2 ? "6_BanCo/brownhorse1.png" : "6_BanCo/blackhorse1.png");
        mark1->setVisible(false);
        mark2->setVisible(false);
        const BoardCell from = knightCell[k];
        int shown = 0;
        for (int r = 0; r < kSize; ++r) {
            // No square of a 3 x 3 board has more than two knight's moves, so two marks are
            // enough.
            for (int c = 0; c < kSize && shown < 2; ++c) {
                if (!canJump(from, {r, c})) continue;
                tw::Sprite* mark = shown++ == 0 ? mark1 : mark2;
                mark->setPosition(indexToPosition(r, c));
                mark->setVisible(true);
            }
        }
        return;
    }
    const bool onMark = (mark1->isVisible() && mark1->getBoundingBox().containsPoint(p)) ||
                        (mark2->isVisible() && mark2->getBoundingBox().containsPoint(p));
    if (!onMark) return;
    const BoardCell from = knightCell[selectedKnight];
    const BoardCell to = positionToIndex(p);
    // Checked again because the cell comes from the point released, not from the mark that was
    // hit.
    if (!canJump(from, to)) return;
    board[from.row * kSize + from.col] = 0;
    // Knights 0 and 1 give 1 (brown), 2 and 3 give 2 (black).
    board[to.row * kSize + to.col] = selectedKnight / 2 + 1;
    knightCell[selectedKnight] = to;
    tw::Sprite* knight = knights[selectedKnight];
    // Drops a run still under way together with its checkWin; the new sequence brings its own.
    knight->stopAllActions();
    knight->runAction(tw::Sequence::create(tw::MoveTo::create(kMoveSeconds, indexToPosition(to.row, to.col)),
                                           tw::CallFunc::create([this] { checkWin(); })));
    ++moveCount;
    knight->setTexture(plainPicture(selectedKnight));
    mark1->setVisible(false);
    mark2->setVisible(false);
}

void Co_4ma::checkWin() {
    GMCommon::getInstance()->playEffect(chess::kJump, false);
    if (board[0] == 2 && board[6] == 2 && board[2] == 1 && board[8] == 1) {
        // The count already includes the winning move: 16 moves earn the flag, 17 do not.
        if (moveCount < kAchievementMoves) achievementFlag = true;
        EffectGameWin();
    }
}
