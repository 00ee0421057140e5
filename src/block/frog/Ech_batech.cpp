/*
 * Runs a pursuit on a staggered grid, where each tap sinks a pad and the frog answers at once.
 * onTouchEnded() sinks the pad, then either lets a frog on the edge escape or asks bfs() for a
 * goal and hops one pad towards it. Cells are single numbers, row * 11 + column, shared by board,
 * the search arrays and the sprite tags. busy blocks input during a hop, until set() clears it.
 */
#include "block/frog/Ech_batech.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "block/GMCommon.h"
#include "block/frog/FrogCommon.h"
#include "engine/input/EventDispatcher.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"

namespace {
constexpr const char* kPad = "3_Conech/Bat_ech/la.png";
constexpr const char* kSunkPad = "3_Conech/Bat_ech/la1.png";
constexpr float kPi = 3.14159265358979f;
constexpr float kBoardDrop = 14;
}  // namespace

bool Ech_batech::init() {
    if (!GMScene::init()) return false;
    busy = false;
    std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
    moves = 0;
    achievementFlag = false;
    rows = columns = kSize;
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    // Lowered from the centre so the top row of pads clears the button bar and the clock.
    origin = {(visible.width - 770 - 100) * 0.5f, (visible.height - 726) * 0.5f - kBoardDrop};
    // Needs origin and the random seed from above. It returns early if a pad cannot be created,
    // which the count check then catches.
    initMatrix();
    if (static_cast<int>(pads.size()) != kCells) return false;

    tw::Sprite* bg = tw::Sprite::create("3_Conech/Bat_ech/bg.jpg");
    if (!bg) return false;  // the texture cache logged the picture
    bg->setPosition(visible.width / 2, visible.height / 2);
    addChild(bg, 0);
    frog = tw::Sprite::create("3_Conech/Bat_ech/ech1.png");
    if (!frog) return false;
    frog->setPosition(indexToPosition(5, 5));
    // The frog's tag is its cell, 5 * 11 + 5 = 60 at first. bfs() starts from it and underFrog()
    // compares it with the pads' tags, so it must change with each hop.
    frog->setTag(kCentre);
    addChild(frog, 3);

    setPathImageHelp(withLanguage("3_Conech/help33%s.png"));
    setPathImageAchievement(withLanguage("3_Conech/achi3%s.png"));
    listener = listenTouches();
    return true;
}

void Ech_batech::initMatrix() {
    for (int cell = 0; cell < kCells; ++cell) {
        board[cell] = 0;
        if (std::rand() % 10 == 0) board[cell] = kBlocked;
        // The frog's starting pad must never be sunk.
        if (cell == kCentre) board[cell] = 0;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        const bool sunk = board[cell] == kBlocked;
        tw::Sprite* pad = tw::Sprite::create(sunk ? kSunkPad : kPad);
        if (!pad) return;
        pad->setTag(sunk ? kBlocked : cell);
        pad->setPosition(indexToPosition(cell / kSize, cell % kSize));
        addChild(pad, 2);
        pads.push_back(pad);
    }
}

// Also takes rows and columns just off the field, which serve as escape targets. Row -1 is shifted
// like an odd row, since -1 % 2 is -1 and not 0.
tw::Vec2 Ech_batech::indexToPosition(int row, int col) const {
    const float odd = row % 2 != 0 ? cellWidth * 0.5f : 0.0f;
    return {origin.x + cellWidth * static_cast<float>(col + 1) + odd, origin.y + cellHeight * (static_cast<float>(row) + 0.5f)};
}

void Ech_batech::positionToIndex(const tw::Vec2& p, int& row, int& col) const {
    row = static_cast<int>((p.y - origin.y) / cellHeight);
    col = static_cast<int>((p.x - origin.x) / cellWidth) - row % 2;
}

bool Ech_batech::isEdge(int cell) {
    const int row = cell / kSize;
    const int col = cell % kSize;
    return row == 0 || row == kSize - 1 || col == 0 || col == kSize - 1;
}

bool Ech_batech::underFrog(const tw::Sprite* pad) const { return pad->getTag() == frog->getTag(); }

// Sets the scale of all pads each time, so a pad the finger has left shrinks back.
void Ech_batech::updatePadScales(const tw::Vec2& p) {
    for (tw::Sprite* pad : pads) {
        const bool hit = pad->getTag() != kBlocked && !underFrog(pad) && pad->getBoundingBox().containsPoint(p);
        pad->setScale(hit ? kPadScale : 1.0f);
    }
}

bool Ech_batech::onTouchBegan(tw::Touch* touch, tw::Event*) {
    if (busy) return false;
    updatePadScales(touch->getLocation());
    return true;
}

