/*
 * Moves blocks of four shapes over a grid by changing which cells they hold, then letting the
 * picture follow. A move asks Game33 for the free cells ahead; if all are there, swapCells updates
 * the free flags, the block's cell pointers shift by one, and finishMove takes the new centre as
 * prePoint and starts the slide. Pointers and flags thus change at once while the animation lags,
 * so the next move can be decided before the slide ends. A block needs setGame33 and setInitPosBox
 * before it can move.
 */
#include "iq/timed/SlidingBlocks.h"

#include "app/Sound.h"
#include "engine/action/Actions.h"
#include "iq/timed/Game33.h"
#include "iq/timed/TimedBoard.h"

namespace {
constexpr float kSlideSeconds = 0.15f;

// For neighbours at (110, 110) and (220, 110) this is (165, 110), the centre of a block lying over
// both.
tw::Vec2 midpoint(const G33_POSBOX* a, const G33_POSBOX* b) {
    if (!a || !b) return {0, 0};
    return (a->getPosition() + b->getPosition()) * 0.5f;
}

// The free neighbour in that direction, through the puzzle's free-cell check of that direction.
G33_POSBOX* freeCell(Game33* g, G33_POSBOX* cell, int direction) {
    switch (direction) {
        case Game33::kLeft: return g->checkLeftFreeOfPosBox(cell);
        case Game33::kRight: return g->checkRightFreeOfPosBox(cell);
        case Game33::kTop: return g->checkTopFreeOfPosBox(cell);
        case Game33::kBottom: return g->checkBottomFreeOfPosBox(cell);
        default: return nullptr;
    }
}
}  // namespace

bool G33_POSBOX::init() {
    if (!tw::Sprite::init() || !setTexture(kPicture)) return false;
    isFree = true;
    isWin = false;
    return true;
}

void G33_BOX::moveToPrePoint() {
    // A refused move on a resting block ends here, with neither slide nor sound.
    if (getPosition() == prePoint) return;
    // Drops a slide still running, so two MoveTo actions do not pull the block at once; the new
    // one starts from wherever the block is now.
    stopAllActions();
    runAction(tw::MoveTo::create(kSlideSeconds, prePoint));
    Sound::getInstance()->startSound(3);
}

bool G33_BOX::finishMove(bool moved) {
    // getCenterPoint reads the block's cells, so these must already be the new ones. After a
    // refused move prePoint is unchanged, and a slide under way is started again towards it.
    if (moved) prePoint = getCenterPoint();
    moveToPrePoint();
    return moved;
}

void G33_BOX::swapCells(std::initializer_list<G33_POSBOX*> leave, std::initializer_list<G33_POSBOX*> enter) {
    // Frees before it occupies, so a cell in both lists would end up occupied. Null entries are
    // skipped.
    for (G33_POSBOX* c : leave)
        if (c) c->setIsFree(true);
    for (G33_POSBOX* c : enter)
        if (c) c->setIsFree(false);
}

// --- 1 x 1 ------------------------------------------------------------------------------------

bool G33_BOX_1_1::init() {
    if (!tw::Sprite::init() || !setTexture("gameLayer/g33_box_1_1.png")) return false;
    game33 = nullptr;
    return true;
}

tw::Vec2 G33_BOX_1_1::getCenterPoint() { return posBox ? posBox->getPosition() : tw::Vec2{0, 0}; }

void G33_BOX_1_1::setInitPosBox(G33_POSBOX* cell) {
    posBox = cell;
    // Placed directly, with prePoint set to the same point, so the block does not slide into its
    // first position.
    setPosition(getCenterPoint());
    prePoint = getCenterPoint();
    swapCells({}, {cell});
}

bool G33_BOX_1_1::moveBy(int direction) {
    if (!game33) return finishMove(false);
    G33_POSBOX* next = freeCell(game33, posBox, direction);
    if (next) {
        // Uses the old posBox, so it has to run before the pointer changes.
        swapCells({posBox}, {next});
        posBox = next;
    }
    return finishMove(next != nullptr);
}

bool G33_BOX_1_1::moveToLeft() { return moveBy(Game33::kLeft); }
bool G33_BOX_1_1::moveToRight() { return moveBy(Game33::kRight); }
bool G33_BOX_1_1::moveToTop() { return moveBy(Game33::kTop); }
bool G33_BOX_1_1::moveToBottom() { return moveBy(Game33::kBottom); }

// --- two cells wide -------------------------------------------------------------------------------

