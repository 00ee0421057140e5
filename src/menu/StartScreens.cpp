/*
 * Turns a screen's name, given as text, into the scene it stands for. Both public calls go through
 * resolve(), which splits the name at its first colon and then tries the table of doors, the IQ
 * puzzle names and the block-puzzle table, in that order; the first that knows the class decides.
 * check() asks for no opener, so nothing is built, while create() takes the opener and runs it.
 * Both therefore accept the same names and give the same reasons for a refusal.
 */
#include "menu/StartScreens.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "app/SceneOf.h"
#include "arcade/CarLayerOver.h"
#include "arcade/CarLayerPlay.h"
#include "arcade/DTWScene.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/NodGame.h"
#include "arcade/TetrisGameScene.h"
#include "block/GMBlockSence.h"
#include "block/MainMenu2.h"
#include "engine/base/Log.h"
#include "iq/GameScr.h"
#include "iq/PuzzleOrder.h"
#include "menu/BlockGameTable.h"
#include "menu/CategoryGameLayer.h"
#include "menu/HelloWorld.h"
#include "menu/MainMenu.h"
#include "menu/SelectGameLevel.h"
#include "menu/SplashScr.h"

namespace {

constexpr int kIqPuzzles = 35;

// A screen that is not a puzzle: its class, the numbers it takes (none when first > last) and
// the one it takes when none is given.
struct Door {
    const char* screenClass;
    int first, last, byDefault;
    tw::Scene* (*create)(int number);
};

// resolve() checks a number against first and last before create sees it, so the lambdas need no
// checks of their own: a score is 0 or more when it is cast to unsigned, and a chapter that is not
// 1 must be 2.
const Door kDoors[] = {
    {"SelectGameLevel", 1, 2, 1, [](int chapter) { return SelectGameLevel::createScene(chapter == 1); }},
    {"SplashScr", 0, -1, 0, [](int) { return SplashScr::createScene(); }},
    {"MainMenu", 0, -1, 0, [](int) { return sceneWith(MainMenu::create()); }},
    {"MainMenu2", 0, -1, 0, [](int) { return MainMenu2::createScene(); }},
    {"GMBlockSence", 1, kBlockCount, 1, [](int block) { return GMBlockSence::createSceneWithIdBlock(block); }},
    {"CategoryGameLayer", 0, -1, 0, [](int) { return CategoryGameLayer::createScene(); }},
    {"StartGameLayer", 0, -1, 0, [](int) { return StartGameLayer::createScence(); }},
    {"HelloWorld", 0, -1, 0, [](int) { return HelloWorld::createScene(); }},
    {"MiniMainmenu", 0, -1, 0, [](int) { return MiniMainmenu::createScene(); }},
    {"TetrisGameScene", 0, -1, 0, [](int) { return TetrisGameScene::createScene(); }},
    {"CarLayerPlay", 0, -1, 0, [](int) { return CarLayerPlay::createScene(); }},
    {"CarLayerOver", 0, INT_MAX, 0, [](int score) { return CarLayerOver::createScene(static_cast<unsigned>(score)); }},
    {"DTWScene", 0, -1, 0, [](int) { return DTWScene::createScene(); }},
    {"NodGame", 0, -1, 0, [](int) { return NodGame::scene(); }},
};

// Takes the whole text or nothing, and writes `out` only on success. The limit of ten characters
// counts a sign too.
bool parseNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 10) return false;
    // strtol sets errno when a value overflows but never clears it, so an error left by an earlier
    // call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Each test catches another case: "5x" stops at the x, and 9999999999 passes the length limit
    // but overflows, which shows in errno where long has 32 bits and in the range test where it
    // has 64.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// The IQ puzzle's number for "Game1" to "Game35", else 0.
int iqPuzzle(const std::string& screenClass) {
    int n = 0;
    if (screenClass.rfind("Game", 0) != 0 || !parseNumber(screenClass.substr(4), n)) return 0;
    // Comparing with the rebuilt name leaves one spelling per puzzle: "Game05" parses to 5 but is
    // not "Game5", so it gives 0.
    return n >= 1 && n <= kIqPuzzles && screenClass == "Game" + std::to_string(n) ? n : 0;
}

