#pragma once
// Fitting a text to its box, the one rule every text follows (labels, text widgets and the words
// the picture manifest draws into a picture): a text that does not fit first wraps at the blanks
// between words to the box's width (its own line breaks kept), then shrinks, but never below its
// floor. Letters under the floor are too small to read on a phone held at arm's length.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace tw {

// Least letter size, in points, of a word the player reads in passing: a button, a caption, a
// label on a piece, a counter, a road's length.
inline constexpr float kWordFloor = 18;
// Least letter size of a text the player reads through: a help card, an answer, a panel.
inline constexpr float kReadingFloor = 22;

struct FittedText {
    std::vector<std::string> lines;  // as drawn
    float size = 0;                  // letter size in points: the size asked for, or a whole smaller one
    bool fits = false;               // the lines lie inside the box at that size
};

struct FitRequest {
    std::string text;
    std::string font;        // a resolved .ttf file (FontCache::resolve)
    float largest = 0;       // the size to start from, the largest it may be drawn at
    float floor = kWordFloor;
    Size box;                // width > 0; a height <= 0 leaves the height free
    float heightSlack = 1;   // the lines may take this much of the box's height (> 1: into its margin)
    bool wrap = true;        // false: the authored lines only, no breaks added
    bool balance = false;    // lines of a wrapped paragraph made as even as their count allows
    bool belowFloor = false; // when nothing fits at the floor, keep shrinking (a picture, which
                             // would cut its words at its edge) instead of spilling out of the box
};

// The largest whole size from `largest` down to `floor` at which the text, wrapped at blanks
// (never inside a word), fits the box. When none does: with belowFloor the largest smaller size
// that fits (down to 1), else the floor with its lines wrapped to the width (a word wider than the
// box cut between characters), `fits` false either way when even that does not fit.
// Results are remembered, so fitting the same text again costs a lookup.
FittedText fitText(const FitRequest& request);

}  // namespace tw
