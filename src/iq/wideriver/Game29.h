#pragma once
// Puzzle 29 of chapter 1: a cabbage, a tiger, a buffalo and a poisoned cheese must reach the left
// bank of a wide river with an island, in a one-seat boat, within 32 crossings. The buffalo eats
// the cabbage; the tiger and the buffalo eat cheese: plain cheese is harmless bait, the poisoned
// one loses.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "iq/PuzzleScreen.h"
#include "iq/wideriver/Item17.h"
#include "iq/wideriver/WideRiver.h"

class Game29 : public PuzzleScreen<Game29, WideRiverCrossing> {
public:
    static constexpr int kCrossings = 32;

    bool init() override;
    const char* className() const override { return "Game29"; }

    void checkWin() override;
    // What the piece would eat at this arrival, or null.
    virtual Item17* findItemCanEatting(Item17* eater);
    virtual tw::Vec2 getPosRightItem(int slot);
    virtual tw::Vec2 getPosLeftItem(int slot);
    virtual tw::Vec2 getPosMidItem(int slot);

    bool initUIGame();
    void setPosItem(Item17* piece, int slot);
    // The animals of the piece's kind at its landing (itself included).
    std::vector<tw::RefPtr<Item17>> findAllItemSame(Item17* piece);
    // The animals of the given kind at the piece's landing.
    std::vector<tw::RefPtr<Item17>> findItemSameStatus(Item17* piece, int kind);
    bool checkEatFomatItem(Item17* cheese, Item17* eater);
    void updateTimeCount();

    // Cabbage, tiger, buffalo: the pieces that count for the win and that eat.
    std::vector<Item17*> animals;
    Item17* cheeseA = nullptr;
    Item17* cheeseB = nullptr;
    Item17* poisonedCheese = nullptr;
    int crossingsLeft = 0;
    tw::Label* counterLabel = nullptr;

private:
    Item17* addPiece(int kind, int slot);
    void eat(Item17* eater, Item17* prey);
};
