/*
 * Gives the inherited peg game a larger board, with its own hole pattern, empty hole and peg
 * picture.
 */
#include "iq/timed/Game32.h"

namespace {
// All 49 places but three at each corner.
bool squareHole(int col, int row) {
    // Folds the far half onto the near one: (5, 0) becomes (1, 0), whose sum of 1 cuts it off.
    const int c = col < 3 ? col : 6 - col;
    const int r = row < 3 ? row : 6 - row;
    return c + r >= 2;
}
}  // namespace

bool Game32::init() {
    colorBox = 2;
    return TimedBoard::init();
}

Game32::Game32()
    : PuzzleScreen(Frame{31, kSeconds, "gameLayer/help_31%s.png", "gameLayer/g32_bgbox.png", {790, 400}, false, true,
                       8, tw::Color3B{80, 45, 20}}) {}

bool Game32::initPosBox() { return buildHoles(&squareHole, 2, 0); }

void Game32::runEffectWin() { TimedBoard::runEffectWin(); }
