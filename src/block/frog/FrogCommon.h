#pragma once
// Small helpers the frog puzzles share.
#include <string>

#include "app/LibUserDefautl.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace frog {

inline constexpr const char* kJump = "sounds/_jump.wav";

}  // namespace frog
