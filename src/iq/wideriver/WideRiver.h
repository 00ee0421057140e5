#pragma once
// What the two puzzles on the wide river share: a world node twice the screen's width that the
// player drags sideways and that follows the boat, and the two arrow buttons beside the inert Go.
#include "engine/base/Math.h"
#include "engine/ui/Button.h"

namespace wideriver {

// The world node's x stays strictly between these: at -1280 the right bank fills the screen, at 0
// the left bank.
constexpr float kWorldLeftmost = -1280;
constexpr float kWorldRightmost = 0;
constexpr float kCrossingSeconds = 2.0f;
// How quickly the camera turns to a meal or a jealous husband.
constexpr float kLookSeconds = 0.25f;

// The world node's position that shows the world point p.
tw::Vec2 cameraTarget(tw::Vec2 p);

// Where a drag that began with the world at startX and has moved dx puts the world; false when
// that lies at an edge or past it (the world then stays where it is).
bool dragTarget(float startX, float dx, float* x);

// An arrow button beside Go: left or right of it, 10 points clear of its edge. Null (after the
// texture cache's line naming the picture) when one of its pictures is missing.
tw::ui::Button* createArrow(tw::ui::Button* go, bool left);

}  // namespace wideriver