void Ech_batech::onTouchMoved(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    updatePadScales(touch->getLocation());
}

void Ech_batech::onTouchEnded(tw::Touch* touch, tw::Event*) {
    if (busy) return;
    const tw::Vec2 p = touch->getLocation();
    tw::Sprite* pad = nullptr;
    for (tw::Sprite* candidate : pads) {
        if (candidate->getTag() != kBlocked && !underFrog(candidate) && candidate->getBoundingBox().containsPoint(p)) {
            pad = candidate;
            break;
        }
    }
    if (!pad) return;
    pad->setScale(1.0f);
    // The tag is still the cell number here; it has to index board before it is overwritten with
    // -1.
    board[pad->getTag()] = kBlocked;
    pad->setTag(kBlocked);
    pad->setTexture(kSunkPad);

    const int f = frog->getTag();
    const int row = f / kSize;
    const int col = f % kSize;
    if (isEdge(f)) {
        // This target stays for the bottom row between its corners. At a corner the first matching
        // test wins: cell 120 (10, 10) leaves over the top, cell 10 (0, 10) to the right.
        tw::Vec2 target = indexToPosition(-1, col);
        if (row == kSize - 1) {
            target = indexToPosition(kSize, col);
        } else if (col == kSize - 1) {
            target = indexToPosition(row, kSize);
        } else if (col == 0) {
            target = indexToPosition(row, -1);
        }
        busy = true;
        frog->runAction(tw::Sequence::create(tw::MoveTo::create(kHopSeconds, target), tw::CallFunc::create([this] { set(); })));
        // set() clears busy when this hop ends, so the listener must go to keep later taps out.
        getEventDispatcher()->removeEventListener(listener);
        listener = nullptr;
        frog->setTexture("3_Conech/Bat_ech/ech3.png");
        EffectGameOver();
        return;
    }
    const int v = bfs();
    // Zero means no pad beside the frog was free. No hop follows, so busy stays set and ends the
    // input.
    if (farthest == 0) {
        busy = true;
        if (moves < kAchievementMoves) achievementFlag = true;
        EffectGameWin();
        return;
    }
    // Follows the search links back to the first hop. With the frog on 60 and a path 60, 61, 62,
    // 63, n goes from 63 to 61, whose previous is 60. A nonzero farthest ensures v is not the
    // frog's own cell.
    int n = v;
    while (previous[n] != f) n = previous[n];
    board[f] = 0;
    board[n] = 1;
    frog->setTag(n);
    GMCommon::getInstance()->playEffect(frog::kJump, false);
    busy = true;
    ++moves;
    const tw::Vec2 from = frog->getPosition();
    const tw::Vec2 to = indexToPosition(n / kSize, n % kSize);
    // A hop to the right has angle 0 and gives rotation 90; one up and right, by 35 and 66, has
    // about 62 degrees and gives 28.
    frog->setRotation(90.0f - std::atan2(to.y - from.y, to.x - from.x) * 180.0f / kPi);
    frog->runAction(tw::Sequence::create(tw::MoveTo::create(kHopSeconds, to), tw::CallFunc::create([this] { set(); })));
}

int Ech_batech::bfs() {
    for (int i = 0; i < kCells; ++i) {
        distance[i] = 0;
        previous[i] = -1;
    }
    farthest = 0;
    const int start = frog->getTag();
    previous[start] = 1;  // visited; the walk back from a found cell stops before the start
    std::deque<int> queue{start};
    int u = start;
    while (!queue.empty()) {
        u = queue.front();
        queue.pop_front();
        // Returning here also keeps the neighbours below inside the grid: a cell that is not on
        // the edge has all six, so no range test is needed.
        if (isEdge(u)) return u;
        const int row = u / kSize;
        const int col = u % kSize;
        // Odd rows sit half a pad to the right, so their diagonal neighbours are in col and col +
        // 1, for even rows in col - 1 and col. Cell 60 (5, 5) touches 59, 61, 49, 50, 71 and 72.
        const int d = row % 2 != 0 ? 1 : -1;
        const int around[6][2] = {{row, col + 1}, {row, col - 1}, {row + 1, col}, {row - 1, col}, {row - 1, col + d}, {row + 1, col + d}};
        for (const auto& rc : around) {
            const int next = rc[0] * kSize + rc[1];
            if (board[next] != 0 || previous[next] != -1) continue;
            previous[next] = u;
            distance[next] = distance[u] + 1;
            if (distance[next] > farthest) farthest = distance[next];
            queue.push_back(next);
        }
    }
    // The frog is enclosed. Cells leave the queue in order of distance, so the last one is among
    // the farthest, and the frog heads there.
    return u;
}

void Ech_batech::set() { busy = false; }
