#pragma once
// Puzzle 29 of chapter 1: a cabbage, a tiger, a buffalo and a poisoned cheese must reach the left
// bank of a wide river with an island, in a one-seat boat, within 32 crossings. The buffalo eats
// the cabbage; the tiger and the buffalo eat cheese: plain cheese is harmless bait, the poisoned
// one loses.
#include "engine/scene/Label.h"
#include "iq/PuzzleScreen.h"
#include "iq/wideriver/AnimalCrossing.h"

class Game29 : public PuzzleScreen<Game29, AnimalCrossing> {
public:
    static constexpr int kCrossings = 32;

    bool init() override;
    const char* className() const override { return "Game29"; }

    void checkWin() override;
    tw::Vec2 getPosMidItem(int slot) override;

    bool initUIGame();
    // One crossing spent; the last one loses.
    void updateTimeCount();

    Item17* cheeseA = nullptr;
    Item17* cheeseB = nullptr;
    Item17* poisonedCheese = nullptr;
    int crossingsLeft = 0;
    tw::Label* counterLabel = nullptr;

protected:
    float slotsAcross() const override { return 5.5f; }
};
