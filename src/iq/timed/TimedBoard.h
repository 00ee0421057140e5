#pragma once
// The frame of the board puzzles played against the clock (pegs, sliding blocks, lights, number
// lines): the river background, the help picture at the left, a countdown plate at the upper
// left and a board picture on the right on which the puzzle builds its cells and pieces. Every
// move is made on the board, so Go stays hidden; the puzzle is lost when the countdown runs out.
// A board names its Frame and builds its cells and pieces; the rest is here.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "iq/GameScr.h"
#include "iq/timed/BoardCell.h"

namespace tw {
class Event;
}

class TimedBoard : public GameScr {
public:
    // What differs between the board puzzles.
    struct Frame {
        int index;                 // puzzleIndex
        int seconds;               // on the countdown at the start
        const char* helpPattern;   // "%s": the store's language
        const char* boardPicture;
        tw::Vec2 boardAt;
        bool hideBanks;            // the river banks of the background stay only under the pegs
        bool followsDrag;          // touches moved and ended are listened to, not only began
        // The board picture's rim (points from its edge) and the ink of the column and row
        // labels printed between the rim and the cells.
        float rim;
        tw::Color3B edgeInk;
    };

    static constexpr const char* kBackground = "gameBG1/gameBG1.json";
    static constexpr const char* kPlatePicture = "gameLayer/bgtime.png";
    static constexpr const char* kTimeFont = "fonts/bule112.fnt";
    static constexpr const char* kTickKey = "updateTimeCount";

    // Cells first, pieces second, both on boardSprite; the board picture before either.
    virtual bool initPosBox() { return true; }
    virtual bool initBox() = 0;
    virtual bool initBGBox();

    bool processBTGo() override;
    bool checkFocusForItem(Item* item) override;
    float lossDelay() const override { return 0.5f; }
    void runEffectLoss() override;
    void runEffectWin() override;

    // The shared set-up: background, help, countdown, board, pieces and the board's touches.
    // False (logged) when a layout, widget or picture is missing.
    bool init() override;
    // Once a second: one second off the countdown; at 0 the puzzle is lost and the tick stops.
    void updateTimeCount(float elapsed);
    virtual void checkWin() = 0;

    int secondsLeft = 0;
    tw::Label* timeLabel = nullptr;
    tw::Sprite* boardSprite = nullptr;
    // The answers name cells by column letter (A from the left) and row number (1 from the
    // bottom): the letters run along the board's bottom edge, the numbers along its left edge.
    std::vector<tw::Label*> columnLabels, rowLabels;
    static constexpr float kEdgeLetters = 22;  // shrunk down to the word floor where the rim is narrow

protected:
    explicit TimedBoard(const Frame& frame) : frame_(frame) {}
    const Frame& frame() const { return frame_; }
    // Keeps `cell` in `cells` and puts it on the board at `at` as cell (col, row); false when it
    // is null (its picture is missing, and the texture cache logged it).
    template <class Cell>
    bool putCell(std::vector<tw::RefPtr<Cell>>& cells, Cell* cell, int col, int row, tw::Vec2 at) {
        if (!cell) return false;
        cells.emplace_back(cell);
        cell->setPosition(at);
        cell->setCOL(col);
        cell->setROW(row);
        boardSprite->addChild(cell);
        placed_.push_back({col, row, at, cell->getContentSize()});
        return true;
    }

    virtual void onTouchesBegan(const std::vector<tw::Touch*>& touches, tw::Event* event) {}
    virtual void onTouchesMoved(const std::vector<tw::Touch*>& touches, tw::Event* event) {}
    virtual void onTouchesEnded(const std::vector<tw::Touch*>& touches, tw::Event* event) {}

private:
    // The column letters and row numbers, from the cells putCell placed; false when a label
    // cannot be made.
    bool labelEdges();

    struct Placed {
        int col, row;
        tw::Vec2 at;
        tw::Size size;
    };
    Frame frame_;
    std::vector<Placed> placed_;
};

// Digits placed `raise` points above a plate's or a cell's middle leave room for a tall bitmap
// line; our faces are drawn tight, so the anchor brings the digits back onto the middle.
void centreDigitsBelow(tw::Label* label, float raise);

