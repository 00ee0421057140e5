/*
 * Moves a frog between leaves along rows and columns, sinking each leaf as the frog leaves it. The
 * two init() methods supply a field, and setUp() builds it. From then on checkJump() and
 * onTouchEnded() alternate: the first collects the leaves within reach as candidates, the second
 * accepts a tap on one and starts the jump whose end calls checkJump() again. A leaf's tag is its
 * cell index, raised by kCandidateTag while it is a candidate, and board holds 1 for each leaf
 * still afloat.
 */
#include "block/frog/Ech_echnhay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/SceneOf.h"
#include "block/GMCommon.h"
#include "block/frog/FrogCommon.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kLeaf = "3_Conech/Ech_nhay/la.png";
constexpr const char* kCandidateLeaf = "3_Conech/Ech_nhay/la1.png";

// Row 0 (bottom) first.
constexpr int kEasyLeaves[4 * 5] = {
    0, 0, 1, 0, 1,  //
    0, 1, 1, 0, 1,  //
    0, 0, 1, 0, 1,  //
    1, 1, 1, 1, 0,
};
constexpr int kHardLeaves[7 * 8] = {
    0, 0, 1, 1, 0, 1, 0, 0,  //
    0, 0, 1, 0, 0, 1, 1, 0,  //
    0, 1, 0, 0, 1, 1, 1, 0,  //
    0, 1, 0, 1, 0, 0, 0, 1,  //
    1, 1, 1, 0, 0, 1, 1, 0,  //
    0, 0, 0, 1, 1, 0, 0, 0,  //
    0, 0, 0, 1, 1, 0, 0, 0,
};

}  // namespace

bool Ech_echnhay_easy::init() {
    if (!GMScene::init()) return false;
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    // The frog starts on row 3, column 0, which is index 15 and holds a leaf, facing right.
    const Field field{4, 5, {(visible.width - 500 - 100) * 0.5f, (visible.height - 400 - 100) * 0.5f}, {0, 0}, 3, 0, 90,
                      kEasyLeaves};
    return setUp(field);
}

bool Ech_echnhay_hard::init() {
    if (!GMScene::init()) return false;
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    // Here the start is row 3, column 7, index 31, facing left. The start must be a leaf cell,
    // because the win test counts the leaf under the frog.
    const Field field{7, 8, {(visible.width - 800 - 100) * 0.5f, (visible.height - 700 - 100) * 0.5f}, {100, 70}, 3, 7,
                      270, kHardLeaves};
    return setUp(field);
}

bool Ech_echnhay::setUp(const Field& field) {
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    tw::Sprite* bg = tw::Sprite::create("3_Conech/Ech_nhay/bg.jpg");
    if (!bg) return false;  // the texture cache logged the picture
    bg->setPosition(visible.width / 2, visible.height / 2);
    addChild(bg, 0);
    rows = field.rows;
    columns = field.columns;
    origin = field.origin;
    shift = field.shift;
    board.assign(field.leaves, field.leaves + rows * columns);
    initMatrix();
    // initMatrix() stops at the first leaf it cannot create, leaving fewer sprites than ones in
    // board.
    if (static_cast<int>(leaves.size()) != leafCount()) return false;
    frog = tw::Sprite::create("3_Conech/Ech_nhay/ech3.png");
    if (!frog) return false;
    frog->setPosition(indexToPosition(field.frogRow, field.frogCol));
    frog->setRotation(field.frogRotation);
    addChild(frog, 1);
    busy = false;
    const std::string help = withLanguage("3_Conech/help31%s.png");
    setPathImageHelp(help);
    setPathImageAchievement(help);
    // Needs the frog and the leaves in place; it prepares the first candidates before touches are
    // heard.
    checkJump();
    listenTouches();
    return true;
}

void Ech_echnhay::initMatrix() {
    for (int i = 0; i < rows * columns; ++i) {
        if (board[i] != 1) continue;
        tw::Sprite* leaf = tw::Sprite::create(kLeaf);
        if (!leaf) return;
        leaf->setTag(i);
        leaf->setPosition(indexToPosition(i / columns, i % columns));
        addChild(leaf, 1);
        leaves.push_back(leaf);
    }
}

int Ech_echnhay::leafCount() const { return static_cast<int>(std::count(board.begin(), board.end(), 1)); }

tw::Vec2 Ech_echnhay::indexToPosition(int row, int col) const {
    return {origin.x + shift.x + cellWidth * 0.5f + cellWidth * col, origin.y + shift.y + cellHeight * 0.5f + cellHeight * row};
}

void Ech_echnhay::positionToIndex(const tw::Vec2& p, int& row, int& col) const {
    row = static_cast<int>((p.y - origin.y - shift.y) / cellHeight);
    col = static_cast<int>((p.x - origin.x - shift.x) / cellWidth);
}

