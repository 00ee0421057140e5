#include "iq/measures/Game27.h"

#include "app/SceneOf.h"



Game27* Game27::create() { return tw::createNode<Game27>(); }

tw::Scene* Game27::createScene() { return sceneWith(create()); }

bool Game27::init() {
    return initJugs({26, "gameLayer/help_27%s.png", kPours, {6, 11, 16}},
                    [this](int capacity) -> Item6* { return Item27::create(this, capacity); });
}

void Game27::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game27::create());
}

void Game27::checkWin() {
    if (gameOver) return;
    if (largeVessel->getVolume() == kGoal || middleVessel->getVolume() == kGoal) runEffectWin();
}
