#pragma once
// Every screen class the game can start on when the platform asks for one (the desktop runner's
// --open), so a script can play the screens no other screen opens: the splash, the block menu, the
// block screen of any block, the older chapter-1 menu, every puzzle. A screen is named by its
// class ("Game5", "SplashScr"), or "CLASS:N" where the screen takes a number:
//   SelectGameLevel:N  the start screen on chapter N (1 or 2; default 1)
//   GMBlockSence:N     the block screen of block N (1 to 10; default 1)
//   CarLayerOver:N     the car race's end screen with the score N (0 or more; default 0)
//   a block puzzle:N   the block-puzzle table's entry N, which must hold that class (default its
//                      first entry not named "nogame")
#include <string>

#include "engine/scene/Scene.h"

namespace StartScreens {

// Whether `screen` names a screen the game can start on; when not, why (naming the screens).
bool check(const std::string& screen, std::string& why);

// That screen in its scene, built as the screen that opens it would build it (no transition);
// null for a name check() refuses or when the screen's set-up fails (it logged why).
tw::Scene* create(const std::string& screen);

}  // namespace StartScreens
