/*
 * Supplies the shared jug puzzle with its numbers, labelled vessels and a win test on two fixed
 * vessels.
 */
#include "iq/measures/Game27.h"

#include "app/SceneOf.h"

bool Game27::init() {
    return initJugs({26, "gameLayer/help_27%s.png", kPours, {6, 11, 16}},
                    [this](int capacity) -> Item6* { return Item27::create(this, capacity); });
}

bool Game27::reachedGoal() { return largeVessel->getVolume() == kGoal || middleVessel->getVolume() == kGoal; }
