#pragma once
// Matchstick squares: a 3 x 3 grid of 24 matchsticks. Each tap takes one stick away; when the number
// left reaches the level's target the board is judged once: won when exactly the required number
// of squares is complete and every stick left lies in a complete and in an incomplete square.
// The three levels share this board and differ only in their constants.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

class XepDiem : public TouchBoard {
public:
    static constexpr int kSticks = 24;
    static constexpr int kSquares = 14;

    bool init() override;

    // Square k (1 to 14) still has all its sticks; refreshes its flag.
    bool checkH1() { return checkSquare(1); }
    bool checkH2() { return checkSquare(2); }
    bool checkH3() { return checkSquare(3); }
    bool checkH4() { return checkSquare(4); }
    bool checkH5() { return checkSquare(5); }
    bool checkH6() { return checkSquare(6); }
    bool checkH7() { return checkSquare(7); }
    bool checkH8() { return checkSquare(8); }
    bool checkH9() { return checkSquare(9); }
    bool checkH10() { return checkSquare(10); }
    bool checkH11() { return checkSquare(11); }
    bool checkH12() { return checkSquare(12); }
    bool checkH13() { return checkSquare(13); }
    bool checkH14() { return checkSquare(14); }

    int getSticksLeft() const { return sticksLeft; }
    int getCompleteCount() const { return completeCount; }
    int getSharedCount() const { return sharedCount; }
    tw::Sprite* stick(int tag) const;

protected:
    // The level's constants.
    virtual int judgeAt() const = 0;
    virtual int squaresNeeded() const = 0;
    virtual const char* helpPattern() const = 0;
    virtual void levelSetUp() {}

    bool checkSquare(int k);
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void judge();

    std::vector<tw::Sprite*> sticks;  // by tag - 1, children of the layer
    std::vector<tw::RefPtr<tw::Sprite>> allSticks;  // the sticks still on the board
    std::vector<tw::RefPtr<tw::Sprite>> squares[kSquares];
    int completeFlags[kSquares] = {};
    int sticksLeft = kSticks;
    std::vector<tw::RefPtr<tw::Sprite>> incompleteSticks;
    std::vector<tw::RefPtr<tw::Sprite>> completeSticks;
    int completeCount = 0;
    int sharedCount = 0;
    tw::EventListenerTouchOneByOne* touchListener = nullptr;
};

class XepDiem_Easy : public BlockPuzzle<XepDiem_Easy, XepDiem> {
public:
    const char* className() const override { return "XepDiem_Easy"; }
    void touchBtnShareEvent(tw::Ref* sender, TouchType type) override;
    bool IsFinishAchievement() override { return achievementFlag; }

protected:
    int judgeAt() const override { return 16; }
    int squaresNeeded() const override { return 5; }
    const char* helpPattern() const override { return "xepdiem/help11%s.png"; }
    void levelSetUp() override;

private:
    bool achievementFlag = false;
};

class XepDiem_Medium : public BlockPuzzle<XepDiem_Medium, XepDiem> {
public:
    const char* className() const override { return "XepDiem_Medium"; }

protected:
    int judgeAt() const override { return 14; }
    int squaresNeeded() const override { return 3; }
    const char* helpPattern() const override { return "xepdiem/help12%s.png"; }
};

class XepDiem_Hard : public BlockPuzzle<XepDiem_Hard, XepDiem> {
public:
    const char* className() const override { return "XepDiem_Hard"; }

protected:
    int judgeAt() const override { return 16; }
    int squaresNeeded() const override { return 3; }
    const char* helpPattern() const override { return "xepdiem/help13%s.png"; }
};
