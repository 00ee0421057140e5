#pragma once
// The jumping frog on a field of leaves: the frog jumps to the nearest leaf straight ahead or
// to either side (never backwards), and the leaf it leaves sinks. Ending on the last leaf wins;
// a frog with no leaf to jump to while others remain loses. The two sizes differ only in their
// field, origin and start.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/scene/Sprite.h"

class Ech_echnhay : public TouchBoard {
public:
    static constexpr int kCandidateTag = 100;
    static constexpr float kJumpSpeed = 250;  // points a second along the longer axis
    static constexpr float kJumpHeight = 20;


    tw::Vec2 indexToPosition(int row, int col) const;
    // The cell under a point, by truncation (row, column); may lie off the field.
    void positionToIndex(const tw::Vec2& p, int& row, int& col) const;
    void initMatrix();
    bool checkLeft(int row, int col);
    bool checkRight(int row, int col);
    bool checkUp(int row, int col);
    bool checkDown(int row, int col);
    // Finds the leaves the frog may jump to now, or ends the puzzle when there is none.
    void checkJump();

    int boardAt(int row, int col) const { return board[row * columns + col]; }
    int leafCount() const;
    int getRows() const { return rows; }
    int getColumns() const { return columns; }
    bool isBusy() const { return busy; }
    tw::Sprite* getFrog() const { return frog; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getLeaves() const { return leaves; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getCandidates() const { return candidates; }

protected:
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;
    struct Field {
        int rows, columns;
        tw::Vec2 origin;  // the corner the cells count from
        tw::Vec2 shift;   // added to every cell position
        int frogRow, frogCol;
        float frogRotation;
        const int* leaves;  // rows x columns, row 0 (bottom) first
    };
    bool setUp(const Field& field);
    bool addCandidate(int row, int col);
    void clearCandidates();

    std::vector<int> board;  // 1 leaf, 0 water
    int rows = 0;
    int columns = 0;
    float cellWidth = 100;
    float cellHeight = 100;
    tw::Vec2 origin;
    tw::Vec2 shift;
    tw::Sprite* frog = nullptr;
    std::vector<tw::RefPtr<tw::Sprite>> leaves;      // tag = cell index
    std::vector<tw::RefPtr<tw::Sprite>> candidates;  // tag = cell index + 100
    bool busy = false;
};

class Ech_echnhay_easy : public BlockPuzzle<Ech_echnhay_easy, Ech_echnhay> {
public:
    const char* className() const override { return "Ech_echnhay_easy"; }
    bool init() override;
};

class Ech_echnhay_hard : public BlockPuzzle<Ech_echnhay_hard, Ech_echnhay> {
public:
    const char* className() const override { return "Ech_echnhay_hard"; }
    bool init() override;
};
