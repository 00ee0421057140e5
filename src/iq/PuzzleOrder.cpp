/*
 * Finds the puzzle that follows a given one by its class name and opens it. A constant table pairs
 * each name with a function that builds the successor, so nothing is built until openAfter()
 * reaches the matching row, and the result goes straight to GameScr::replaceWithPuzzle().
 */
#include "iq/PuzzleOrder.h"

#include <cstring>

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

struct Step {
    const char* from;
    GameScr* (*next)();
};

// Gives the create() functions the one signature the table can hold: no arguments, a GameScr
// pointer back. A null from a failed set-up passes through unchanged.
template <class T>
GameScr* fresh() {
    return T::create();
}

// Row order does not matter to the search, but a name needs a single row, as the first match wins.
// A puzzle put between two others needs its own row and a new target in the row before it.
constexpr Step kOrder[] = {
    {"Game1", &fresh<Game2>},   {"Game2", &fresh<Game3>},   {"Game3", &fresh<Game4>},   {"Game4", &fresh<Game5>},
    {"Game5", &fresh<Game6>},   {"Game6", &fresh<Game7>},   {"Game7", &fresh<Game8>},   {"Game8", &fresh<Game9>},
    {"Game9", &fresh<Game10>},  {"Game10", &fresh<Game11>}, {"Game11", &fresh<Game12>},
    // The balance opens on its first stage.
    {"Game12", [] { return static_cast<GameScr*>(Game13::create(Game13::kFirstStage)); }},
    {"Game13", &fresh<Game14>}, {"Game14", &fresh<Game15>}, {"Game15", &fresh<Game16>}, {"Game16", &fresh<Game17>},
    {"Game17", &fresh<Game18>}, {"Game18", &fresh<Game19>}, {"Game19", &fresh<Game20>}, {"Game20", &fresh<Game21>},
    {"Game21", &fresh<Game22>}, {"Game22", &fresh<Game23>}, {"Game23", &fresh<Game24>}, {"Game24", &fresh<Game25>},
    {"Game25", &fresh<Game26>}, {"Game26", &fresh<Game27>}, {"Game27", &fresh<Game28>}, {"Game28", &fresh<Game29>},
    {"Game29", &fresh<Game30>}, {"Game30", &fresh<Game31>}, {"Game31", &fresh<Game32>}, {"Game32", &fresh<Game33>},
    {"Game33", &fresh<Game34>}, {"Game34", &fresh<Game35>},
};

}  // namespace

// For "Game12" the lambda's row matches and Game13 opens at kFirstStage; "Game35" has no row, so
// the loop ends and the screen stays.
void PuzzleOrder::openAfter(const char* puzzleClass) {
    for (const Step& step : kOrder) {
        if (std::strcmp(step.from, puzzleClass) == 0) {
            GameScr::replaceWithPuzzle(step.next());
            return;
        }
    }
}
