#pragma once
// A square of a board: row 0 at the bottom, column 0 at the left.
struct BoardCell {
    int row = -1;
    int col = -1;
    bool operator==(const BoardCell&) const = default;
    bool inside(int rows, int cols) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
};
