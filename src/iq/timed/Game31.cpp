/*
 * Plays peg solitaire by dragging. The holes' fill flags are what the rules read, and the pegs are
 * pictures laid over them. A touch takes hold of a peg, moves carry it along, and the release
 * finds the hole under it and asks checkMove whether the jump is allowed. After a jump the three
 * holes involved are updated and checkWin decides whether play goes on. Holes have to be built
 * before pegs, because initBox walks the holes to place them.
 */
#include "iq/timed/Game31.h"

#include <cstdlib>

#include "app/Sound.h"
#include "engine/action/Actions.h"

namespace {
constexpr float kSlideSeconds = 0.15f;
constexpr int kDragZ = 3;

// The 33-hole cross: the middle three columns and the middle three rows.
bool crossHole(int col, int row) { return (col >= 2 && col <= 4) || (row >= 2 && row <= 4); }
}  // namespace

int Game31::colorBox = 0;

bool Game31::init() {
    // New pegs choose their picture by this static, which the other board sets to its own value,
    // so it is set again before the shared set-up runs.
    colorBox = 1;
    return TimedBoard::init();
}

Game31::Game31()
    : Game31(Frame{30, kSeconds, "gameLayer/help_31%s.png", "gameLayer/g31_bgbox.png", {790, 400}, false, true,
                       8, tw::Color3B{80, 45, 20}}) {}

bool Game31::buildHoles(bool (*hasHole)(int, int), int emptyCol, int emptyRow) {
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 7; ++r) {
            if (!hasHole(c, r)) continue;
            G31_POSBOX* hole = G31_POSBOX::create();
            if (!putCell(holes, hole, c, r, holePlace(c, r))) return false;
            // Filled for each hole but the named one; initBox later lays a peg wherever this flag
            // is set.
            hole->setIsFill(!(c == emptyCol && r == emptyRow));
        }
    }
    return true;
}

bool Game31::initPosBox() { return buildHoles(&crossHole, 3, 3); }

bool Game31::initBox() {
    for (const auto& hole : holes) {
        if (!hole->getIsFill()) continue;
        G31_BOX* peg = G31_BOX::create();
        if (!peg) return false;
        pegs.emplace_back(peg);
        peg->setPosition(hole->getPosition());
        boardSprite->addChild(peg);
        hole->receiverBox(peg);
    }
    return true;
}

// Picks out the finger that took the peg. Null means the event concerns other fingers, and the
// callers then leave the peg alone.
tw::Touch* Game31::dragTouch(const std::vector<tw::Touch*>& touches) const {
    for (tw::Touch* t : touches)
        if (t->getId() == dragTouchId) return t;
    return nullptr;
}

void Game31::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    // A second finger must not take the peg from the first: it would be left off its hole.
    if (gameOver || touches.empty() || draggedPeg) return;
    const tw::Vec2 at = touches.front()->getLocation();
    G31_BOX* found = nullptr;
    // The loop runs to the end, so where two visible pegs overlap the later one in the list is
    // taken.
    for (const auto& peg : pegs)
        if (peg->isVisible() && peg->boundingBox().containsPoint(at)) found = peg.get();
    if (!found) return;
    draggedPeg = found;
    draggedPeg->stopAllActions();  // a peg still sliding is caught where it is
    dragTouchId = touches.front()->getId();
    // Kept so that the release, or a loss during the drag, can put the peg back at its old drawing
    // order.
    draggedPeg->savedZOrder = draggedPeg->getLocalZOrder();
    boardSprite->reorderChild(draggedPeg, kDragZ);
}

void Game31::onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (gameOver || !draggedPeg) return;
    tw::Touch* t = dragTouch(touches);
    if (!t) return;
    // Adds the finger's step instead of setting its position, so a peg gripped near its rim does
    // not jump to centre itself under the finger.
    draggedPeg->setPosition(draggedPeg->getPosition() + t->getLocation() - t->getPreviousLocation());
}