bool G33_BOX_2_1::init() {
    if (!tw::Sprite::init() || !setTexture("gameLayer/g33_box_2_1.png")) return false;
    game33 = nullptr;
    return true;
}

tw::Vec2 G33_BOX_2_1::getCenterPoint() { return midpoint(posBoxL, posBoxR); }

void G33_BOX_2_1::setInitPosBox(G33_POSBOX* left, G33_POSBOX* right) {
    posBoxL = left;
    posBoxR = right;
    setPosition(getCenterPoint());
    prePoint = getCenterPoint();
    swapCells({}, {left, right});
}

bool G33_BOX_2_1::moveToLeft() {
    if (!game33) return finishMove(false);
    // Only the leading cell needs a free neighbour, since the other half moves into a cell the
    // block already holds. From columns 1 and 2, column 0 is taken, column 2 is freed and column 1
    // stays occupied.
    G33_POSBOX* next = freeCell(game33, posBoxL, Game33::kLeft);
    if (next) {
        swapCells({posBoxR}, {next});
        posBoxR = posBoxL;
        posBoxL = next;
    }
    return finishMove(next != nullptr);
}

bool G33_BOX_2_1::moveToRight() {
    if (!game33) return finishMove(false);
    G33_POSBOX* next = freeCell(game33, posBoxR, Game33::kRight);
    if (next) {
        swapCells({posBoxL}, {next});
        posBoxL = posBoxR;
        posBoxR = next;
    }
    return finishMove(next != nullptr);
}

bool G33_BOX_2_1::moveVertically(int direction) {
    if (!game33) return finishMove(false);
    // Both cells are asked before anything changes, so one blocked side leaves the block's cells
    // and the flags as they were.
    G33_POSBOX* l = freeCell(game33, posBoxL, direction);
    G33_POSBOX* r = freeCell(game33, posBoxR, direction);
    const bool ok = l && r;
    if (ok) {
        swapCells({posBoxL, posBoxR}, {l, r});
        posBoxL = l;
        posBoxR = r;
    }
    return finishMove(ok);
}

bool G33_BOX_2_1::moveToTop() { return moveVertically(Game33::kTop); }
bool G33_BOX_2_1::moveToBottom() { return moveVertically(Game33::kBottom); }

// --- two cells tall -------------------------------------------------------------------------------

bool G33_BOX_1_2::init() {
    if (!tw::Sprite::init() || !setTexture("gameLayer/g33_box_1_2.png")) return false;
    game33 = nullptr;
    return true;
}

tw::Vec2 G33_BOX_1_2::getCenterPoint() { return midpoint(posBoxT, posBoxB); }

void G33_BOX_1_2::setInitPosBox(G33_POSBOX* top, G33_POSBOX* bottom) {
    posBoxT = top;
    posBoxB = bottom;
    setPosition(getCenterPoint());
    prePoint = getCenterPoint();
    swapCells({}, {top, bottom});
}

bool G33_BOX_1_2::moveToTop() {
    if (!game33) return finishMove(false);
    G33_POSBOX* next = freeCell(game33, posBoxT, Game33::kTop);
    if (next) {
        swapCells({posBoxB}, {next});
        posBoxB = posBoxT;
        posBoxT = next;
    }
    return finishMove(next != nullptr);
}

// The bottom cell leads here, so posBoxT must take the old posBoxB before that pointer moves on.
bool G33_BOX_1_2::moveToBottom() {
    if (!game33) return finishMove(false);
    G33_POSBOX* next = freeCell(game33, posBoxB, Game33::kBottom);
    if (next) {
        swapCells({posBoxT}, {next});
        posBoxT = posBoxB;
        posBoxB = next;
    }
    return finishMove(next != nullptr);
}

// Both halves enter new cells, so both old ones are freed; a block beside one free cell and one
// taken cell stays put.
bool G33_BOX_1_2::moveSideways(int direction) {
    if (!game33) return finishMove(false);
    G33_POSBOX* t = freeCell(game33, posBoxT, direction);
    G33_POSBOX* b = freeCell(game33, posBoxB, direction);
    const bool ok = t && b;
    if (ok) {
        swapCells({posBoxT, posBoxB}, {t, b});
        posBoxT = t;
        posBoxB = b;
    }
    return finishMove(ok);
}

bool G33_BOX_1_2::moveToLeft() { return moveSideways(Game33::kLeft); }
bool G33_BOX_1_2::moveToRight() { return moveSideways(Game33::kRight); }

// --- 2 x 2 -----------------------------------------------------------------------------------------

