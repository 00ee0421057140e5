// The IQ puzzles of chapter 1 by start-screen slot. Four slots open a puzzle numbered otherwise
// (9, 10, 18 and 19 open 26, 32, 28 and 29); the puzzle then reports its win as the slot's.
// A new puzzle class is one line in kSlots below (and its include).
#include <array>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "iq/Game1.h"
#include "iq/Game31.h"
#include "iq/Game32.h"
#include "iq/Game33.h"
#include "iq/Game34.h"
#include "iq/Game35.h"
#include "iq/GameScr.h"
#include "menu/SelectGameLevel.h"

namespace {

constexpr int kSlotCount = 35;
using IqCreator = GameScr* (*)();

template <class T>
GameScr* build() {
    return T::create();
}

// Slot n (1 to 35) at index n - 1; null: that puzzle is not built yet and its slot opens nothing.
constexpr std::array<IqCreator, kSlotCount> kSlots = {
    &build<Game1>,  // 1
    nullptr,        // 2: Game2
    nullptr,        // 3: Game3
    nullptr,        // 4: Game4
    nullptr,        // 5: Game5
    nullptr,        // 6: Game6
    nullptr,        // 7: Game7
    nullptr,        // 8: Game8
    nullptr,        // 9: Game26
    &build<Game32>, // 10: Game32
    nullptr,        // 11: Game11
    nullptr,        // 12: Game12
    nullptr,        // 13: Game13::create(4)
    nullptr,        // 14: Game14
    nullptr,        // 15: Game15
    nullptr,        // 16: Game16
    nullptr,        // 17: Game17
    nullptr,        // 18: Game28
    nullptr,        // 19: Game29
    nullptr,        // 20: Game20
    nullptr,        // 21: Game21
    nullptr,        // 22: Game22
    nullptr,        // 23: Game23
    nullptr,        // 24: Game24
    nullptr,        // 25: Game25
    nullptr,        // 26: Game26
    nullptr,        // 27: Game27
    nullptr,        // 28: Game28
    nullptr,        // 29: Game29
    nullptr,        // 30: Game30
    &build<Game31>, // 31
    &build<Game32>, // 32
    &build<Game33>, // 33
    &build<Game34>, // 34
    &build<Game35>, // 35
};

}  // namespace

void SelectGameLevel::replaceScene1(int slot) {
    if (slot < 1 || slot > kSlotCount) return;
    IqCreator create = kSlots[static_cast<std::size_t>(slot - 1)];
    if (!create) return;
    GameScr* puzzle = create();
    if (!puzzle) return;  // its set-up logged what failed
    // The win's progress test reads this: a puzzle opened from another slot counts as that slot.
    puzzle->puzzleIndex = slot - 1;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    tw::Director::getInstance()->replaceScene(tw::TransitionFade::create(0.75f, scene, tw::Color3B{0, 255, 255}));
}
