/*
 * Turns a numeric code into a falling-block piece. init looks up the size and starting offset for
 * the code, unpacks its bits into the shape grid and makes one sprite per filled cell. After that
 * the grid and offsets are the source of truth: placeCells works out the sprite positions from
 * them on every update.
 */
#include "arcade/TetrisBrick.h"

#include <new>

#include "engine/scene/Sprite.h"

namespace {

struct PieceKind {
    int code;
    int rows;
    int cols;
    int rowOffset;
    int colOffset;
};

// The straight piece spawns one row higher so its four rows start in the hidden area too.
constexpr PieceKind kKinds[] = {
    {15, 4, 1, 3, 5}, {31, 2, 2, 5, 5}, {51, 2, 3, 5, 5}, {30, 2, 3, 5, 5},
    {58, 2, 3, 5, 5}, {57, 2, 3, 5, 5}, {60, 2, 3, 5, 5},
};

}  // namespace

TetrisBrick* TetrisBrick::create(int code) {
    return tw::createNode<TetrisBrick>(code);
}

bool TetrisBrick::init(int code) {
    if (!tw::Node::init()) return false;
    const PieceKind* kind = nullptr;
    for (const PieceKind& k : kKinds)
        if (k.code == code) kind = &k;
    if (!kind) return false;
    rows = kind->rows;
    cols = kind->cols;
    rowOffset = kind->rowOffset;
    colOffset = kind->colOffset;

    // The code's bits read most significant first, row by row.
    const int n = rows * cols;
    shape.assign(rows, std::vector<int>(cols, 0));
    // Code 30 in a 2 by 3 grid reads 011110, giving rows 0 1 1 and 1 1 0. Code 31 fills a 2 by 2
    // grid with its low four bits; its fifth bit is not read and only tells it apart from 15.
    for (int i = 0; i < n; ++i) shape[i / cols][i % cols] = (code >> (n - 1 - i)) & 1;

    for (int i = 0; i < n; ++i) {
        if (!shape[i / cols][i % cols]) continue;
        tw::Sprite* s = tw::Sprite::create("tetris/brick.png");
        if (!s) return false;
        cells_.push_back(s);
        addChild(s);
    }
    placeCells();
    return true;
}

TetrisBrick::~TetrisBrick() {
}

void TetrisBrick::onEnter() {
    tw::Node::onEnter();
    scheduleUpdate();
}

void TetrisBrick::update(float) { placeCells(); }

// Rows count downwards while y grows upwards, hence the subtraction. With both offsets at 5, the
// first cell lands at x 660, y 860.
void TetrisBrick::placeCells() {
    std::size_t j = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!shape[r][c] || j >= cells_.size()) continue;
            cells_[j++]->setPosition(static_cast<float>(40 * (c + colOffset) + 460),
                                     static_cast<float>(1060 - 40 * (r + rowOffset)));
        }
}

// rows and cols must drop to zero with the grid, because placeCells loops up to them and would
// otherwise index an empty vector.
void TetrisBrick::freeShape() {
    shape.clear();
    rows = 0;
    cols = 0;
}
