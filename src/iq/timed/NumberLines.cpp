/*
 * Stacks a numbered cell from layers and shows its state by switching their visibility. Highlight
 * and lit state are independent: setIsSelected touches just the highlight, while setIsON swaps
 * number and cover.
 */
#include "iq/timed/NumberLines.h"

#include "engine/base/Log.h"
#include "iq/timed/TimedBoard.h"

namespace {
// As the countdown's digits on their plate.
constexpr float kDigitsRaise = 32;
}  // namespace

G35_BOX* G35_BOX::createBox(int type) { return tw::createNode<G35_BOX>(type); }

bool G35_BOX::init(int type) {
    // Letters keep 10 and 11 to one character, like 1 to 9.
    const std::string text = type == 11 ? "b" : type == 10 ? "a" : tw::formatString("%d", type);
    TYPE = type;
    if (!tw::Sprite::init() || !setTexture("gameLayer/g35_box_on.png")) return false;
    const tw::Vec2 middle{getContentSize().width / 2, getContentSize().height / 2};
    numberLabel = tw::Label::createWithBMFont(kFont, text);
    if (!numberLabel) return false;
    addChild(numberLabel);
    numberLabel->setPosition(middle.x, middle.y + kDigitsRaise);
    centreDigitsBelow(numberLabel, kDigitsRaise);
    numberLabel->setColor(tw::Color3B{0, 0, 0});
    selectedSprite = tw::Sprite::create("gameLayer/g35_box_selected.png");
    offSprite = tw::Sprite::create("gameLayer/g35_box_off.png");
    if (!selectedSprite || !offSprite) return false;  // the texture cache logged the picture
    // Order 1 puts the highlight over the number, and order 2 below puts the cover over both.
    addChild(selectedSprite, 1);
    selectedSprite->setPosition(middle);
    addChild(offSprite, 2);
    offSprite->setPosition(middle);
    // Both setters dereference the children, so they wait until all of them exist.
    setIsON(true);
    setIsSelected(false);
    return true;
}

void G35_BOX::setIsON(bool on) {
    isOn = on;
    offSprite->setVisible(!on);
    numberLabel->setVisible(on);
}

void G35_BOX::setIsSelected(bool selected) { selectedSprite->setVisible(selected); }
