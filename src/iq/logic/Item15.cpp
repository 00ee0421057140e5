/*
 * Lays three mark sprites over a pie's button and shows them according to two flags, selected and
 * finished. The number lives only in the text widget: number() parses it from there and
 * setNumber() writes it without touching the marks, so autoSwicthSttFinish() has to follow to
 * bring them up to date.
 */
#include "iq/logic/Item15.h"

#include <cstdlib>
#include <new>

#include "engine/base/Log.h"

Item15* Item15::create(tw::ui::Button* button, tw::ui::TextBMFont* text) {
    return tw::createNodeWith<Item15>(&Item15::initPie, button, text);
}

bool Item15::initPie(tw::ui::Button* button, tw::ui::TextBMFont* text) {
    if (!tw::Sprite::init() || !button || !text) return false;
    buttonInSide = button;
    textInSide = text;
    const int k = button->getTag();
    openMark = tw::Sprite::create(tw::formatString("gameLayer/g15_pie_%d_3.png", k));
    doneMark = tw::Sprite::create(tw::formatString("gameLayer/g15_pie_%d_1.png", k));
    selectMark = tw::Sprite::create(tw::formatString("gameLayer/g15_pie_%d_2.png", k));
    if (!openMark || !doneMark || !selectMark) return false;
    for (tw::Sprite* mark : {openMark, doneMark, selectMark}) {
        mark->setVisible(false);
        addChild(mark);
    }
    swicthSttFinished(false);
    swicthSttSelectted(false);
    setPosition(button->convertToWorldSpaceAR({0, 0}));
    if (tw::Node* parent = button->getParent()) setScale(parent->getScaleX(), parent->getScaleY());
    return true;
}

void Item15::swicthSttSelectted(bool s) {
    isSelect = s;
    selectMark->setVisible(s);
    doneMark->setVisible(!s && isFinish);
}

void Item15::swicthSttFinished(bool f) {
    isFinish = f;
    openMark->setVisible(!f);
    // While the pie is selected its done mark is left alone; swicthSttSelectted(false) restores it
    // from isFinish.
    if (!isSelect) doneMark->setVisible(f);
}

int Item15::number() { return std::atoi(textInSide->getString().c_str()); }

void Item15::setNumber(int n) { textInSide->setString(tw::formatString("%d", n)); }

void Item15::autoSwicthSttFinish() {
    // One unsigned compare tests both ends: 23 gives 2 <= 4, while 20 gives -1, which wraps to a
    // huge value and fails.
    const unsigned above = static_cast<unsigned>(number() - kLow);
    swicthSttFinished(above <= static_cast<unsigned>(kHigh - kLow));
}
