#pragma once
// Sort the coloured boxes of a 5 x 5 board so that row r (from the bottom, from 0) holds only
// boxes of type r + 1. The arrows move a 3 x 3 window over the board; the A button turns the
// boxes under it a quarter clockwise. Rubik2_2_Scene plays the same on 4 x 4 with a 2 x 2
// window.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/GMScene.h"
#include "block/rubik/Rubik_BOX.h"
#include "block/rubik/Rubik_Rotation.h"

class Rubik3_3_Scene : public BlockPuzzle<Rubik3_3_Scene> {
public:
    static constexpr int kMaxSize = 5;
    static constexpr int kLastWindow = 2;  // the window's bottom-left cell runs over 0..2
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kTurnPause = 0.15f;
    static constexpr float kWinDelay = 0.5f;
    enum Key { kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kTurn = 5 };

    ~Rubik3_3_Scene() override;
    const char* className() const override { return "Rubik3_3_Scene"; }
    bool init() override;
    bool IsFinishAchievement() override { return false; }
    void update(float dt) override;

    virtual bool setPathHelpAndAchievement();
    // One random move; kept for a demonstration board, which nothing opens.
    virtual void rotateDemo();

    Rubik_BOX* findBoxBy(int row, int col) const;
    std::vector<Rubik_BOX*> getVecBoxRotationBy(int row, int col) const;
    void touchBtnKey(tw::Ref* sender, TouchType type);
    void onLeftRotation();
    void onRightRotation();
    void onTopRotation();
    void onBottomRotation();
    void onMoveRotation();
    void changeRowColBox();
    void SortBoxToGoals();
    void setDisableFocus();
    void setEnableFocus();
    void checkWin();

    int getBoardSize() const { return boardSize; }
    int getMoveCount() const { return moveCount; }
    int getWindowRow() const { return windowRow; }
    int getWindowCol() const { return windowCol; }
    bool hasFocus() const { return focus; }
    bool isWon() const { return won; }
    Rubik_Rotation* getRotor() const { return rotor; }
    const std::vector<tw::RefPtr<Rubik_BOX>>& getBoxes() const { return boxes; }

protected:
    bool initButtonControl();
    bool createRubik(int n);
    // The board with its boxes and rotor; `start` gives the types, row 0 first, or null for
    // the solved order.
    bool buildBoard(int n, const int* start);
    bool createRotation(int n, tw::Node* board);
    void creatVecBoxStart();
    void createRubikDemo(int n);
    void logStatusBoard();
    // Puts the window's boxes on the rotor after a move of the window.
    void takeWindow();

    int boardSize = 0;
    int moveCount = 0;
    std::vector<tw::RefPtr<Rubik_BOX>> boxes;  // in creation order
    Rubik_Rotation* rotor = nullptr;
    bool focus = true;
    int windowRow = 0;
    int windowCol = 0;
    bool won = false;
};
