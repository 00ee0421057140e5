#include "iq/Game6.h"

#include "engine/base/Log.h"
#include "menu/SelectGameLevel.h"

#if __has_include("iq/Game7.h")
#include "iq/Game7.h"
#define TW_HAVE_GAME7 1
#endif

Game6* Game6::create() { return tw::createNode<Game6>(); }

tw::Scene* Game6::createScene() {
    Game6* puzzle = create();
    if (!puzzle) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(puzzle);
    return scene;
}

bool Game6::init() {
    return initJugs({5, "gameLayer/help_6%s.png", kPours, {3, 5, 8}},
                    [this](int capacity) { return Item6::create(this, capacity); });
}

void Game6::nextGame() {
#ifdef TW_HAVE_GAME7
    replaceWithPuzzle(Game7::create());
#else
    TW_LOGW("iq", "%s", "Game7 is not built yet: Next opens the start screen");
    fadeTo(SelectGameLevel::createScene(true));
#endif
}

void Game6::resetGame() {
    GameScr::resetGame();
    replaceWithPuzzle(Game6::create());
}

void Game6::checkWin() {
    if (gameOver) return;
    if ((sourceVessel && sourceVessel->getVolume() == kGoal) || (targetVessel && targetVessel->getVolume() == kGoal))
        runEffectWin();
}