// Looks the leaf up by its plain tag, so tags raised for an earlier turn must have been lowered
// again. The board entry stays 1, as the leaf is still afloat.
bool Ech_echnhay::addCandidate(int row, int col) {
    const int index = row * columns + col;
    for (tw::Sprite* leaf : leaves) {
        if (leaf->getTag() != index) continue;
        leaf->setTexture(kCandidateLeaf);
        leaf->setTag(index + kCandidateTag);
        candidates.push_back(leaf);
        return true;
    }
    return false;
}

// Takes the nearest leaf and jumps any gap before it: on the hard field, from column 7 of row 3,
// columns 6, 5 and 4 are empty and column 3 is chosen. The other three directions work alike.
bool Ech_echnhay::checkLeft(int row, int col) {
    for (int c = col - 1; c >= 0; --c)
        if (board[row * columns + c] == 1) return addCandidate(row, c);
    return false;
}

bool Ech_echnhay::checkRight(int row, int col) {
    for (int c = col + 1; c < columns; ++c)
        if (board[row * columns + c] == 1) return addCandidate(row, c);
    return false;
}

bool Ech_echnhay::checkUp(int row, int col) {
    for (int r = row + 1; r < rows; ++r)
        if (board[r * columns + col] == 1) return addCandidate(r, col);
    return false;
}

bool Ech_echnhay::checkDown(int row, int col) {
    for (int r = row - 1; r >= 0; --r)
        if (board[r * columns + col] == 1) return addCandidate(r, col);
    return false;
}

// Empties the list only; onTouchEnded() has already put back the tags and pictures.
void Ech_echnhay::clearCandidates() { candidates.clear(); }

// Runs once the frog is at rest, since its cell is read from its position. On the easy field the
// first call finds one leaf: facing right rules out left, there is no row above, and column 0 is
// empty below, which leaves index 16.
void Ech_echnhay::checkJump() {
    busy = false;
    int row = 0, col = 0;
    positionToIndex(frog->getPosition(), row, col);
    clearCandidates();
    if (row < 0 || row >= rows || col < 0 || col >= columns) return;
    // 0 faces up, 90 right, 180 down, 270 left; the frog never jumps backwards.
    const int facing = static_cast<int>(std::lround(frog->getRotation())) % 360;
    if (facing != 270) checkRight(row, col);
    if (facing != 90) checkLeft(row, col);
    if (facing != 180) checkUp(row, col);
    if (facing != 0) checkDown(row, col);
    if (!candidates.empty()) return;
    // The leaf under the frog still counts, so exactly one left means all the others were used.
    // With no candidates, later taps find no target.
    if (leafCount() > 1) {
        EffectGameOver();
    } else {
        frog->setTexture("3_Conech/Ech_nhay/ech1.png");
        EffectGameWin();
    }
}

void Ech_echnhay::onTouchEnded(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    const tw::Vec2 p = touch->getLocation();
    for (tw::Sprite* target : candidates) {
        if (!target->getBoundingBox().containsPoint(p)) continue;
        int row = 0, col = 0;
        positionToIndex(frog->getPosition(), row, col);
        const int here = row * columns + col;
        // Cleared before the next checkJump(), so the leaf just left is neither a target nor
        // counted.
        board[here] = 0;
        for (auto it = leaves.begin(); it != leaves.end(); ++it) {
            if ((*it)->getTag() != here) continue;
            // The local reference keeps the sprite alive after erase() drops the list's one, so it
            // can still be taken off its parent. The loop must end here because erase() makes the
            // iterator invalid.
            tw::RefPtr<tw::Sprite> sunk = std::move(*it);  // freed once off the field
            leaves.erase(it);
            sunk->removeFromParent();
            break;
        }
        const tw::Vec2 from = frog->getPosition();
        const tw::Vec2 to = target->getPosition();
        // A candidate shares the frog's row or column, so equal x means a vertical jump. The
        // rotation set here decides which way checkJump() leaves out next.
        if (to.x < from.x) {
            frog->setRotation(270);
        } else if (to.x > from.x) {
            frog->setRotation(90);
        } else {
            frog->setRotation(to.y < from.y ? 180 : 0);
        }
        GMCommon::getInstance()->playEffect(frog::kJump, false);
        busy = true;
        // One of the two distances is zero, so the larger is the jump's length, and a jump over
        // three cells lasts three times as long as one over a single cell.
        const float seconds = std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)) / kJumpSpeed;
        frog->runAction(tw::Sequence::create(tw::JumpTo::create(seconds, to, kJumpHeight, 1),
                                             tw::CallFunc::create([this] { checkJump(); })));
        // Includes the leaf being jumped to: on the next tap it is found by its plain index and
        // sunk. The rest need their plain tags so that addCandidate() can find them again.
        for (tw::Sprite* c : candidates) {
            c->setTag(c->getTag() - kCandidateTag);
            c->stopAllActions();
            c->setTexture(kLeaf);
        }
        return;
    }
}
