#pragma once
// The car race's result screen: the final score and the best on the race's card, Replay and Menu.
#include "engine/scene/Scene.h"

// The final score of the last race, handed from the race to its result screen.
extern int score;

class CarLayerOver : public tw::Layer {
public:
    // Keeps the score in the global `score`; null when the screen cannot be built.
    static tw::Scene* createScene(unsigned finalScore);
    bool init() override;
    const char* className() const override { return "CarLayerOver"; }

    bool createMenu();
    void rePlay(tw::Ref* sender);
    void goToMainMenu(tw::Ref* sender);
};
