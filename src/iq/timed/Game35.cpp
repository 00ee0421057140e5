/*
 * Clears cells by dragging a straight line whose two end cells are of the same type. A touch opens
 * the line, moves add neighbouring cells to lineCells in one fixed direction, and the release lets
 * checkWin judge the two ends and switch the line off. Set-up draws one of the fixed layouts at
 * random and places the answer once the cells exist. The game is won when no cell is left on.
 */
#include "iq/timed/Game35.h"

#include <algorithm>

#include "app/Common.h"
#include "app/Sound.h"

// clang-format off
const int Game35::kBoards[kLayouts][kSize * kSize] = {
    {
         4,  3,  6,  7, 11,  7,  3,  4, 10,  // ROW 0
         1,  4,  3,  1,  2,  8,  3,  1,  7,  // ROW 1
         9, 10,  7,  5,  6,  2,  7, 10,  9,  // ROW 2
         4,  1,  8,  1,  4,  3,  3,  1,  1,  // ROW 3
         7,  4,  5,  4,  3,  7,  6,  3,  8,  // ROW 4
         2,  4,  6,  4, 11,  6,  5, 11, 10,  // ROW 5
         7,  3,  9,  4,  1, 10, 11,  3, 10,  // ROW 6
         3,  7,  3,  3,  4,  8,  3,  3,  4,  // ROW 7
         1,  2,  3,  4,  5,  5,  6,  2,  4,  // ROW 8
    },
    {
         9,  9,  6,  3,  4,  3,  6,  7,  7,  // ROW 0
        10,  2, 10,  6, 11,  6,  7,  6, 11,  // ROW 1
        10, 10,  4, 11,  6,  1,  9,  1,  3,  // ROW 2
         9,  6,  5,  5, 10, 10, 10, 11, 10,  // ROW 3
         8,  2, 10,  5,  1,  7,  9,  5,  1,  // ROW 4
         9,  6,  4,  7,  6,  7,  6,  7,  7,  // ROW 5
         8,  5,  9,  5,  4, 10,  8,  1,  5,  // ROW 6
         1,  4,  6,  6,  6,  7,  3,  3,  3,  // ROW 7
         1,  2,  3,  3,  4,  4,  3,  1,  5,  // ROW 8
    },
    {
         2,  8,  8,  2,  1,  2,  1,  4,  5,  // ROW 0
         3,  8, 11,  3,  5,  3,  2, 10,  4,  // ROW 1
         5,  7,  7,  8,  3,  4,  2, 11,  6,  // ROW 2
         6,  3,  5,  5,  4, 10,  3,  5,  9,  // ROW 3
         1,  5, 11,  4,  8,  3,  2,  1,  1,  // ROW 4
         5,  3,  1,  5,  3,  6,  3, 10,  5,  // ROW 5
         5,  5,  1,  5,  1,  2,  4,  9,  6,  // ROW 6
         2,  2,  4,  5,  4,  7,  8,  4,  6,  // ROW 7
         1,  1,  2,  3,  2,  4,  4,  4,  6,  // ROW 8
    },
    {
         7,  7,  7,  9,  5,  4,  3,  9,  7,  // ROW 0
         2,  6,  6,  6,  3,  5,  5,  2,  2,  // ROW 1
         3,  2,  6,  9,  8,  1,  9,  9, 10,  // ROW 2
         2,  8,  2,  5,  8,  1,  5,  5,  2,  // ROW 3
         1,  3,  1,  7,  5,  4,  3,  5,  3,  // ROW 4
         7,  1,  6,  7, 10,  2,  9,  7,  1,  // ROW 5
         7,  8,  1,  3,  9,  5,  5, 10,  7,  // ROW 6
         1,  4,  2,  1,  5,  6,  7,  8,  6,  // ROW 7
         1,  2,  3,  3,  3,  1,  1,  2,  2,  // ROW 8
    },
};
// clang-format on

int Game35::layoutForDraw(int r) {
    // Splits the draw into four ranges: 24 gives layout 0, 25 gives 1, 60 gives 2, and anything
    // above 74 gives 3.
    if (r <= 24) return 0;
    if (r <= 49) return 1;
    if (r <= 74) return 2;
    return 3;
}

Game35::Game35()
    : PuzzleScreen(Frame{34, kSeconds, "gameLayer/help_35%s.png", "gameLayer/g34_bgbox.png", {810, 375}, true, true,
                       20, tw::Color3B{255, 236, 200}}) {}

bool Game35::initBox() {
    layout = layoutForDraw(Common::getInstance()->GMrandom(0, 100));
    for (int c = 0; c < kSize; ++c) {
        for (int r = 0; r < kSize; ++r) {
            // In layout 0, column 2 of row 1 reads entry 2 + 9 * 1 = 11, which is 3. A box that
            // could not be placed ends the set-up.
            if (!putCell(cells, G35_BOX::createBox(kBoards[layout][c + kSize * r]), c, r, cellPlace(c, r))) return false;
        }
    }
    layoutAnswer();  // now that the top row it keeps clear of is in place
    return true;
}

