/*
 * Finds a puzzle's row by its class name and calls a factory: that row's own for create, the
 * following row's for openAfter. Next follows the rows' positions in kOrder, so moving a row
 * changes what it opens.
 */
#include "iq/PuzzleOrder.h"

#include <cstring>
#include <iterator>

#include "iq/GameScr.h"
#include "iq/crossings/Game1.h"
#include "iq/crossings/Game11.h"
#include "iq/crossings/Game12.h"
#include "iq/crossings/Game2.h"
#include "iq/crossings/Game3.h"
#include "iq/crossings/Game4.h"
#include "iq/crossings/Game7.h"
#include "iq/logic/Game10.h"
#include "iq/logic/Game14.h"
#include "iq/logic/Game15.h"
#include "iq/logic/Game30.h"
#include "iq/logic/Game5.h"
#include "iq/logic/Game8.h"
#include "iq/logic/Game9.h"
#include "iq/measures/Game13.h"
#include "iq/measures/Game25.h"
#include "iq/measures/Game26.h"
#include "iq/measures/Game27.h"
#include "iq/measures/Game28.h"
#include "iq/measures/Game6.h"
#include "iq/timed/Game31.h"
#include "iq/timed/Game32.h"
#include "iq/timed/Game33.h"
#include "iq/timed/Game34.h"
#include "iq/timed/Game35.h"
#include "iq/wideriver/FoodChains.h"
#include "iq/wideriver/Game16.h"
#include "iq/wideriver/Game17.h"
#include "iq/wideriver/Game29.h"

namespace {

struct Puzzle {
    const char* screenClass;
    GameScr* (*create)();
};

// T::create() returns a T*, and a pointer to such a function does not convert to the type of
// Puzzle::create; this wrapper does the upcast.
template <class T>
GameScr* fresh() {
    return T::create();
}

// The balance opens on its first stage.
GameScr* balance() { return Game13::create(Game13::kFirstStage); }

// Spells the name from the type itself, so name and factory cannot disagree. Game13 is written out
// because its create is given a stage.
#define PUZZLE(T) {#T, &fresh<T>}

// Next leads from each puzzle to the one after it; the last has none.
constexpr Puzzle kOrder[] = {
    PUZZLE(Game1),  PUZZLE(Game2),  PUZZLE(Game3),  PUZZLE(Game4),  PUZZLE(Game5),  PUZZLE(Game6),
    PUZZLE(Game7),  PUZZLE(Game8),  PUZZLE(Game9),  PUZZLE(Game10), PUZZLE(Game11), PUZZLE(Game12),
    {"Game13", &balance},
    PUZZLE(Game14), PUZZLE(Game15), PUZZLE(Game16), PUZZLE(Game17), PUZZLE(Game18), PUZZLE(Game19),
    PUZZLE(Game20), PUZZLE(Game21), PUZZLE(Game22), PUZZLE(Game23), PUZZLE(Game24), PUZZLE(Game25),
    PUZZLE(Game26), PUZZLE(Game27), PUZZLE(Game28), PUZZLE(Game29), PUZZLE(Game30), PUZZLE(Game31),
    PUZZLE(Game32), PUZZLE(Game33), PUZZLE(Game34), PUZZLE(Game35),
};

#undef PUZZLE

int orderOf(const char* puzzleClass) {
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        if (std::strcmp(kOrder[i].screenClass, puzzleClass) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

void PuzzleOrder::openAfter(const char* puzzleClass) {
    const int at = orderOf(puzzleClass);
    // With 35 rows, "Game12" is at 11 and opens row 12, the balance; "Game35" is at 34 and opens
    // nothing. Without the test for -1, an unknown name would open row 0, Game1.
    if (at >= 0 && at + 1 < static_cast<int>(std::size(kOrder))) GameScr::replaceWithPuzzle(kOrder[at + 1].create());
}

GameScr* PuzzleOrder::create(const char* puzzleClass) {
    const int at = orderOf(puzzleClass);
    return at >= 0 ? kOrder[at].create() : nullptr;
}
