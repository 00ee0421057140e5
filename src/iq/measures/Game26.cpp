#include "iq/measures/Game26.h"

#include "app/SceneOf.h"


Game26* Game26::create() { return tw::createNode<Game26>(); }

tw::Scene* Game26::createScene() { return sceneWith(create()); }

bool Game26::init() { return initHourglasses({25, "gameLayer/help_26%s.png", 24, 7, 11}); }

void Game26::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game26::create());
}
