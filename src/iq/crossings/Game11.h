#pragma once
// Puzzle 11 of chapter 1: three men worth 8, 3 and 5 and three money bags worth the same cross
// in a two-seat boat only a man can row. Men who are worth less than the money beside them
// steal it.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/MenBags.h"
#include "iq/crossings/RiverCrossing.h"

class Game11 : public PuzzleScreen<Game11, RiverCrossing> {
public:
    using Pieces = std::vector<tw::RefPtr<Item11>>;

    bool init() override;
    const char* className() const override { return "Game11"; }

    // A bag sits lower than a man: the seat follows the rider allowed to jump.
    bool checkFocusForItem(Item* item) override;
    void checkWin() override;
    // The bags, or the men, on a side: 1 the right, -1 the left (the boat counts for its side).
    Pieces getBag(int side);
    Pieces getHuman(int side);
    static int getValueVecItem(const Pieces& pieces);

    Pieces pieces;  // type 1..6 in creation order
    // The seat height of the piece last allowed to jump: a bag sits lower than a man.
    float seatOffset = 0;

protected:
    // A bag cannot row.
    bool mayCross() override;

private:
    bool robbedOn(int side);
};
