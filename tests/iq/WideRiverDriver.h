#pragma once
// Plays the puzzles on the wide river the way a player does: taps on the pieces where they are
// drawn and on the arrow buttons, with waits that let each jump (0.5 s) and each crossing (2 s)
// end. A move list is a string: a digit taps the piece of that slot (0-based), 'c' the bait
// cheese, 'W' rows west (left arrow), 'E' rows east (right arrow).
#include <string>
#include <vector>

#include "IqFixture.h"
#include "iq/wideriver/Game16.h"
#include "iq/wideriver/Game17.h"

inline float distance(tw::Vec2 a, tw::Vec2 b) { return (a - b).length(); }

// The world centre of a piece's picture (its anchor may be at the feet).
inline tw::Vec2 middleOf(tw::Node* n) {
    const tw::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

class WideRiverTest : public IqTest {
public:
    // A crossing plan (who is carried, and to which landing).
    struct Crossing {
        std::string carried;  // slots ('0'..'7') and 'c'
        int to;               // landing: 1, 0 or -1
    };

protected:
    static constexpr double kJump = 0.6;      // a jump and its booking
    static constexpr double kCrossing = 2.05;  // the crossing and the arrival's check

    void tapPiece(tw::Node* n) {
        tap(middleOf(n));
        wait(kJump);
    }
    void row(tw::ui::Button* arrow) {
        tap(arrow);
        wait(kCrossing);
    }

    void play(Game17* g, const std::string& moves) {
        for (char m : moves) {
            if (m == 'W') row(g->leftArrow);
            else if (m == 'E') row(g->rightArrow);
            else if (m == 'c') tapPiece(g->cheeseItem);
            else tapPiece(g->animals.at(static_cast<std::size_t>(m - '0')));
        }
    }
    void play(Game16* g, const std::string& moves) {
        for (char m : moves) {
            if (m == 'W') row(g->leftArrow);
            else if (m == 'E') row(g->rightArrow);
            else tapPiece(g->passengers.at(static_cast<std::size_t>(m - '0')));
        }
    }

    // A crossing plan turned into taps: unload whoever stays, board whoever goes, row.
    static std::string movesFor(const std::vector<Crossing>& plan) {
        std::string moves;
        std::string seated;
        int at = 1;
        for (const Crossing& c : plan) {
            for (char s : std::string(seated))
                if (c.carried.find(s) == std::string::npos) {
                    moves += s;
                    seated.erase(seated.find(s), 1);
                }
            for (char s : c.carried)
                if (seated.find(s) == std::string::npos) {
                    moves += s;
                    seated += s;
                }
            moves += c.to < at ? 'W' : 'E';
            at = c.to;
        }
        return moves;
    }
};
