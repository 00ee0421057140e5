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
    // The store keys whose values the game only ever raises: both chapters' progress, the block
    // puzzles' stars, the arcade bests and the invitation gold. The launch hands this to the
    // store, so a value decided while the file could not be read never lowers the file's.
    static bool isProgressKey(const std::string& key);

private:
    LibUserDefautl();
};

// `pattern` with its one "%s" filled by the store's language: "help_1%s.png" is "help_1e.png"
// in English, "help_1.png" in Vietnamese.
std::string withLanguage(const std::string& pattern);
