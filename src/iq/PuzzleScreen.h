#pragma once
// What every puzzle screen class would otherwise write out alike: create() makes and sets it up
// (null, logged, when the set-up fails), createScene() puts it in a scene of its own, and Reset
// opens a fresh one. A puzzle derives from PuzzleScreen<itself, its family's frame>.
#include "app/SceneOf.h"
#include "iq/GameScr.h"

template <class Self, class Family = GameScr>
class PuzzleScreen : public Family {
public:
    using Family::Family;
    static Self* create() { return tw::createNode<Self>(); }
    static tw::Scene* createScene() { return sceneWith(create()); }

protected:
    GameScr* createAgain() override { return create(); }
};
