#include "iq/Game19.h"

#include "iq/Game20.h"

Game19* Game19::create() { return tw::createNode<Game19>(); }

tw::Scene* Game19::createScene() {
    Game19* puzzle = create();
    if (!puzzle) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    return scene;
}

bool Game19::init() {
    if (!GameScr::init()) return false;
    return initLevel(18, "gameLayer/help_19%s.png", 2,
                     {{Item17::kCabbage, 1}, {Item17::kBuffalo, 1}, {Item17::kSheep, 1}, {Item17::kTiger, 1},
                      {Item17::kBuffalo, 1}, {Item17::kTiger, 1}},
                     false);
}

void Game19::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game19::create());
}

void Game19::nextGame() { replaceWithPuzzle(Game20::create()); }
