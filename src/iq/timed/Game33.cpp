/*
 * Slides blocks over a grid of cells, each of which knows whether it is free. A touch selects a
 * block, and each move event measures how far the finger is from the block's resting place and
 * asks the block for at most one step. The free-neighbour lookups here tell whether a cell can be
 * entered. After each step that succeeds, checkWin asks the big block whether it has arrived.
 */
#include "iq/timed/Game33.h"

namespace {
constexpr int kBlockZ = 3;
}  // namespace

Game33::Game33()
    : PuzzleScreen(Frame{32, kSeconds, "gameLayer/help_33%s.png", "gameLayer/g33_bgbox.png", {810, 400}, true, true,
                       22, tw::Color3B{255, 236, 200}}) {}

bool Game33::initPosBox() {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            G33_POSBOX* cell = G33_POSBOX::create();
            if (!putCell(cells, cell, c, r, cellPlace(c, r))) return false;
            // Marks the goal, the four cells from (0, 0) to (1, 1) in the lower-left corner.
            if (r <= 1 && c <= 1) cell->setIsWin(true);
        }
    }
    return true;
}

bool Game33::addBlock(G33_BOX* block) {
    // A failed create arrives here as null and makes the whole set-up fail.
    if (!block) return false;
    boardSprite->addChild(block, kBlockZ);
    blocks.emplace_back(block);
    block->setGame33(this);
    return true;
}

// Needs the cells in place, since each block is given the ones it covers. The blocks cover 6 + 2 +
// 2 + 4 = 14 of the 16 cells, which leaves (0, 1) and (1, 0), as (ROW, COL), free at the start.
bool Game33::initBox() {
    // The 1 x 1 blocks, as (ROW, COL).
    const int singles[6][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {0, 2}, {0, 3}};
    G33_BOX_1_1* last = nullptr;
    for (const auto& rc : singles) {
        G33_BOX_1_1* b = G33_BOX_1_1::create();
        if (!addBlock(b)) return false;
        b->setInitPosBox(findPosBox(rc[0], rc[1]));
        last = b;
    }
    G33_BOX_2_1* wide = G33_BOX_2_1::create();
    if (!addBlock(wide)) return false;
    wide->setInitPosBox(findPosBox(1, 2), findPosBox(1, 3));
    G33_BOX_1_2* tall = G33_BOX_1_2::create();
    if (!addBlock(tall)) return false;
    tall->setInitPosBox(findPosBox(3, 1), findPosBox(2, 1));
    G33_BOX_2_2* big = G33_BOX_2_2::create();
    if (!addBlock(big)) return false;
    big->setInitPosBox(findPosBox(3, 3), findPosBox(2, 3), findPosBox(2, 2), findPosBox(3, 2));
    bigBlock = big;
    // A swipe has to go further than the width of a single block before anything moves.
    swipeThreshold = last->getContentSize().width;
    return true;
}

// Null for a place off the grid; the direction lookup relies on this at the edges.
G33_POSBOX* Game33::findPosBox(int row, int col) {
    for (const auto& c : cells)
        if (c->getROW() == row && c->getCOL() == col) return c.get();
    return nullptr;
}

G33_POSBOX* Game33::findPosBox(G33_POSBOX* cell, int direction) {
    if (!cell) return nullptr;
    switch (direction) {
        case kLeft: return findPosBox(cell->getROW(), cell->getCOL() - 1);
        case kRight: return findPosBox(cell->getROW(), cell->getCOL() + 1);
        case kTop: return findPosBox(cell->getROW() + 1, cell->getCOL());
        case kBottom: return findPosBox(cell->getROW() - 1, cell->getCOL());
        default: return nullptr;
    }
}

// Null both at the edge of the grid and for an occupied cell, so callers need only one test.
G33_POSBOX* Game33::freeNeighbour(G33_POSBOX* cell, int direction) {
    G33_POSBOX* n = findPosBox(cell, direction);
    return n && n->getIsFree() ? n : nullptr;
}

G33_POSBOX* Game33::checkLeftFreeOfPosBox(G33_POSBOX* cell) { return freeNeighbour(cell, kLeft); }
G33_POSBOX* Game33::checkRightFreeOfPosBox(G33_POSBOX* cell) { return freeNeighbour(cell, kRight); }
G33_POSBOX* Game33::checkTopFreeOfPosBox(G33_POSBOX* cell) { return freeNeighbour(cell, kTop); }
G33_POSBOX* Game33::checkBottomFreeOfPosBox(G33_POSBOX* cell) { return freeNeighbour(cell, kBottom); }

void Game33::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (gameOver || touches.empty()) return;
    const tw::Vec2 at = touches.front()->getLocation();
    for (const auto& b : blocks)
        if (b->isVisible() && b->boundingBox().containsPoint(at)) selectedBlock = b.get();
}

void Game33::onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (gameOver || !selectedBlock || touches.empty()) return;
    const tw::Node* parent = selectedBlock->getParent();
    const tw::Vec2 rest = parent ? parent->convertToWorldSpace(selectedBlock->getPrePoint()) : tw::Vec2{0, 0};
    // Measured from the block's resting point in world space, not from where the touch began.
    const tw::Vec2 d = touches.front()->getLocation() - rest;
    bool moved;
    // Sideways is tested before up and down: with a threshold of 100, a distance of (120, -150)
    // moves the block right.
    if (d.x < -swipeThreshold) moved = selectedBlock->moveToLeft();
    else if (d.x > swipeThreshold) moved = selectedBlock->moveToRight();
    else if (d.y < -swipeThreshold) moved = selectedBlock->moveToBottom();
    else if (d.y > swipeThreshold) moved = selectedBlock->moveToTop();
    else return;
    // A refused step lets go of the block, so the rest of this touch moves nothing and a new touch
    // is needed.
    if (moved) checkWin();
    else selectedBlock = nullptr;
}

void Game33::onTouchesEnded(const std::vector<tw::Touch*>&, tw::Event*) {
    if (gameOver) return;
    selectedBlock = nullptr;
}

void Game33::checkWin() {
    if (!gameOver && bigBlock && bigBlock->checkWin()) runEffectWin();
}
