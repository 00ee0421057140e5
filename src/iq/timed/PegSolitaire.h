#pragma once
// The holes and pegs of the peg-solitaire boards.
#include "iq/timed/BoardCell.h"

class G31_BOX;

// A hole. COL counts from the left, ROW from the bottom. `box` may still name a removed peg
// once the hole is empty: isFill is what says whether a peg stands in it.
class G31_POSBOX : public BoardCell {
public:
    static constexpr const char* kPicture = "gameLayer/g30_eggbg.png";
    static G31_POSBOX* create() { return tw::createNode<G31_POSBOX>(); }
    bool init() override { return tw::Sprite::init() && setTexture(kPicture); }
    const char* className() const override { return "G31_POSBOX"; }

    virtual bool getIsFill() { return isFill; }
    virtual void setIsFill(bool f) { isFill = f; }
    virtual G31_BOX* getBox() { return box; }
    virtual void setBox(G31_BOX* b) { box = b; }

    // The peg leaves the hole.
    void sendBox();
    // The peg lands in the hole.
    void receiverBox(G31_BOX* peg);
    // The peg in the hole is jumped over: it disappears.
    void eatting();

    bool isFill = false;
    G31_BOX* box = nullptr;
};

// A peg; its picture follows Game31::colorBox (none for an unknown value: the peg is then
// placed but cannot be seen or touched).
class G31_BOX : public BoardPiece {
public:
    static G31_BOX* create() { return tw::createNode<G31_BOX>(); }
    bool init() override;
    const char* className() const override { return "G31_BOX"; }

    virtual G31_POSBOX* getPosBox() { return posBox; }
    virtual void setPosBox(G31_POSBOX* h) { posBox = h; }

    int savedZOrder = 0;
    G31_POSBOX* posBox = nullptr;
};
