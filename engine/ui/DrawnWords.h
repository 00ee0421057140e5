#pragma once
// The words a node draws and the size a player sees them at, asked by the runner's `expect
// letters` and the layout check. One measure for every kind of word, the one the renderer draws
// with: the letter size in points after fitting (TextFit.h), times the node's vertical scale in
// the world (how many design points one of the text's own points spans, upright).
#include <string>
#include <vector>

namespace tw {

class Node;

struct DrawnWords {
    enum class Source {
        Text,     // a Label (a text widget's, a button's title)
        Caption,  // the manifest caption drawn over a picture
        Picture,  // the manifest label painted into a picture with no file (a help card, a button)
    };
    const Node* node = nullptr;
    Source source = Source::Text;
    std::string words;    // the text as the player's language shows it, lines joined by '\n'
    std::string picture;  // the picture's name, for a caption or a painted label
    float size = 0;       // letter size in design points
    // The least size these words are meant to be drawn at: the label's letter floor, the
    // picture's (the manifest's "letters"), kWordFloor for a caption.
    float floor = 0;
};

// What the node draws itself (not its children): its text, its picture's painted label, its
// picture's caption. Nothing when the node is not shown (hidden or fully transparent, itself or
// an ancestor), or where the words lie wholly off the screen (the director's design size) or are
// cut away by a clipping container.
std::vector<DrawnWords> ownDrawnWords(const Node* node);

// The node and its shown descendants, in drawing order.
std::vector<DrawnWords> drawnWords(Node* node);

// The smallest of them, or null when there are none.
const DrawnWords* smallestWords(const std::vector<DrawnWords>& words);

}  // namespace tw