bool G33_BOX_2_2::init() {
    if (!tw::Sprite::init() || !setTexture("gameLayer/g33_box_2_2.png")) return false;
    game33 = nullptr;
    return true;
}

tw::Vec2 G33_BOX_2_2::getCenterPoint() {
    // These two corners are only checked for null; the other diagonal gives the centre. With
    // corners at (220, 220) and (110, 110) it is (165, 165).
    if (!posBox_Right_Bottom || !posBox_Left_Top) return {0, 0};
    return midpoint(posBox_Top_Right, posBox_Bottom_Left);
}

// The order is clockwise from the top right. All four parameters have one type, so a swapped pair
// compiles but makes the moves test the wrong cells.
void G33_BOX_2_2::setInitPosBox(G33_POSBOX* topRight, G33_POSBOX* rightBottom, G33_POSBOX* bottomLeft,
                                G33_POSBOX* leftTop) {
    posBox_Top_Right = topRight;
    posBox_Right_Bottom = rightBottom;
    posBox_Bottom_Left = bottomLeft;
    posBox_Left_Top = leftTop;
    setPosition(getCenterPoint());
    prePoint = getCenterPoint();
    swapCells({}, {topRight, rightBottom, bottomLeft, leftTop});
}

bool G33_BOX_2_2::moveToLeft() {
    if (!game33) return finishMove(false);
    // The two left cells lead. Moving from columns 1 and 2, column 0 is taken and column 2 freed,
    // while column 1 stays occupied and becomes the right side.
    G33_POSBOX* a = freeCell(game33, posBox_Left_Top, Game33::kLeft);
    G33_POSBOX* b = freeCell(game33, posBox_Bottom_Left, Game33::kLeft);
    const bool ok = a && b;
    if (ok) {
        swapCells({posBox_Top_Right, posBox_Right_Bottom}, {a, b});
        // Trailing corners first: once the left pointers are overwritten, the cells for the right
        // side would be lost.
        posBox_Top_Right = posBox_Left_Top;
        posBox_Right_Bottom = posBox_Bottom_Left;
        posBox_Left_Top = a;
        posBox_Bottom_Left = b;
    }
    return finishMove(ok);
}

bool G33_BOX_2_2::moveToRight() {
    if (!game33) return finishMove(false);
    G33_POSBOX* a = freeCell(game33, posBox_Top_Right, Game33::kRight);
    G33_POSBOX* b = freeCell(game33, posBox_Right_Bottom, Game33::kRight);
    const bool ok = a && b;
    if (ok) {
        swapCells({posBox_Left_Top, posBox_Bottom_Left}, {a, b});
        posBox_Left_Top = posBox_Top_Right;
        posBox_Bottom_Left = posBox_Right_Bottom;
        posBox_Top_Right = a;
        posBox_Right_Bottom = b;
    }
    return finishMove(ok);
}

bool G33_BOX_2_2::moveToTop() {
    if (!game33) return finishMove(false);
    G33_POSBOX* a = freeCell(game33, posBox_Top_Right, Game33::kTop);
    G33_POSBOX* b = freeCell(game33, posBox_Left_Top, Game33::kTop);
    const bool ok = a && b;
    if (ok) {
        swapCells({posBox_Right_Bottom, posBox_Bottom_Left}, {a, b});
        posBox_Right_Bottom = posBox_Top_Right;
        posBox_Bottom_Left = posBox_Left_Top;
        posBox_Top_Right = a;
        posBox_Left_Top = b;
    }
    return finishMove(ok);
}

bool G33_BOX_2_2::moveToBottom() {
    if (!game33) return finishMove(false);
    G33_POSBOX* a = freeCell(game33, posBox_Right_Bottom, Game33::kBottom);
    G33_POSBOX* b = freeCell(game33, posBox_Bottom_Left, Game33::kBottom);
    const bool ok = a && b;
    if (ok) {
        // The top row is freed, as the old bottom row becomes the new top.
        swapCells({posBox_Top_Right, posBox_Left_Top}, {a, b});
        posBox_Top_Right = posBox_Right_Bottom;
        posBox_Left_Top = posBox_Bottom_Left;
        posBox_Right_Bottom = a;
        posBox_Bottom_Left = b;
    }
    return finishMove(ok);
}

bool G33_BOX_2_2::checkWin() {
    // One corner outside the goal cells is enough to fail, so a block half way in does not win.
    for (G33_POSBOX* c : {posBox_Top_Right, posBox_Right_Bottom, posBox_Bottom_Left, posBox_Left_Top})
        if (!c || !c->getIsWin()) return false;
    return true;
}
