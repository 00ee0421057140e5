#pragma once
// The falling piece (also the next-piece preview): a small 0/1 box placed on the board by its
// top-left cell, with one brick sprite per filled cell.
#include <vector>

#include "engine/scene/Node.h"

namespace tw {
class Sprite;
}

class TetrisBrick : public tw::Node {
public:
    // The piece of a code (15, 31, 51, 30, 58, 57 or 60) at its spawn place; null for other codes.
    static TetrisBrick* create(int code);
    using tw::Node::init;
    virtual bool init(int code);
    ~TetrisBrick() override;
    const char* className() const override { return "TetrisBrick"; }

    void update(float dt) override;
    void onEnter() override;

    // Puts the cell sprites where the shape and offsets say; also done every frame.
    void placeCells();
    // Drops the shape (the piece is about to leave the board).
    void freeShape();

    // rows x cols cells, row 0 at the top; each row is its own vector.
    std::vector<std::vector<int>> shape;
    int rows = 0;
    int cols = 0;
    int rowOffset = 0;
    int colOffset = 0;

private:
    std::vector<tw::RefPtr<tw::Sprite>> cells_;  //one per filled cell
};
