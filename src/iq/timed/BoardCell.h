#pragma once
// The pieces the timed boards are built of. A touch finds a piece by its picture's rectangle on
// screen; a cell also knows its column (counted from the left) and its row (from the bottom).
#include "engine/scene/Sprite.h"

// The world-space rectangle of a node's picture (rotation and the parents' places count).
tw::Rect worldBox(const tw::Node* node);

class BoardPiece : public tw::Sprite {
public:
    virtual tw::Rect boundingBox() { return worldBox(this); }
};

class BoardCell : public BoardPiece {
public:
    virtual int getCOL() { return COL; }
    virtual void setCOL(int c) { COL = c; }
    virtual int getROW() { return ROW; }
    virtual void setROW(int r) { ROW = r; }

    int COL = 0;
    int ROW = 0;
};