std::string knownScreens() {
    std::string out;
    for (const Door& d : kDoors) {
        out += out.empty() ? "" : ", ";
        out += d.screenClass;
        // The suffix shows the numbers a door takes: ":1-2" for SelectGameLevel, ":N" where there
        // is no upper limit, nothing where first > last.
        if (d.first <= d.last)
            out += d.last == INT_MAX ? ":N" : ":" + std::to_string(d.first) + "-" + std::to_string(d.last);
    }
    out += ", Game1 to Game" + std::to_string(kIqPuzzles) + ", and the block puzzles (each also with :ENTRY):";
    for (int i = 0; i < kBlockGameCount; ++i) {
        bool seen = false;
        // Several entries of the table may share a class; a class is listed only at its first
        // entry.
        for (int j = 0; j < i; ++j) seen = seen || std::strcmp(GameNamesN[j].screenClass, GameNamesN[i].screenClass) == 0;
        if (!seen) out += std::string(" ") + GameNamesN[i].screenClass;
    }
    return out;
}

// What `screen` opens, or false with why.
bool resolve(const std::string& screen, std::function<tw::Scene*()>* open, std::string& why) {
    // Without a colon, find gives npos and substr takes the whole text. With two, as in "A:1:2",
    // the number part is "1:2", which parseNumber refuses.
    const auto colon = screen.find(':');
    const std::string screenClass = screen.substr(0, colon);
    const bool numbered = colon != std::string::npos;
    int number = 0;
    if (numbered && !parseNumber(screen.substr(colon + 1), number)) {
        why = "'" + screen + "': the number after ':' must be a whole number";
        return false;
    }
    for (const Door& d : kDoors) {
        if (screenClass != d.screenClass) continue;
        if (numbered && d.first > d.last) {
            why = "'" + screen + "': " + screenClass + " takes no number";
            return false;
        }
        if (numbered && (number < d.first || number > d.last)) {
            why = "'" + screen + "': " + screenClass + " takes a number from " + std::to_string(d.first) +
                  (d.last == INT_MAX ? " up" : " to " + std::to_string(d.last));
            return false;
        }
        const int n = numbered ? number : d.byDefault;
        // The opener runs after this function has returned. Holding `d` by reference is fine
        // because it is an element of the static table; `n` is a local and must be copied.
        if (open) *open = [&d, n] { return d.create(n); };
        return true;
    }
    if (iqPuzzle(screenClass)) {
        if (numbered) {
            why = "'" + screen + "': " + screenClass + " takes no number";
            return false;
        }
        // The name is captured by copy, so the c_str() pointer is still valid when the opener
        // runs.
        if (open) *open = [screenClass] { return sceneWith(PuzzleOrder::create(screenClass.c_str())); };
        return true;
    }
    int entry = -1;
    // Finds the default entry, the first of this class not named kNoGame. A class that has only
    // such entries is refused below, even with a number.
    for (int i = 0; i < kBlockGameCount && entry < 0; ++i)
        if (screenClass == GameNamesN[i].screenClass && GameNamesN[i].name != GMBlockSence::kNoGame) entry = i;
    if (entry < 0) {
        why = "'" + screenClass + "' is no screen class of the game; it starts on " + knownScreens();
        return false;
    }
    if (numbered) {
        const BlockGameEntry* at = blockGameEntry(number);
        if (!at) {
            why = "'" + screen + "': the block-puzzle table's entries are 0 to " + std::to_string(kBlockGameCount - 1);
            return false;
        }
        // The number picks the entry, but the class must agree with it. The name is not tested
        // again here, so a number can reach an entry that the default search skips.
        if (screenClass != at->screenClass) {
            why = "'" + screen + "': entry " + std::to_string(number) + " of the block-puzzle table holds " +
                  at->screenClass + ", not " + screenClass;
            return false;
        }
        entry = number;
    }
    if (open) *open = [entry] { return createBlockPuzzleScene(entry); };
    return true;
}

}  // namespace

bool StartScreens::check(const std::string& screen, std::string& why) { return resolve(screen, nullptr, why); }

// When resolve() succeeds it has filled `open`, so the call at the end never meets an empty
// function.
tw::Scene* StartScreens::create(const std::string& screen) {
    std::function<tw::Scene*()> open;
    std::string why;
    if (!resolve(screen, &open, why)) {
        TW_LOGE("menu", "cannot start on %s", why.c_str());
        return nullptr;
    }
    return open();
}
