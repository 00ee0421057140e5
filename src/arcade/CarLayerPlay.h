#pragma once
// The car race: the player's car changes between three lanes near the bottom while pairs of
// oncoming cars fall from the top; each car that gets past scores, and the road speeds up every
// 20 points. The result screen is CarLayerOver.
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tw {
class Label;
class Sprite;
class SpriteFrame;
}  // namespace tw

class CarLayerPlay : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;

    static constexpr int kPoolSize = 10;
    static constexpr int kStripes = 10;
    static constexpr float kStartSpeed = 270;
    static constexpr float kBoostSpeed = 200;
    static constexpr float kMaxSpeed = 800;
    static constexpr float kSpawnDistance = 520;
    static constexpr float kCarY = 80;
    static constexpr float kSpawnY = 1320;
    static constexpr float kPassedY = -80;

    // Null when the race cannot be built (a missing picture), so the caller stays where it is.
    static tw::Scene* createScene();
    bool init() override;
    ~CarLayerPlay() override;
    const char* className() const override { return "CarLayerPlay"; }

    void toLeft(tw::Ref* sender, TouchType type);
    void toRight(tw::Ref* sender, TouchType type);
    void upSpeed(tw::Ref* sender, TouchType type);

    void update(float dt) override;
    void runRoad(float dt);
    void road();
    void randomCar();
    void dieAni();

    // Lane k's x; the point above the screen where a car of that lane appears.
    static float laneX(int lane) { return 540.0f + 120.0f * static_cast<float>(lane); }
    static tw::Vec2 indexToPoint(int lane, int ignored = 0);

    float getDistance() const { return distance; }
    int getLane() const { return lane; }
    int getScore() const { return score; }
    bool isDying() const { return dying; }
    float getSpeed() const { return speed; }
    void setSpeed(float s) { speed = s; }
    int getPoolIndex() const { return poolIndex; }
    tw::Sprite* getCar() const { return car; }
    tw::Label* getScoreLabel() const { return scoreLabel; }
    tw::Label* getBestLabel() const { return bestLabel; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getEnemies() const { return enemies; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getStripes() const { return stripes; }
    const std::vector<tw::RefPtr<tw::SpriteFrame>>& getCrashFrames() const { return crashFrames; }

private:
    float distance = 0;
    tw::Sprite* car = nullptr;
    int lane = 1;
    int score = 0;
    bool dying = false;
    tw::Label* scoreLabel = nullptr;
    tw::Label* bestLabel = nullptr;
    float speed = kStartSpeed;
    // Each list holds a reference to its entries until the race is destroyed.
    std::vector<tw::RefPtr<tw::Sprite>> enemies;
    int poolIndex = 0;
    std::vector<tw::RefPtr<tw::Sprite>> stripes;
    std::vector<tw::RefPtr<tw::SpriteFrame>> crashFrames;
};

// The store key of the best race.
extern const char* const kBestCarKey;
