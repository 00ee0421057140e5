#pragma once
// Measuring jugs: drag a jug onto another to pour until one is empty or the other full. Jugs
// 24 (full), 13, 11 and 5: three of them must hold 8. The other two puzzles derive from this
// screen and only change the pieces and the goal.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "block/h2o/H2O_nor_Pot.h"

class H2O_nor_Sence : public BlockPuzzle<H2O_nor_Sence, TouchBoard> {
public:
    static constexpr float kPourSeconds = 0.5f;
    static constexpr float kPourRest = 0.5f;
    static constexpr float kPourAngle = 130;
    static constexpr float kWinDelay = 0.25f;
    static constexpr float kLabelY = 150;

    ~H2O_nor_Sence() override;
    const char* className() const override { return "H2O_nor_Sence"; }
    bool init() override;
    bool IsFinishAchievement() override { return false; }

    virtual bool createPot();
    virtual void checkWin();

    H2O_nor_Pot* findPotByPos(const tw::Vec2& p) const;
    H2O_nor_Pot* findPotUnderPot(const H2O_nor_Pot* pot) const;
    void swapH20Pot(H2O_nor_Pot* from, H2O_nor_Pot* target);
    void startActionRotatePot(H2O_nor_Pot* pot, H2O_nor_Pot* target);
    void startActionReceiverH2O(H2O_nor_Pot* pot, H2O_nor_Pot* fountain);
    void sWapH2OPotFinish();
    void setTouchEnabled();

    const std::vector<tw::RefPtr<H2O_nor_Pot>>& getPots() const { return pots; }
    H2O_nor_Pot* getDragged() const { return dragged; }
    bool isTouchEnabled() const { return touchEnabled; }

protected:
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void onTouchMoved(tw::Touch* touch, tw::Event* event) override;
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    struct Piece {
        H2O_nor_Pot_Type type;
        tw::Vec2 position;
        int capacity;
        int volume;
    };
    // Adds the pieces in order: each jug with its label and stand.
    bool addPieces(const std::vector<Piece>& pieces);
    // The win 0.25 s from now; drags stop at once.
    void winSoon();

    std::vector<tw::RefPtr<H2O_nor_Pot>> pots;  // in creation order
    H2O_nor_Pot* dragged = nullptr;
    bool touchEnabled = true;
    bool achievementFlag = false;
};
