// The IQ puzzles of chapter 1 by start-screen slot. Four slots open a puzzle numbered otherwise
// (9, 10, 18 and 19 open 26, 32, 28 and 29); the puzzle then reports its win as the slot's.
// A new puzzle class is one line in kSlots below (and its include).
#include <array>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "iq/GameScr.h"
#include "iq/crossings/Game1.h"
#include "iq/crossings/Game11.h"
#include "iq/crossings/Game12.h"
#include "iq/crossings/Game2.h"
#include "iq/crossings/Game3.h"
#include "iq/crossings/Game4.h"
#include "iq/crossings/Game7.h"
#include "iq/logic/Game14.h"
#include "iq/logic/Game15.h"
#include "iq/logic/Game30.h"
#include "iq/logic/Game5.h"
#include "iq/logic/Game8.h"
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
#include "menu/SelectGameLevel.h"

namespace {

constexpr int kSlotCount = 35;
using IqCreator = GameScr* (*)();

template <class T>
GameScr* build() {
    return T::create();
}

// Slot n (1 to 35) at index n - 1.
constexpr std::array<IqCreator, kSlotCount> kSlots = {
    &build<Game1>,  // 1
    &build<Game2>,  // 2
    &build<Game3>,  // 3
    &build<Game4>,  // 4
    &build<Game5>,  // 5
    &build<Game6>,  // 6
    &build<Game7>,  // 7
    &build<Game8>,  // 8
    &build<Game26>, // 9: Game26
    &build<Game32>, // 10
    &build<Game11>, // 11
    &build<Game12>, // 12
    [] { return static_cast<GameScr*>(Game13::create(4)); },  // 13: the first balance stage
    &build<Game14>, // 14
    &build<Game15>, // 15
    &build<Game16>, // 16
    &build<Game17>, // 17
    &build<Game28>, // 18: Game28
    &build<Game29>, // 19: Game29
    &build<Game20>, // 20
    &build<Game21>, // 21
    &build<Game22>, // 22
    &build<Game23>, // 23
    &build<Game24>, // 24
    &build<Game25>, // 25
    &build<Game26>, // 26
    &build<Game27>, // 27
    &build<Game28>, // 28
    &build<Game29>, // 29
    &build<Game30>, // 30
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
