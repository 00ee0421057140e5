#pragma once
// The game's access to the player's progress and language in the key-value store.
#include <string>

#include "engine/base/Ref.h"

namespace tw {
class Node;
}

class LibUserDefautl : public tw::Ref {
public:
    static LibUserDefautl* getInstance();

    // Progress of a chapter (1: IQ puzzles, 2: block puzzles): the index of its highest open item.
    int getLevel(int chapter);
    // Writes the progress and flushes at once, so a win survives a kill right after it.
    void setLevel(int chapter, int value);
    // "" for Vietnamese (the default), "e" for English; picture names carry it as a suffix. A
    // stored value that is not 0..4 lowercase ASCII letters is read as "" (with one warning).
    std::string getLanguage();
    // Undoes on one axis the stretch that the exact-fit design resolution gives a node.
    void autoScaleNode(tw::Node* node);

private:
    LibUserDefautl();
};

// `pattern` with its one "%s" filled by the store's language: "help_1%s.png" is "help_1e.png"
// in English, "help_1.png" in Vietnamese.
std::string withLanguage(const std::string& pattern);
