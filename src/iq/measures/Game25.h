#pragma once
// Puzzle 25 of chapter 1: with hourglasses of 5 and 7 units, measure exactly 16. Go lets the
// sand run one unit per half second until a running glass is empty; the boat carries the elapsed
// time over to the child. A run that ends on the target wins, one that ends past it loses.
#include "engine/ui/Text.h"
#include "iq/PuzzleScreen.h"
#include "iq/crossings/Boat.h"
#include "iq/measures/Item25.h"

class Game25 : public PuzzleScreen<Game25> {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr const char* kTickKey = "updateTimeGame";
    // Both glasses run, or only the first or only the second.
    static constexpr int kRunBoth = 3;
    static constexpr int kRunFirst = 1;
    static constexpr int kRunSecond = 2;

    bool init() override;
    const char* className() const override { return "Game25"; }

    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    bool processBTGo() override;
    float lossDelay() const override { return 0.5f; }
    void runEffectLoss() override;
    void runEffectWin() override;

    // False when a picture is missing.
    bool initGame(int firstSize, int secondSize);
    void updateTfVolume();
    void updateTfCountTime();
    // True when the run is over (a running glass was found empty).
    bool checkFinishUpdateTimeGame();
    void updateTimeGame(float dt);
    void checkWin();
    // The elapsed time shown on the plate.
    int elapsed() const { return elapsed_; }

    int target = 16;
    Item25* firstGlass = nullptr;
    Item25* secondGlass = nullptr;
    tw::ui::TextBMFont* firstPillarLabel = nullptr;
    tw::ui::TextBMFont* secondPillarLabel = nullptr;
    tw::ui::TextBMFont* elapsedLabel = nullptr;
    int runMode = kRunBoth;
    Boat* boat = nullptr;
    tw::Sprite* child = nullptr;

protected:
    struct Setup {
        int index;
        const char* help;
        int target;
        int firstSize, secondSize;
    };
    bool initHourglasses(const Setup& setup);

private:
    int elapsed_ = 0;
};