GameScr::AnswerRoom Game35::answerRoom() {
    // Negative means that no top-row cell has been found yet; the shared answer room is used in
    // that case.
    float below = -1;
    for (const auto& c : cells)
        if (c->getROW() == kSize - 1) {
            const float edge = worldBox(c.get()).minY();
            below = below < 0 ? edge : std::min(below, edge);
        }
    if (below < 0) return TimedBoard::answerRoom();
    // Stacks the answer under the lowest edge of the top row. With a gap of 10 and a padding of 5,
    // for instance, an edge at 500 gives 485 here and 470 as the second value.
    const float top = below - kAnswerGap - kAnswerPadding;
    return {top, top - kAnswerPadding - kAnswerGap};
}

G35_BOX* Game35::findBox(int row, int col) {
    for (const auto& c : cells)
        if (c->getROW() == row && c->getCOL() == col) return c.get();
    return nullptr;
}

// Tells in which direction b lies from a, provided they are direct neighbours. Diagonals and cells
// further off give kNone, so a finger that skips a cell breaks the line.
int Game35::checkIsBoxAroundBox(G35_BOX* a, G35_BOX* b) {
    if (a == b) return kNone;
    if (a->getROW() == b->getROW()) {
        if (b->getCOL() == a->getCOL() + 1) return kToRight;
        if (b->getCOL() == a->getCOL() - 1) return kToLeft;
        return kNone;
    }
    if (a->getCOL() == b->getCOL()) {
        if (b->getROW() == a->getROW() + 1) return kUp;
        if (b->getROW() == a->getROW() - 1) return kDown;
    }
    return kNone;
}

void Game35::addCurrentFocusBox(G35_BOX* cell) {
    Sound::getInstance()->startSound(3);
    // The order matters: checkWin takes the front as one end of the line and the back as the
    // other.
    lineCells.emplace_back(cell);
    cell->setIsSelected(true);
}

// Drops the line but leaves its cells on, unlike setCurrentFocusBoxOff.
void Game35::resetCurrentFocusBox() {
    for (const auto& c : lineCells) c->setIsSelected(false);
    lineCells.clear();
    lineDirection = kNone;
}

void Game35::setCurrentFocusBoxOff() {
    for (const auto& c : lineCells) {
        c->setIsSelected(false);
        // The cells between the ends go off too, whatever their type and whether or not they were
        // still on.
        c->setIsON(false);
    }
    lineCells.clear();
    lineDirection = kNone;
}

// Cells that are already off are found as well, so a line can cross cleared places.
G35_BOX* Game35::cellAt(tw::Vec2 world) {
    for (const auto& c : cells)
        if (c->boundingBox().containsPoint(world)) return c.get();
    return nullptr;
}

void Game35::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    // While a line is open, a second finger cannot start another.
    if (gameOver || lineStart || touches.empty()) return;
    G35_BOX* cell = cellAt(touches.front()->getLocation());
    if (!cell) return;
    lineStart = cell;
    addCurrentFocusBox(cell);
}

void Game35::onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (gameOver || !lineStart || touches.empty()) return;
    const tw::Touch* t = touches.front();
    // Passes over a touch that began outside the start cell, such as another finger's.
    if (!lineStart->boundingBox().containsPoint(t->getStartLocation())) return;
    G35_BOX* cell = cellAt(t->getLocation());
    // Nothing changes between cells, over the start cell or while the finger stays in the latest
    // cell.
    if (!cell || cell == lineStart || cell == lineEnd) return;
    if (!lineEnd) {
        const int d = checkIsBoxAroundBox(lineStart, cell);
        if (d == kNone) {
            resetCurrentFocusBox();
            return;
        }
        lineEnd = cell;
        // The first step fixes the direction that later steps must keep.
        lineDirection = d;
        addCurrentFocusBox(cell);
        return;
    }
    const int d = checkIsBoxAroundBox(lineEnd, cell);
    // The end follows the finger even when this step breaks the line. The reset sets lineDirection
    // to kNone, which the test below never accepts, so later steps add nothing.
    lineEnd = cell;
    // Only a straight step on from the end grows the line; once emptied it stays empty until
    // the finger lifts.
    if (d != kNone && d == lineDirection) addCurrentFocusBox(cell);
    else resetCurrentFocusBox();
}

void Game35::onTouchesEnded(const std::vector<tw::Touch*>&, tw::Event*) {
    if (gameOver || !lineStart) return;
    // Has to come before the reset, which empties the line that checkWin reads.
    checkWin();
    lineStart = nullptr;
    lineEnd = nullptr;
    resetCurrentFocusBox();
}

void Game35::checkWin() {
    // A single tapped cell would be both first and last, match itself and go off, so at least two
    // are needed.
    if (gameOver || lineCells.size() < 2) return;
    G35_BOX* first = lineCells.front().get();
    G35_BOX* last = lineCells.back().get();
    // Only the ends are compared: a line of types 4, 7, 4 goes off whole if both 4s are still on.
    if (first->getIsOn() && last->getIsOn() && first->getTYPE() == last->getTYPE()) setCurrentFocusBoxOff();
    for (const auto& c : cells)
        if (c->getIsOn()) return;
    runEffectWin();
}
