#include "iq/timed/PegSolitaire.h"

#include "iq/timed/Game31.h"
#include "iq/timed/TimedBoard.h"

tw::Rect G31_POSBOX::boundingBox() { return worldBox(this); }

void G31_POSBOX::sendBox() {
    box = nullptr;
    isFill = false;
}

void G31_POSBOX::receiverBox(G31_BOX* peg) {
    box = peg;
    isFill = true;
    peg->setPosBox(this);
}

void G31_POSBOX::eatting() {
    if (!box) return;
    box->setVisible(false);
    isFill = false;
}

bool G31_BOX::init() {
    switch (Game31::colorBox) {
        case 1: return tw::Sprite::init() && setTexture("gameLayer/g30_egg5.png");
        case 2: return tw::Sprite::init() && setTexture("gameLayer/g30_egg6.png");
        default: return tw::Sprite::init();
    }
}

tw::Rect G31_BOX::boundingBox() { return worldBox(this); }
