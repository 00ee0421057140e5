#pragma once
// One floating tile of the knight's tour: its place on the board, the two marks it can show (a
// legal target, the start tile) and whether it has fallen.
#include "iq/Item.h"

class Item14 : public Item {
public:
    static constexpr float kFallSeconds = 0.5f;

    static Item14* create(GameScr* owner, int row, int col);
    const char* className() const override { return "Item14"; }

    virtual int getRow() { return row; }
    virtual void setRow(int r) { row = r; }
    virtual int getCol() { return col; }
    virtual void setCol(int c) { col = c; }
    virtual float getGMScale() { return gmScale; }
    virtual bool getIsFirstJump() { return isFirstJump; }
    virtual void setIsFirstJump(bool f) { isFirstJump = f; }
    virtual bool getIsCanJump() { return isCanJump; }
    virtual void setIsCanJump(bool c) { isCanJump = c; }
    virtual bool getIsDie() { return isDie; }
    virtual void setIsDie(bool d) { isDie = d; }
    void attack(tw::Vec2) override {}
    void destroy() override {}

    void switchStatusFirstJump();
    void switchStatusCanJump();
    void switchStatusNormal();
    // Falls away (0.5 s) and disappears; the start tile never falls.
    void switchStatusDie();
    void finishDie();

    int row = 0, col = 0;
    float gmScale = 1;
    bool isFirstJump = false;
    bool isCanJump = true;
    bool isDie = false;
    tw::Sprite* canJumpMark = nullptr;
    tw::Sprite* firstMark = nullptr;

private:
    bool initTile(GameScr* owner, int row, int col);
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
};
