#pragma once
// The 40 block puzzles of chapter 2 as the start screen and the block screen list them: a name
// (the store key of the puzzle's stars; the achievement key is the name followed by "achi"), a
// star value and a creator. Ten blocks of four; the eight entries named "nogame" repeat a box or
// tile puzzle and count for no block's star sum.
#include <string>

#include "engine/scene/Scene.h"

class GMScene;

// A block puzzle's difficulty, which is also its star value.
enum LevelGame : int { LevelEasy = 1, LevelMedium = 2, LevelHard = 3 };

struct BlockGameEntry {
    std::string name;
    LevelGame level;
    // A new puzzle layer handed to the release pool, or null when its set-up fails.
    GMScene* (*create)();
    const char* screenClass;  // the class `create` builds (Scene::screenClassName of its scene)
};

constexpr int kBlockGameCount = 40;
constexpr int kBlockCount = 10;
constexpr int kGamesPerBlock = 4;

// Filled at process start in index order.
extern const BlockGameEntry GameNamesN[kBlockGameCount];
// The block screen's name for the same rows.
extern const BlockGameEntry (&GameNames)[kBlockGameCount];

// Per block: the star values of its entries not named "nogame", summed, plus 1.
extern const int TotalNumberStarN[kBlockCount];
extern const int (&TotalNumberStar)[kBlockCount];

// The entry at an index, or null outside 0 to 39.
const BlockGameEntry* blockGameEntry(int index);

// The puzzle of the entry at `index` in its scene, set up as the launcher opens it (its index
// for Next, Replay and the progress test; its name, achievement key and star value); null outside
// 0 to 39 or when the puzzle's set-up fails.
tw::Scene* createBlockPuzzleScene(int index);
