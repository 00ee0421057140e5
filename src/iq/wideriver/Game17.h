#pragma once
// Puzzle 17 of chapter 1, and the rules of the food-chain crossings that follow it (18 to 24):
// animals on the two banks and the island of a wide river, a two-seat boat that moves one
// landing at a time and may go empty. Each time the boat arrives, the animals at the two other
// landings may eat along the food chain; a bait cheese, where a level lays one, is eaten instead
// of a prey and costs nothing. All animals on the left bank win.
#include <vector>

#include "iq/PuzzleScreen.h"
#include "iq/wideriver/AnimalCrossing.h"

class Game17 : public PuzzleScreen<Game17, AnimalCrossing> {
public:
    bool init() override;
    const char* className() const override { return "Game17"; }

    void checkWin() override;
    tw::Vec2 getPosMidItem(int slot) override;

    // The world, background, boat, drag and arrows every level shares.
    bool initUIGame();

    Item17* cheeseItem = nullptr;

    // One animal of a level: its kind and the landing where it starts.
    struct Placing {
        int kind;
        int landing;
    };
    // A level: its index, its help picture (shown at helpZ), its animals slot by slot, and
    // whether it lays the bait on the left bank.
    struct Level {
        int index;
        const char* helpPattern;
        int helpZ;
        std::vector<Placing> placings;
        bool bait;
    };

protected:
    // The set-up of a level after the shared one.
    bool initLevel(const Level& level);
};

// Puzzles 17 to 24, in FoodChains.cpp.
const Game17::Level& foodChainLevel(int puzzle);
