#pragma once
// Dark-tile tapping: rows of tiles travel across four lanes and every tile must be tapped before
// it leaves. Each tap scores, dims the tile and plays the next note of a tune; a missed tile, a
// tap on nothing or a second tap on a dimmed tile ends the game. Laid out for a portrait view
// turned on its side: tiles move along x and the menus and labels are turned by -90 degrees.
#include <vector>

#include "engine/scene/Scene.h"

namespace tw {
class Label;
class Menu;
class Sprite;
struct Touch;
}  // namespace tw

class DTWScene : public tw::Layer {
public:
    static constexpr int kPoolSize = 20;
    static constexpr int kFirstTiles = 5;
    static constexpr float kStartInterval = 0.1f;
    static constexpr float kMinInterval = 0.03f;
    static constexpr int kTuneLength[2] = {34, 46};
    static constexpr unsigned char kUntapped = 255;
    static constexpr unsigned char kTapped = 100;

    // Null when the screen cannot be built (a missing picture), so the caller stays where it is.
    static tw::Scene* createScene();
    DTWScene();
    ~DTWScene() override;
    const char* className() const override { return "DTWScene"; }

    bool createScreen();
    void resetGame();
    void stopGame();
    void playMusic();

    void letsGoMenuCallback(tw::Ref* sender);
    void replayMenuCallback(tw::Ref* sender);
    void backToMainMenu(tw::Ref* sender);

    void update(float dt) override;
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);

    // The y of lane 0..3 (top to bottom).
    float laneY(int laneIndex) const;
    // The note file of a tune's note (1-based), e.g. "DTW/soundH.wav".
    static const char* noteFile(int tuneIndex, int note);

    bool isPlaying() const { return playing; }
    bool isSpeedUpDone() const { return speedUpDone; }
    int getScore() const { return score; }
    void setScore(int s) { score = s; }
    int getNoteIndex() const { return noteIndex; }
    int getTune() const { return tune; }
    float getInterval() const { return interval; }
    int getNextPool() const { return nextPool; }
    bool isBuilt() const { return built; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getPool() const { return pool; }
    const std::vector<tw::Sprite*>& getLiveTiles() const { return liveTiles; }
    tw::Menu* getStartMenu() const { return startMenu; }
    tw::Menu* getReplayMenu() const { return replayMenu; }
    tw::Menu* getBackMenu() const { return backMenu; }
    tw::Label* getRunningLabel() const { return runningLabel; }
    tw::Label* getScoreLabel() const { return scoreLabel; }
    tw::Label* getBestLabel() const { return bestLabel; }

private:
    void placeInRandomLane(tw::Sprite* tile, float x);

    bool playing = false;
    bool speedUpDone = false;
    int score = 0;
    int noteIndex = 0;
    int tune = 0;
    float interval = kStartInterval;
    float elapsed = kStartInterval;
    float w = 0, h = 0;
    tw::Vec2 origin;
    tw::Menu* startMenu = nullptr;
    tw::Menu* replayMenu = nullptr;
    tw::Menu* backMenu = nullptr;
    // The pool holds a reference to each tile until the screen is destroyed.
    std::vector<tw::RefPtr<tw::Sprite>> pool;
    std::vector<tw::Sprite*> liveTiles;
    int nextPool = kFirstTiles;
    tw::Label* runningLabel = nullptr;
    tw::Label* scoreLabel = nullptr;
    tw::Label* bestLabel = nullptr;
    bool built = false;
};

// The store key of the best game.
extern const char* const kBestDtwKey;
