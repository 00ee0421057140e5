#pragma once
// What every block puzzle class says the same way, written once: Replay's fresh copy of the
// puzzle and the puzzle alone in a scene. `Base` is the screen it builds on (GMScene, TouchBoard
// or a family's own board).
#include "app/SceneOf.h"
#include "block/GMScene.h"

template <class T, class Base = GMScene>
class BlockPuzzle : public Base {
public:
    static tw::Scene* createScene() { return sceneWith(tw::createNode<T>(), IfMissing::EmptyScene); }
    GMScene* createGMReset() override { return tw::createNode<T>(); }
};
