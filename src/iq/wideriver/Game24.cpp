#include "iq/Game24.h"

#if __has_include("iq/Game25.h")
#include "iq/Game25.h"
#define TW_HAVE_GAME25 1
#endif
#include "engine/base/Log.h"
#include "menu/SelectGameLevel.h"

Game24* Game24::create() { return tw::createNode<Game24>(); }

tw::Scene* Game24::createScene() {
    Game24* puzzle = create();
    if (!puzzle) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    return scene;
}

bool Game24::init() {
    if (!GameScr::init()) return false;
    return initLevel(23, "gameLayer/help_24%s.png", 15,
                     {{Item17::kSheep, 1}, {Item17::kSheep, 1}, {Item17::kWolf, 1}, {Item17::kWolf, 1},
                      {Item17::kSnake, 1}, {Item17::kSnake, 0}},
                     true);
}

void Game24::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game24::create());
}

void Game24::nextGame() {
#ifdef TW_HAVE_GAME25
    replaceWithPuzzle(Game25::create());
#else
    // Until the hourglass puzzle exists, Next leads back to the list of puzzles.
    TW_LOGW("iq", "%s", "Game25 is not built yet: Next opens the start screen");
    fadeTo(SelectGameLevel::createScene(true));
#endif
}
