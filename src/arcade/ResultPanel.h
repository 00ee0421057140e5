#pragma once
// The card an arcade game's result sits on: the game's own panel and title picture behind the
// score, Replay and Menu, and the best score the game keeps, under the score.
#include <string>

namespace tw {
class Node;
}

namespace arcade {

// Where the result's pieces stand: the panel holds the score at (640, 700) and the buttons below
// it; the title sits over the panel's top edge, above the score; the best just under the score.
constexpr float kPanelX = 640, kPanelY = 492;
constexpr float kTitleY = 774;
constexpr float kBestY = 600;

// Adds the card picture `panel` (named "panel"), the title picture `title` ("title") and, in
// `font` at 40 points, black, the text `best` ("best") to `parent`. A missing picture is left out (the
// texture cache names it): the score and the buttons still work without their card.
void addResultPanel(tw::Node* parent, const char* panel, const char* title, const char* font, const std::string& best);

}  // namespace arcade
