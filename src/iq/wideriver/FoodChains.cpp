/*
 * Holds the set-up data of puzzles 17 to 24 as one table, from which foodChainLevel hands out the
 * row that Game17::initLevel builds.
 */
#include "iq/wideriver/FoodChains.h"

namespace {
// An entry's place in its row is the slot: in the row for puzzle 18, {S, 0} comes fourth, so that
// sheep gets slot 3 and starts on the island.
constexpr int W = Item17::kWolf, S = Item17::kSheep, C = Item17::kCabbage, N = Item17::kSnake, H = Item17::kHyena,
              T = Item17::kTiger, B = Item17::kBuffalo;

// Puzzles 17 to 24 in order: the animals slot by slot with the landing each starts at.
const Game17::Level kLevels[] = {
    {16, "gameLayer/help_17%s.png", 2, {{N, 1}, {C, 1}, {S, 1}, {S, 1}, {S, 1}, {W, 1}, {W, 1}}, false},
    {17, "gameLayer/help_18%s.png", 2, {{N, 1}, {H, 1}, {S, 1}, {S, 0}, {W, -1}}, false},
    {18, "gameLayer/help_19%s.png", 2, {{C, 1}, {B, 1}, {S, 1}, {T, 1}, {B, 1}, {T, 1}}, false},
    {19, "gameLayer/help_20%s.png", 2, {{S, 1}, {C, 1}, {T, 1}, {T, 0}, {C, 0}, {T, -1}}, false},
    {20, "gameLayer/help_21%s.png", 2, {{N, 1}, {S, 1}, {S, 1}, {W, 1}, {T, 1}}, false},
    {21, "gameLayer/help_22%s.png", 2, {{C, 1}, {C, 1}, {S, 1}, {T, 1}, {N, 0}, {T, -1}}, false},
    {22, "gameLayer/help_23%s.png", 15, {{N, 1}, {S, 1}, {S, 1}, {W, 1}, {T, 1}, {C, 0}}, true},
    {23, "gameLayer/help_24%s.png", 15, {{S, 1}, {S, 1}, {W, 1}, {W, 1}, {N, 1}, {N, 0}}, true},
};
}  // namespace

// Row 0 is puzzle 17 and row 7 puzzle 24; there is no range check, so the caller must stay within
// them.
const Game17::Level& foodChainLevel(int puzzle) { return kLevels[puzzle - 17]; }
