#pragma once
// A coloured box of the rotation puzzles; it remembers its board cell and, while the rotor
// carries it, its place in the rotor.
#include "engine/scene/Sprite.h"

class Rubik_BOX : public tw::Sprite {
public:
    // The box of `type` for an N x N board: picture "Rubik3_3/NxN<type>.png".
    static Rubik_BOX* create(int n, int type);
    const char* className() const override { return "Rubik_BOX"; }

    virtual int getType() { return type; }
    virtual void setType(int t) { type = t; }
    virtual int getRow() { return row; }
    virtual void setRow(int r) { row = r; }
    virtual int getCol() { return col; }
    virtual void setCol(int c) { col = c; }
    virtual tw::Vec2 getPointInBoard() { return pointInBoard; }
    virtual void setPointInBoard(const tw::Vec2& p) { pointInBoard = p; }
    virtual tw::Vec2 getPointDefault() { return pointDefault; }
    virtual void setPointDefault(const tw::Vec2& p) { pointDefault = p; }

protected:
    int type = 0;
    int row = 0;
    int col = 0;
    tw::Vec2 pointInBoard;
    tw::Vec2 pointDefault;
};
