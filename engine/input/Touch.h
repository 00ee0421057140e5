#pragma once
#include "engine/base/Math.h"

namespace tw {

// One finger (or the mouse). Locations are design points, x right, y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    int getId() const { return id; }
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class KeyCode { Unknown, Back, Menu, Enter, Space, Left, Right, Up, Down };

}  // namespace tw
