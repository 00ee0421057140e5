#pragma once
// Puzzle 7 of chapter 1: a policeman, a thief, two women and their four children cross in a
// two-seat boat only adults row. Away from the policeman the thief harms everyone with him; a
// child without its mother but with the other woman is harmed by her.
#include <vector>

#include "engine/base/Ref.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/Item7.h"
#include "iq/crossings/RiverCrossing.h"

class Game7 : public PuzzleScreen<Game7, RiverCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game7"; }

    void checkWin() override;
    Item7* findItem(int tag);
    // The other people on the same side as `person` (the boat counts for the side it lies at).
    std::vector<Item7*> findItemLikeStatus(Item7* person);

    // Types 0 .. 7 in creation order.
    std::vector<tw::RefPtr<Item7>> persons;

protected:
    // Only an adult rows: an empty boat, or children alone, stay.
    bool mayCross() override;

private:
    // Rules 2 to 5: a child apart from its mother while the other woman is with it.
    bool motherRule(int mother, int other, int child);
};
