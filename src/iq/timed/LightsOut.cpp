/*
 * Builds a light from two stacked pictures, where switching only shows or hides the lit one.
 */
#include "iq/timed/LightsOut.h"

#include "iq/timed/TimedBoard.h"

bool G34_BOX::init() {
    if (!tw::Sprite::init() || !setTexture("gameLayer/g34_box_off.png")) return false;
    onSprite = tw::Sprite::create("gameLayer/g34_box_on.png");
    if (!onSprite) return false;
    addChild(onSprite);
    onSprite->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    // Needs onSprite to exist already, since setIsON dereferences it.
    setIsON(false);
    return true;
}

void G34_BOX::setIsON(bool on) {
    isOn = on;
    onSprite->setVisible(on);
}
