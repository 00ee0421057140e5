#pragma once
// The wide-river crossings of animals that eat each other (the food chains, 17 to 24, and the
// poisoned cheese, 29). Every piece has a slot with a place at each landing. Each time the boat
// arrives, the first animal away from it that finds food eats: cheese before any prey (the
// poisoned cheese first), a prey only as the food chain's numbers allow.
#include <vector>

#include "iq/wideriver/Item17.h"
#include "iq/wideriver/WideRiver.h"

class AnimalCrossing : public WideRiverCrossing {
public:
    // The slot's place at each landing.
    virtual tw::Vec2 getPosRightItem(int slot);
    virtual tw::Vec2 getPosLeftItem(int slot);
    virtual tw::Vec2 getPosMidItem(int slot) = 0;
    // Right bank, with the slot's three places.
    void setPosItem(Item17* piece, int slot);
    // What the animal would eat now, or null: nothing at the boat's landing eats, and whatever
    // eats nothing (a cabbage, and any kind shown as one) leaves cheese alone too.
    Item17* findItemCanEatting(Item17* eater);
    // The animals of the animal's kind at its landing (itself included).
    std::vector<Item17*> findAllItemSame(Item17* animal);
    // The animals of the given kind at the animal's landing.
    std::vector<Item17*> findItemSameStatus(Item17* animal, int kind);

    // The pieces that count for the win and that eat (no cheese).
    std::vector<Item17*> animals;

protected:
    // A new piece in the world at its slot on the right bank; null when its picture is missing.
    Item17* addPiece(int kind, int slot);
    // Moves a piece to the landing (1 right bank, 0 island, -1 left bank) it starts at.
    void startAt(Item17* piece, int landing);
    // Bank slots are 370 / slotsAcross() apart.
    virtual float slotsAcross() const { return 6.5f; }
    // After an arrival: the first animal that finds food eats it. Cheese feeds it and spares the
    // others this time; the poisoned cheese, or a prey, loses the puzzle.
    void judgeMeals();

    // The cheese on the board, in the order the animals look for it (the poisoned one first); a
    // plain one is bait, the poisoned one loses.
    std::vector<Item17*> cheeses;

private:
    // A tiger takes a buffalo only where tigers outnumber buffaloes (a sheep whenever there is
    // one); a wolf takes a sheep only where wolves are at least as many as sheep.
    bool eats(Item17* eater, Item17* prey);
    void eat(Item17* eater, Item17* prey);
};
