/*
 * Sets up the shared jug puzzle with plain vessels; the win test skips an empty slot, whose
 * pointer is null.
 */
#include "iq/measures/Game6.h"

#include "app/SceneOf.h"
#include "engine/base/Log.h"

bool Game6::init() {
    return initJugs({5, "gameLayer/help_6%s.png", kPours, {3, 5, 8}},
                    [this](int capacity) { return Item6::create(this, capacity); });
}

bool Game6::reachedGoal() {
    return (sourceVessel && sourceVessel->getVolume() == kGoal) || (targetVessel && targetVessel->getVolume() == kGoal);
}
