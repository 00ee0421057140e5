#pragma once
// Puzzle 1 of chapter 1: a wolf, a sheep and a cabbage cross the river in a one-seat boat. Left
// alone on a bank, the wolf eats the sheep and the sheep eats the cabbage.
#include "iq/PuzzleScreen.h"
#include "iq/crossings/RiverCrossing.h"
#include "iq/crossings/WolfSheepCabbage.h"

class Game1 : public PuzzleScreen<Game1, RiverCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game1"; }

    // The farmer rows, so the boat may cross empty; it turns about first, and the riders count
    // for the far bank from the moment it leaves.
    bool processBTGo() override;
    tw::Vec2 getPostionBoat() override;
    void checkWin() override;

    Wolf* wolf = nullptr;
    Sheep* sheep = nullptr;
    Cabbage* cabbage = nullptr;
};
