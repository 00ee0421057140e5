#pragma once
// Sliding tiles: a picture cut into tiles with the bottom-right one taken away; the tiles are
// shuffled by random legal slides and the player taps tiles next to the gap until the picture
// is whole again.
#include <string>
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/GMScene.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

class Tranh_ghep3x3 : public BlockPuzzle<Tranh_ghep3x3> {
public:
    static constexpr int kMaxCols = 5;
    static constexpr int kMaxRows = 3;
    static constexpr int kShuffleSlides = 200;
    static constexpr float kWinDelay = 0.5f;

    ~Tranh_ghep3x3() override;
    const char* className() const override { return "Tranh_ghep3x3"; }
    bool init() override;
    bool IsFinishAchievement() override { return moves < 24; }

    virtual bool initBoard(const char* picture, int rows, int cols);
    virtual void setPositionPiece(tw::Sprite* tile, int col, int row);

    bool isInside(int col, int row) const { return col >= 0 && col < cols && row >= 0 && row < rows; }
    // Slides tile n (numbered from 1, row by row from the picture's top left) into the gap when
    // the gap is next to it; otherwise nothing.
    void movePiece(int n);
    // One random legal slide of the gap.
    void randomBoard();
    bool isWin() const;
    void gameWin();

    int getMoves() const { return moves; }
    int boardAt(int col, int row) const { return board[col][row]; }
    int solutionAt(int col, int row) const { return solution[col][row]; }
    int getRows() const { return rows; }
    int getCols() const { return cols; }
    float getTileWidth() const { return tileWidth; }
    float getTileHeight() const { return tileHeight; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getTiles() const { return tiles; }

protected:
    // The shared set-up of both sizes after the block screen's own.
    bool setUp(const char* boardPicture, const std::string& help, const char* picture, int rowCount, int colCount);
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    int gapNumber() const { return rows * cols; }

    int solution[kMaxCols][kMaxRows];
    int board[kMaxCols][kMaxRows];
    int rows = 0;
    int cols = 0;
    float tileWidth = 0;
    float tileHeight = 0;
    std::vector<tw::RefPtr<tw::Sprite>> tiles;  // tile n at index n - 1,
    int moves = 0;
    tw::EventListenerTouchAllAtOnce* touchListener = nullptr;
};
