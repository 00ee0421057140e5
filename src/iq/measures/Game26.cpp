#include "iq/Game26.h"

#include "iq/Game27.h"

Game26* Game26::create() { return tw::createNode<Game26>(); }

tw::Scene* Game26::createScene() {
    Game26* puzzle = create();
    if (!puzzle) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    return scene;
}

bool Game26::init() { return initHourglasses({25, "gameLayer/help_26%s.png", 24, 7, 11}); }

void Game26::nextGame() { replaceWithPuzzle(Game27::create()); }

void Game26::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game26::create());
}