void Game31::onTouchesEnded(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (gameOver || !draggedPeg || !dragTouch(touches)) return;
    // A local copy is needed: checkWin below can end in runEffectLoss, which clears draggedPeg
    // before the last lines run.
    G31_BOX* peg = draggedPeg;
    G31_POSBOX* from = peg->getPosBox();
    G31_POSBOX* target = findPosBoxForBox(peg);
    G31_POSBOX* jumped = checkMove(from, target);
    if (jumped && target) {
        peg->runAction(tw::MoveTo::create(kSlideSeconds, target->getPosition()));
        // The slide is only for show. All three holes change at once, so that checkWin judges the
        // board as it stands after the jump.
        from->sendBox();
        target->receiverBox(peg);
        jumped->eatting();
        Sound::getInstance()->startSound(3);
        checkWin();
    } else if (from) {
        // A refused drop slides the peg home; this includes letting go over its own hole or
        // outside the board.
        peg->runAction(tw::MoveTo::create(kSlideSeconds, from->getPosition()));
    }
    boardSprite->reorderChild(peg, peg->savedZOrder);
    draggedPeg = nullptr;
    dragTouchId = -1;
}

G31_POSBOX* Game31::findPosBoxForBox(G31_BOX* peg) {
    if (!peg || !peg->getParent()) return nullptr;
    // The peg's own position counts, not the finger's, and it is turned into world space to match
    // the holes' rectangles.
    const tw::Vec2 at = peg->getParent()->convertToWorldSpace(peg->getPosition());
    for (const auto& hole : holes)
        if (hole->boundingBox().containsPoint(at)) return hole.get();
    return nullptr;
}

G31_POSBOX* Game31::FindEattingBox(G31_POSBOX* from, G31_POSBOX* to) {
    // The hole halfway between: from (3, 1) to (3, 3) gives (3, 2). For other distances the
    // division rounds, so (3, 2) to (3, 3) gives (3, 2) itself, which is why checkMove must test
    // the distance too.
    const int col = (from->getCOL() + to->getCOL()) / 2;
    const int row = (from->getROW() + to->getROW()) / 2;
    for (const auto& hole : holes)
        if (hole->getCOL() == col && hole->getROW() == row) return hole->getIsFill() ? hole.get() : nullptr;
    return nullptr;
}

// Returns the hole whose peg is jumped, or null when the move is not allowed. It does not test
// whether the starting hole is filled, so checkWin skips empty holes before asking.
G31_POSBOX* Game31::checkMove(G31_POSBOX* from, G31_POSBOX* to) {
    if (!from || !to || from == to || to->getIsFill()) return nullptr;
    G31_POSBOX* jumped = FindEattingBox(from, to);
    if (!jumped) return nullptr;
    const int dc = std::abs(from->getCOL() - to->getCOL());
    const int dr = std::abs(from->getROW() - to->getROW());
    if ((dc == 0 && dr == 2) || (dc == 2 && dr == 0)) return jumped;
    return nullptr;
}

std::vector<G31_POSBOX*> Game31::findAllPosCanMoveAround(G31_POSBOX* hole) {
    std::vector<G31_POSBOX*> out;
    for (const auto& h : holes) {
        // Looks only for empty holes two steps away in a line; whether a peg lies between is left
        // to checkMove.
        if (h->getIsFill()) continue;
        const int dc = std::abs(h->getCOL() - hole->getCOL());
        const int dr = std::abs(h->getROW() - hole->getROW());
        if ((dc == 0 && dr == 2) || (dc == 2 && dr == 0)) out.push_back(h.get());
    }
    return out;
}

void Game31::checkWin() {
    int filled = 0;
    for (const auto& h : holes) filled += h->getIsFill() ? 1 : 0;
    // The last peg wins wherever it stands, not only in the centre.
    if (filled == 1) {
        runEffectWin();
        return;
    }
    for (const auto& h : holes) {
        if (!h->getIsFill()) continue;
        for (G31_POSBOX* to : findAllPosCanMoveAround(h.get()))
            if (checkMove(h.get(), to)) return;  // a jump is left: play goes on
    }
    runEffectLoss();
}

void Game31::runEffectLoss() {
    // A peg still under the finger when time runs out goes home; it must not stay between holes.
    if (draggedPeg) {
        if (G31_POSBOX* home = draggedPeg->getPosBox())
            draggedPeg->runAction(tw::MoveTo::create(kSlideSeconds, home->getPosition()));
        boardSprite->reorderChild(draggedPeg, draggedPeg->savedZOrder);
        draggedPeg = nullptr;
        dragTouchId = -1;
    }
    TimedBoard::runEffectLoss();
}

void Game31::runEffectWin() {
    TimedBoard::runEffectWin();
    // The cross, once cleared, leads straight on to the larger board.
    nextGame();
}
