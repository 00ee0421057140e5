#include "iq/crossings/Walkers.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"

namespace {
constexpr int kTimes[] = {1, 3, 6, 8, 12};
constexpr float kBibY = 0.44f;  // the middle of the bib, as a share of the walker's height from its feet
// The least letter size a word on a piece is read at; "12s" at this size just fills the bib.
constexpr float kBibLetters = 18;
}

Item3* Item3::create(GameScr* screen, int t) {
    if (t < 1 || t > 5) {
        TW_LOGE("iq", "no walker number %d", t);
        return nullptr;
    }
    return tw::createNodeWith<Item3>(&Item3::initWalker, screen, t);
}

bool Item3::initWalker(GameScr* screen, int t) {
    if (!initItem(tw::formatString("gameLayer/c%d.png", t), screen)) return false;
    const float dx = 60.0f * static_cast<float>(t);
    place(kFirstTag + t, kRightBank, {950 + dx, 320}, {330 - dx, 320});
    timeMove = kTimes[t - 1];

    // The time is a label of its own so that it can turn back with the walker: a walker that
    // lands on the left bank is shown turned round, and its time must stay readable.
    // The seconds' symbol reads the same in both languages and keeps the time on one line that
    // fits the bib at a readable size.
    tw::Label* time = tw::Label::createWithSystemFont(tw::formatString("%ds", timeMove), "Arial", kBibLetters,
                                                      tw::Size(), tw::TextHAlignment::Center);
    if (!time) return false;
    // On the white bib the walker wears on its chest, clear of the face.
    time->setTextColor(tw::Color4B{25, 35, 60, 255});
    time->setPosition(getContentSize().width / 2, getContentSize().height * kBibY);
    addChild(time, 1, kTimeTag);
    return true;
}
