#pragma once
// Drives the board puzzles the way a player does: presses, drags and swipes on the pieces where
// they stand on the board, and the clock.
#include <vector>

#include "IqFixture.h"
#include "engine/platform/KeyValueStore.h"
#include "iq/timed/TimedBoard.h"

class BoardTest : public IqTest {
protected:
    static constexpr int kFinger = 1;

    // Where a point of the board picture is on screen.
    static tw::Vec2 onBoard(TimedBoard* g, tw::Vec2 p) { return g->boardSprite->convertToWorldSpace(p); }

    void down(tw::Vec2 p, int finger = kFinger) {
        director()->queueTouch(tw::TouchPhase::Began, finger, p);
        director()->runFrames(1);
    }
    void move(tw::Vec2 p, int finger = kFinger) {
        director()->queueTouch(tw::TouchPhase::Moved, finger, p);
        director()->runFrames(1);
    }
    void up(tw::Vec2 p, int finger = kFinger) {
        director()->queueTouch(tw::TouchPhase::Ended, finger, p);
        director()->runFrames(1);
    }
    // Press at `from`, one move a frame through `via`, release at the last point.
    void stroke(tw::Vec2 from, const std::vector<tw::Vec2>& via) {
        down(from);
        for (const tw::Vec2& p : via) move(p);
        up(via.empty() ? from : via.back());
    }
    void drag(tw::Vec2 from, tw::Vec2 to, int steps = 4) {
        std::vector<tw::Vec2> via;
        for (int i = 1; i <= steps; ++i) via.push_back(from + (to - from) * (static_cast<float>(i) / steps));
        stroke(from, via);
    }

    static void setLanguage(const char* lang) { tw::KeyValueStore::getInstance()->setStringForKey("language", lang); }
};
