/*
 * Builds the shared hourglass puzzle with its own picture, target and glass sizes.
 */
#include "iq/measures/Game26.h"

#include "app/SceneOf.h"

bool Game26::init() { return initHourglasses({25, "gameLayer/help_26%s.png", 24, 7, 11}); }

