/*
 * Writes a vessel's volume as a number above its body: init adds the label once initVessel has
 * given the node its size, and setVolume updates the text before Item6 scales the liquid.
 */
#include "iq/measures/Item27.h"

#include <new>

#include "engine/base/Log.h"

Item27* Item27::create(GameScr* owner, int capacity) {
    return tw::createNode<Item27>(owner, capacity);
}

bool Item27::init(GameScr* owner, int capacity) {
    if (!initVessel(owner, capacity)) return false;
    volumeLabel = tw::ui::TextBMFont::create("0", kFont);
    if (!volumeLabel) return false;
    volumeLabel->setAnchorPoint({0.5f, 0});
    volumeLabel->setPosition(65, getContentSize().height);
    addChild(volumeLabel);
    return true;
}

void Item27::setVolume(int v) {
    volumeLabel->setString(tw::formatString("%d", v));
    Item6::setVolume(v);
}
