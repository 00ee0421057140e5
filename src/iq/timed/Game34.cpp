/*
 * Plays a lights-out board whose whole state is the on flag of each light. Set-up fills the flags
 * from the fixed pattern, and a tap finds its light by the picture's rectangle, switches it
 * together with its neighbours and then checks for the win.
 */
#include "iq/timed/Game34.h"

#include "app/Sound.h"

// clang-format off
const int Game34::kStart[kSize * kSize] = {
    0, 1, 1, 0, 1, 1, 0, 1, 0,  // ROW 0
    1, 0, 0, 1, 0, 0, 1, 1, 1,
    0, 0, 1, 1, 1, 0, 1, 1, 1,
    1, 0, 0, 1, 0, 1, 0, 0, 0,
    0, 0, 0, 1, 0, 1, 0, 0, 0,
    1, 0, 0, 1, 0, 0, 1, 1, 0,
    1, 1, 0, 0, 0, 1, 0, 1, 1,
    0, 1, 1, 1, 0, 1, 0, 1, 1,
    1, 1, 1, 1, 1, 0, 1, 1, 1,  // ROW 8
};
// clang-format on

Game34::Game34()
    : PuzzleScreen(Frame{33, kSeconds, "gameLayer/help_34%s.png", "gameLayer/g34_bgbox.png", {810, 375}, true, false,
                       20, tw::Color3B{255, 236, 200}}) {}

bool Game34::initBox() {
    for (int c = 0; c < kSize; ++c) {
        for (int r = 0; r < kSize; ++r) {
            G34_BOX* light = G34_BOX::create();
            if (!putCell(cells, light, c, r, lightPlace(c, r))) return false;
            // The light in column 3 of row 1 reads kStart[3 + 9 * 1], entry 12, which is 1, so it
            // starts on.
            light->setIsON(kStart[c + kSize * r] == 1);
        }
    }
    return true;
}

G34_BOX* Game34::findBox(int row, int col) {
    for (const auto& l : cells)
        if (l->getROW() == row && l->getCOL() == col) return l.get();
    return nullptr;
}

std::vector<G34_BOX*> Game34::findBoxAroundBox(G34_BOX* light) {
    std::vector<G34_BOX*> out;
    const int r = light->getROW(), c = light->getCOL();
    // findBox gives null beyond the edge, so a corner light has two neighbours, an edge light
    // three and an inner one four.
    for (G34_BOX* n : {findBox(r + 1, c), findBox(r - 1, c), findBox(r, c + 1), findBox(r, c - 1)})
        if (n) out.push_back(n);
    return out;
}

void Game34::changeIsON(G34_BOX* light) {
    light->changeStt();
    for (G34_BOX* n : findBoxAroundBox(light)) n->changeStt();
    Sound::getInstance()->startSound(3);
    // Comes after the last switch, so the board is judged on the finished tap.
    checkWin();
}

void Game34::onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event*) {
    if (gameOver || touches.empty()) return;
    const tw::Vec2 at = touches.front()->getLocation();
    for (const auto& l : cells)
        if (l->boundingBox().containsPoint(at)) changeIsON(l.get());
}

void Game34::checkWin() {
    if (gameOver) return;
    // One light still off is enough to go on playing.
    for (const auto& l : cells)
        if (!l->getIsOn()) return;
    runEffectWin();
}
