#pragma once
// The falling-bricks screen: score and best, the control buttons, the tick that drops the piece,
// and the game-over panel.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tw {
class Label;
}

class TetrisBrick;
class TetrisGame;

class TetrisGameScene : public tw::Layer {
public:
    using TouchType = tw::ui::Widget::TouchEventType;

    static constexpr float kStartSpeed = 0.7f;
    static constexpr float kMinSpeed = 0.1f;
    static constexpr int kFirstLevelScore = 200;

    static tw::Scene* createScene();
    bool init() override;
    void onExit() override;
    const char* className() const override { return "TetrisGameScene"; }

    virtual int getScore();
    virtual void setScore(int score);
    virtual float getSpeed();
    virtual void setSpeed(float speed);
    virtual int getLevelScore();
    virtual void setLevelScore(int levelScore);

    void makeControlButton();
    void displayscore();
    void gameover();

    void tapMoveLeft(tw::Ref* sender, TouchType type);
    void tapMoveRight(tw::Ref* sender, TouchType type);
    void tapMoveDown(tw::Ref* sender, TouchType type);
    void tapTurn(tw::Ref* sender, TouchType type);
    void sangtrai(float dt);
    void sangphai(float dt);
    void roixuong(float dt);
    void replay(tw::Ref* sender, TouchType type);
    void backmenu(tw::Ref* sender, TouchType type);
    void onTetrisBack(tw::Ref* sender, TouchType type);

    // Drops the piece one row, or lands it and brings on the next one.
    void tick(float dt);
    // Runs the tick afresh at the current speed (after a speed-up).
    void restartTick();

    TetrisGame* getBoard() const { return board_; }
    TetrisBrick* getFallingBrick() const { return brick_; }
    int getNextCode() const { return nextCode_; }
    bool isGameOver() const { return gameOver_; }
    tw::Label* getScoreLabel() const { return scoreLabel_; }
    tw::Label* getBestLabel() const { return bestLabel_; }

private:
    // A held move button: on press (while playing) its looped sound, one `step` now and one each
    // `interval` under the timer `key`; on release the sound and the repeat stop.
    void holdMove(TouchType type, const char* sound, const char* key, float interval, void (TetrisGameScene::*step)(float));

    int score_ = 0;
    float speed_ = kStartSpeed;
    int levelScore_ = kFirstLevelScore;
    TetrisGame* board_ = nullptr;
    int nextCode_ = 0;
    TetrisBrick* brick_ = nullptr;
    tw::Label* scoreLabel_ = nullptr;
    tw::Label* bestLabel_ = nullptr;
    // Set by gameover(): the tick stays registered while the director is paused, and must not
    // play on in the frame where Replay, Menu or Back resumes it.
    bool gameOver_ = false;
};

// The store key of the best score.
extern const char* const kBestTetrisKey;
