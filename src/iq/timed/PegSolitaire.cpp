/*
 * Records in a hole which peg stands there as pegs land, leave or are jumped over, and picks the
 * peg's picture from Game31::colorBox.
 */
#include "iq/timed/PegSolitaire.h"

#include "iq/timed/Game31.h"
#include "iq/timed/TimedBoard.h"

void G31_POSBOX::sendBox() {
    box = nullptr;
    isFill = false;
}

void G31_POSBOX::receiverBox(G31_BOX* peg) {
    box = peg;
    isFill = true;
    // Links the peg back to its new hole; sendBox leaves that link as it was.
    peg->setPosBox(this);
}

void G31_POSBOX::eatting() {
    if (!box) return;
    box->setVisible(false);
    isFill = false;
}

bool G31_BOX::init() {
    const char* egg = Game31::colorBox == 1 ? "gameLayer/g30_egg5.png"
                      : Game31::colorBox == 2 ? "gameLayer/g30_egg6.png" : nullptr;
    if (!tw::Sprite::init()) return false;
    if (!egg) return true;
    if (!setTexture(egg)) return false;
    setCaptionShown(false);  // a peg is a plain peg: the egg's number means nothing here
    return true;
}

