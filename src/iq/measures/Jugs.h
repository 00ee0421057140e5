#pragma once
// What the two pouring puzzles share: three vessels on a shelf, a source and a target slot, Go
// pouring from the one into the other, and a limited number of pours. Each puzzle names its
// vessels, its goal and the puzzles Reset and Next open.
#include "engine/ui/Text.h"
#include "iq/GameScr.h"
#include "iq/measures/Item6.h"

class JugsPuzzle : public GameScr {
public:
    static constexpr float kGoSeconds = 1.0f;
    static constexpr const char* kFont = "fonts/bule112.fnt";
    static constexpr const char* kLayout = "gameBG5/gameBG5.json";
    static tw::Vec2 sourceSlot() { return {410, 467}; }
    static tw::Vec2 targetSlot() { return {410, 165}; }

    bool checkFocusForItem(Item* item) override;
    tw::Vec2 getPostionBoat() override;
    void processWhenJumpFinish(tw::Node* item) override;
    bool processBTGo() override;
    void runEffectLoss() override;
    void runEffectWin() override;

    void checkWin();
    // The puzzle's goal amount stands where its rule looks for it.
    virtual bool reachedGoal() = 0;
    void processWhenGoFinish();
    void updateTimeCount();

    Item6* smallVessel = nullptr;
    Item6* middleVessel = nullptr;
    Item6* largeVessel = nullptr;
    Item6* sourceVessel = nullptr;
    Item6* targetVessel = nullptr;
    tw::ui::TextBMFont* poursLabel = nullptr;
    int poursLeft = 0;

protected:
    struct Setup {
        int index;
        const char* help;
        int pours;
        int capacities[3];  // smallest first; the largest starts full
    };
    // The whole set-up after the shared one; `make` builds one vessel of a capacity.
    template <class Make>
    bool initJugs(const Setup& setup, Make make);

private:
    bool initBoard(const Setup& setup);
    bool initPours(int pours);
};

template <class Make>
bool JugsPuzzle::initJugs(const Setup& setup, Make make) {
    if (!GameScr::init()) return false;
    if (!initBoard(setup)) return false;
    Item6** slots[3] = {&smallVessel, &middleVessel, &largeVessel};
    for (int i = 0; i < 3; ++i) {
        Item6* v = make(setup.capacities[i]);
        if (!v) return false;
        // The empty ones drain visibly during the first second.
        v->setVolume(i == 2 ? setup.capacities[i] : 0);
        addChild(v, 3);
        *slots[i] = v;
    }
    return initPours(setup.pours);
}
