#pragma once
// The two-lane runner: two runners at the left, one on each track; walls of seven kinds slide in
// from the right and a tap on the upper or lower half makes that runner jump. Every wall that
// finishes its run scores; any wall touching a runner ends the game.
#include <vector>

#include "arcade/NodCompanions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tw {
class Label;
struct Touch;
}  // namespace tw

class NodGame : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;

    static constexpr float kStartMoveDuration = 2.5f;
    static constexpr float kUpperInterval = 2.0f;
    static constexpr float kLowerInterval = 2.1f;
    static constexpr int kWallsPerKind = 7;

    // Null when the game cannot be built (a missing picture), so the caller stays where it is.
    static tw::Scene* scene();
    static NodGame* create();
    bool init() override;
    ~NodGame() override;
    const char* className() const override { return "NodGame"; }

    void addObject(int lane);
    void gameOver();
    void retryGame(tw::Ref* sender);
    void update(float dt) override;
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void backToMiniMenu(tw::Ref* sender, TouchType type);

    float getMoveDuration() const { return moveDuration; }
    int getScore() const { return score; }
    void setScore(int s) { score = s; }
    bool isOver() const { return over; }
    NodHuman* getUpper() const { return upper; }
    NodHuman* getLower() const { return lower; }
    NodEndGameMenu* getPanel() const { return panel; }
    const std::vector<tw::RefPtr<NodPool>>& getPools() const { return pools; }
    int getCounter(int lane) const { return lanes[lane].counter; }
    float getTimer(int lane) const { return lanes[lane].timer; }
    float getInterval(int lane) const { return lanes[lane].interval; }
    tw::Label* getScoreLabel() const { return scoreLabel; }
    tw::Label* getBestLabel() const { return bestLabel; }

private:
    struct Lane {
        int counter = 0;
        float timer = 0;
        float interval = 0;
    };
    void resetLanes();
    void parkAll();
    bool hitsRunner(const NodTargets* wall) const;

    float w = 0, h = 0;
    float moveDuration = kStartMoveDuration;
    NodHuman* upper = nullptr;
    NodHuman* lower = nullptr;
    NodEndGameMenu* panel = nullptr;
    // Each pool is referenced from here until the game is destroyed.
    std::vector<tw::RefPtr<NodPool>> pools;
    Lane lanes[2];
    int score = 0;
    tw::Label* scoreLabel = nullptr;
    tw::Label* bestLabel = nullptr;
    bool over = false;
};

// The store key of the best run.
extern const char* const kBestNodKey;
