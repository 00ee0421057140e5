#include "iq/Game21.h"

#include "iq/Game22.h"

Game21* Game21::create() { return tw::createNode<Game21>(); }

tw::Scene* Game21::createScene() {
    Game21* puzzle = create();
    if (!puzzle) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    return scene;
}

bool Game21::init() {
    if (!GameScr::init()) return false;
    return initLevel(20, "gameLayer/help_21%s.png", 2,
                     {{Item17::kSnake, 1}, {Item17::kSheep, 1}, {Item17::kSheep, 1}, {Item17::kWolf, 1},
                      {Item17::kTiger, 1}},
                     false);
}

void Game21::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game21::create());
}

void Game21::nextGame() { replaceWithPuzzle(Game22::create()); }
