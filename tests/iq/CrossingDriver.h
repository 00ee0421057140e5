#pragma once
// Plays the two-seat crossings the way a player does: a tap on a piece where it stands (to board
// or to step out) or on Go, each followed by a wait long enough for the move to end.
#include <vector>

#include "IqFixture.h"
#include "iq/Item.h"

constexpr int kGo = -1;

struct Tap {
    int who;      // index into the puzzle's list of pieces, or kGo
    double wait;  // seconds after the tap
};

// A jump takes 0.5 s; a crossing of the plain boats 2 s.
inline Tap hop(int who) { return {who, 0.6}; }
inline Tap row(double seconds = 2.1) { return {kGo, seconds}; }

// Rows `riders` across: each boards, the boat crosses, and each steps out on the other bank
// unless `stay` (their tap order is the list order).
inline std::vector<Tap> ferry(std::vector<int> riders, bool stepOut = true, double crossing = 2.1) {
    std::vector<Tap> out;
    for (int r : riders) out.push_back(hop(r));
    out.push_back(row(crossing));
    if (stepOut)
        for (int r : riders) out.push_back(hop(r));
    return out;
}

inline std::vector<Tap> operator+(std::vector<Tap> a, const std::vector<Tap>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

template <class Puzzle>
class CrossingTest : public IqTest {
protected:
    // The puzzle's pieces in list order.
    virtual std::vector<Item*> pieces(Puzzle* g) = 0;

    Puzzle* start() { return show(Puzzle::create()); }

    void play(Puzzle* g, const std::vector<Tap>& steps) {
        for (const Tap& s : steps) {
            if (s.who == kGo) tap(g->btGo);
            else tap(pieces(g).at(static_cast<std::size_t>(s.who)));
            wait(s.wait);
        }
    }

    std::vector<int> statuses(Puzzle* g) {
        std::vector<int> out;
        for (Item* p : pieces(g)) out.push_back(p->getStatus());
        return out;
    }
};
