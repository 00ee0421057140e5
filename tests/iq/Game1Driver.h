#pragma once
// Plays puzzle 1 the way a player does: taps on the passengers where they stand and on Go.
#include <string>
#include <vector>

#include "IqFixture.h"
#include "iq/crossings/Game1.h"

enum class Move { Wolf, Sheep, Cabbage, Go };

struct Step {
    Move move;
    double wait;  // seconds after the tap
};

// A jump takes 0.5 s, a crossing 2.5 s: these waits let each move finish.
inline Step board(Move who) { return {who, 0.6}; }
inline Step row() { return {Move::Go, 2.6}; }

// Sheep over, back empty, wolf over, sheep back, cabbage over, back empty, sheep over (or the
// same with the cabbage taken second).
inline std::vector<Step> solution(Move second = Move::Wolf) {
    const Move third = second == Move::Wolf ? Move::Cabbage : Move::Wolf;
    return {board(Move::Sheep), row(),          board(Move::Sheep), row(), board(second), row(),
            board(second),      board(Move::Sheep), row(),          board(Move::Sheep), board(third), row(),
            board(third),       row(),          board(Move::Sheep), row(), board(Move::Sheep)};
}

class Game1Test : public IqTest {
protected:
    Game1* start() { return show(Game1::create()); }

    void play(Game1* g, const Step& s) {
        switch (s.move) {
            case Move::Wolf: tap(g->wolf); break;
            case Move::Sheep: tap(g->sheep); break;
            case Move::Cabbage: tap(g->cabbage); break;
            case Move::Go: tap(g->btGo); break;
        }
        wait(s.wait);
    }
    void play(Game1* g, const std::vector<Step>& steps) {
        for (const Step& s : steps) play(g, s);
    }
};
