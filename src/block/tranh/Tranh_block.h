#pragma once
// Polyomino fill: eleven coloured pieces of 64-point cells lie around a frame of 6 x 8 cells; the
// player drags them onto the cell grid, where they snap, until the frame is full.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

struct MyPoint {
    int row = 0;
    int col = 0;
    MyPoint() = default;
    MyPoint(int r, int c) : row(r), col(c) {}
    bool operator==(const MyPoint& o) const = default;
};

// One piece: a picture-less sprite holding, for each cell of its 5 x 4 mask, a frame sprite and a
// coloured cell cut from the piece texture. Its position is the top-left corner of its top-left
// mask cell.
class Tranh_blockSprite : public tw::Sprite {
public:
    static constexpr float kCell = 64;

    static Tranh_blockSprite* createWithTexture(tw::Texture* texture, const tw::Rect& rect, const int (*mask)[4]);
    const char* className() const override { return "Tranh_blockSprite"; }
    virtual bool initWithTexture(tw::Texture* texture, const tw::Rect& rect, const int (*mask)[4]);

    // Stores the cell and moves the piece to its top-left corner.
    void setMyPosition(const MyPoint& cell);
    const MyPoint& getMyCell() const { return cell_; }
    // The grid cell under a point of the layer (row 0 at the top), truncated toward zero.
    static MyPoint getMyPosition(const tw::Vec2& point);

    int maskAt(int row, int col) const { return mask_[row][col]; }
    const std::vector<tw::Sprite*>& getFrames() const { return frames_; }

private:
    int mask_[5][4] = {};
    MyPoint cell_;
    std::vector<tw::Sprite*> frames_;  // children; plain pointers
};

class Tranh_block : public BlockPuzzle<Tranh_block, TouchBoard> {
public:
    static constexpr int kRows = 12;
    static constexpr int kCols = 20;
    static constexpr int kPieces = 11;
    static constexpr float kWinDelay = 0.5f;

    ~Tranh_block() override;
    const char* className() const override { return "Tranh_block"; }
    bool init() override;

    void setBlock(Tranh_blockSprite* piece);
    void resetBlock(Tranh_blockSprite* piece);
    // Picks the first piece with a cell under the point (layer space); true when one was picked.
    bool selectBlock(const tw::Vec2& point);
    static bool Inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
    // Whether the piece fits where it is now: the cell under its top-left cell's centre, with every
    // cell inside the grid and empty. On success `target` is that cell.
    bool checkPosition(Tranh_blockSprite* piece, MyPoint* target = nullptr);
    static void coppyMatrix(int (*destination)[4], const int (*source)[4]);
    bool isGameWin() const;

    int boardAt(int row, int col) const { return Inside(row, col) ? board[row][col] : 0; }
    const std::vector<tw::RefPtr<Tranh_blockSprite>>& getPieces() const { return pieces; }
    Tranh_blockSprite* getDragged() const { return selected ? dragged : nullptr; }

protected:
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void onTouchMoved(tw::Touch* touch, tw::Event* event) override;
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    int board[kRows][kCols] = {};
    std::vector<tw::RefPtr<Tranh_blockSprite>> pieces;
    bool selected = false;
    Tranh_blockSprite* dragged = nullptr;
    int masks[kPieces][5][4] = {};
    MyPoint starts[kPieces];
    tw::EventListenerTouchOneByOne* touchListener = nullptr;
};
