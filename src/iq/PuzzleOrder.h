#pragma once
// The order in which Next leads through the puzzles of chapter 1. It lives here alone, so no
// puzzle includes the one after it and a new puzzle is one row of the table in PuzzleOrder.cpp.

class GameScr;

namespace PuzzleOrder {
// Fades to a fresh copy of the puzzle that follows the one whose screen class is `puzzleClass`.
// The puzzles with no Next of their own (the last boards) open nothing.
void openAfter(const char* puzzleClass);
// A fresh copy of the puzzle whose screen class is `puzzleClass` (Game1 to Game35), keeping its
// own index; null for another name or when its set-up fails.
GameScr* create(const char* puzzleClass);
}  // namespace PuzzleOrder
