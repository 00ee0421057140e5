#pragma once
// The cells and blocks of the sliding-block puzzle. COL counts from the left, ROW from the
// bottom; a block slides one cell at a time, only into free cells of the grid.
#include "iq/timed/BoardCell.h"

class Game33;

class G33_POSBOX : public BoardCell {
public:
    static constexpr const char* kPicture = "gameLayer/g33_posbox.png";
    static G33_POSBOX* create() { return tw::createNode<G33_POSBOX>(); }
    bool init() override;
    const char* className() const override { return "G33_POSBOX"; }

    virtual bool getIsFree() { return isFree; }
    virtual void setIsFree(bool f) { isFree = f; }
    virtual bool getIsWin() { return isWin; }
    virtual void setIsWin(bool w) { isWin = w; }

    bool isFree = true;
    bool isWin = false;  // one of the four cells the 2 x 2 block must reach
};

class G33_BOX : public BoardPiece {
public:
    // One cell in that direction when the cells it enters are free; false otherwise.
    virtual bool moveToRight() = 0;
    virtual bool moveToLeft() = 0;
    virtual bool moveToTop() = 0;
    virtual bool moveToBottom() = 0;
    // Where the block rests when its cells are set ((0, 0) while one is missing).
    virtual tw::Vec2 getCenterPoint() = 0;
    virtual tw::Vec2 getPrePoint() { return prePoint; }
    virtual void setPrePoint(tw::Vec2 p) { prePoint = p; }
    virtual Game33* getGame33() { return game33; }
    virtual void setGame33(Game33* g) { game33 = g; }
    bool init() override = 0;

    // Slides to prePoint (with the jump sound) unless it already stands there.
    void moveToPrePoint();

    tw::Vec2 prePoint;
    Game33* game33 = nullptr;

protected:
    // The shared end of a move: on success the new centre becomes prePoint; always slides.
    bool finishMove(bool moved);
    // Frees `leave`, occupies `enter` (either may be empty).
    static void swapCells(std::initializer_list<G33_POSBOX*> leave, std::initializer_list<G33_POSBOX*> enter);
};

class G33_BOX_1_1 : public G33_BOX {
public:
    static G33_BOX_1_1* create() { return tw::createNode<G33_BOX_1_1>(); }
    bool init() override;
    const char* className() const override { return "G33_BOX_1_1"; }
    bool moveToRight() override;
    bool moveToLeft() override;
    bool moveToTop() override;
    bool moveToBottom() override;
    tw::Vec2 getCenterPoint() override;
    virtual G33_POSBOX* getPosBox() { return posBox; }
    virtual void setPosBox(G33_POSBOX* c) { posBox = c; }
    void setInitPosBox(G33_POSBOX* cell);

    G33_POSBOX* posBox = nullptr;

private:
    bool moveBy(int direction);
};

// Two cells wide.
class G33_BOX_2_1 : public G33_BOX {
public:
    static G33_BOX_2_1* create() { return tw::createNode<G33_BOX_2_1>(); }
    bool init() override;
    const char* className() const override { return "G33_BOX_2_1"; }
    bool moveToRight() override;
    bool moveToLeft() override;
    bool moveToTop() override;
    bool moveToBottom() override;
    tw::Vec2 getCenterPoint() override;
    virtual G33_POSBOX* getPosBoxL() { return posBoxL; }
    virtual void setPosBoxL(G33_POSBOX* c) { posBoxL = c; }
    virtual G33_POSBOX* getPosBoxR() { return posBoxR; }
    virtual void setPosBoxR(G33_POSBOX* c) { posBoxR = c; }
    void setInitPosBox(G33_POSBOX* left, G33_POSBOX* right);

    G33_POSBOX* posBoxL = nullptr;
    G33_POSBOX* posBoxR = nullptr;

private:
    bool moveVertically(int direction);
};

// Two cells tall.
class G33_BOX_1_2 : public G33_BOX {
public:
    static G33_BOX_1_2* create() { return tw::createNode<G33_BOX_1_2>(); }
    bool init() override;
    const char* className() const override { return "G33_BOX_1_2"; }
    bool moveToRight() override;
    bool moveToLeft() override;
    bool moveToTop() override;
    bool moveToBottom() override;
    tw::Vec2 getCenterPoint() override;
    virtual G33_POSBOX* getPosBoxT() { return posBoxT; }
    virtual void setPosBoxT(G33_POSBOX* c) { posBoxT = c; }
    virtual G33_POSBOX* getPosBoxB() { return posBoxB; }
    virtual void setPosBoxB(G33_POSBOX* c) { posBoxB = c; }
    void setInitPosBox(G33_POSBOX* top, G33_POSBOX* bottom);

    G33_POSBOX* posBoxT = nullptr;
    G33_POSBOX* posBoxB = nullptr;

private:
    bool moveSideways(int direction);
};

class G33_BOX_2_2 : public G33_BOX {
public:
    static G33_BOX_2_2* create() { return tw::createNode<G33_BOX_2_2>(); }
    bool init() override;
    const char* className() const override { return "G33_BOX_2_2"; }
    bool moveToRight() override;
    bool moveToLeft() override;
    bool moveToTop() override;
    bool moveToBottom() override;
    tw::Vec2 getCenterPoint() override;
    virtual G33_POSBOX* getPosBox_Top_Right() { return posBox_Top_Right; }
    virtual void setPosBox_Top_Right(G33_POSBOX* c) { posBox_Top_Right = c; }
    virtual G33_POSBOX* getPosBox_Right_Bottom() { return posBox_Right_Bottom; }
    virtual void setPosBox_Right_Bottom(G33_POSBOX* c) { posBox_Right_Bottom = c; }
    virtual G33_POSBOX* getPosBox_Bottom_Left() { return posBox_Bottom_Left; }
    virtual void setPosBox_Bottom_Left(G33_POSBOX* c) { posBox_Bottom_Left = c; }
    virtual G33_POSBOX* getPosBox_Left_Top() { return posBox_Left_Top; }
    virtual void setPosBox_Left_Top(G33_POSBOX* c) { posBox_Left_Top = c; }
    void setInitPosBox(G33_POSBOX* topRight, G33_POSBOX* rightBottom, G33_POSBOX* bottomLeft, G33_POSBOX* leftTop);
    // All four cells set and all four in the lower-left corner.
    bool checkWin();

    G33_POSBOX* posBox_Top_Right = nullptr;
    G33_POSBOX* posBox_Right_Bottom = nullptr;
    G33_POSBOX* posBox_Bottom_Left = nullptr;
    G33_POSBOX* posBox_Left_Top = nullptr;
};
