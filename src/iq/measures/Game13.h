#pragma once
// Puzzle 13 of chapter 1, in two stages: numbered sheep, one of them an impostor of another
// weight. The player weighs sheep on a balance a fixed number of times, then taps the impostor.
// Stage 1: 4 + 4 sheep, 2 weighings, the impostor is light. Stage 2: 6 + 6 sheep, 3 weighings,
// light or heavy.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "iq/GameScr.h"
#include "iq/measures/Item13.h"

class Game13 : public GameScr {
public:
    static constexpr float kWeighSeconds = 2.0f;
    static constexpr float kResultDelay = 0.5f;
    // Sheep per side in the two stages.
    static constexpr int kFirstStage = 4;
    static constexpr int kSecondStage = 6;

    // n sheep per side: 4 for the first stage, 6 for the second.
    static Game13* create(int n);
    static tw::Scene* createScene(int n);
    bool init(int n);
    const char* className() const override { return "Game13"; }

    bool checkFocusForItem(Item* item) override;
    bool processBTGo() override;
    float lossDelay() const override { return kResultDelay; }
    void runEffectLoss() override;
    void runEffectWin() override;
    std::string getIDCautraloi() override;

    // The help picture and answer, the pan slots and the flock; false (logged) when one is missing.
    bool initItem();
    // Ground places: the left flock walks out from x 280, the right one from x 1000.
    void addItemLeft(Item13* sheep);
    void addItemRight(Item13* sheep);
    void processWhenBridgeGoFinish();
    // A dragged sheep let go at p: onto a pan, or back to its ground place.
    void processWhenMoveFinish(Item13* sheep, tw::Vec2 p);
    void updateTimeCount();
    // The player's answer: the tapped sheep is the impostor, or not.
    void checkWin(Item13* sheep);
    Item13* findItemDiff();
    void disPlayGameWin();

    int sheepPerSide = 4;
    int weighingsLeft = 0;
    tw::Label* weighingsLabel = nullptr;
    Bridge* balance = nullptr;
    std::vector<tw::RefPtr<Item13>> leftFlock, rightFlock;
    bool chooseMode = false;
    tw::Sprite* findOddPicture = nullptr;
    // The pans' total at the last Go: an empty weighing costs nothing.
    int lastWeighed = 0;

protected:
    // Reset always starts again from the first stage.
    GameScr* createAgain() override { return create(kFirstStage); }

private:
    bool init() override { return false; }  // a stage is always given
    void dimAllButImpostor();
};
