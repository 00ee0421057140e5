#pragma once
// Catch the frog: an 11 x 11 field of lily pads (odd rows shifted right by half a pad), about
// one in ten sunk at random. Each tap sinks a pad; the frog then hops one pad along the shortest
// way to the edge. A frog on an edge pad escapes on the next tap; a frog with no free pad
// beside it is caught.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/TouchBoard.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

class Ech_batech : public BlockPuzzle<Ech_batech, TouchBoard> {
public:
    static constexpr int kSize = 11;
    static constexpr int kCells = kSize * kSize;
    static constexpr int kCentre = 5 * kSize + 5;
    static constexpr int kBlocked = -1;
    static constexpr float kHopSeconds = 0.5f;
    static constexpr float kPadScale = 1.2f;
    // Fewer hops than this earn the (unshown) achievement.
    static constexpr int kAchievementMoves = 16;

    const char* className() const override { return "Ech_batech"; }
    bool init() override;
    bool IsFinishAchievement() override { return achievementFlag; }

    tw::Vec2 indexToPosition(int row, int col) const;
    void positionToIndex(const tw::Vec2& p, int& row, int& col) const;
    void initMatrix();
    // Breadth-first search from the frog: the first edge cell reached, else the last cell taken.
    int bfs();
    void set();

    static bool isEdge(int cell);
    int boardAt(int cell) const { return board[cell]; }
    int getMoves() const { return moves; }
    int getFarthest() const { return farthest; }
    bool isBusy() const { return busy; }
    tw::Sprite* getFrog() const { return frog; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getPads() const { return pads; }

protected:
    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void onTouchMoved(tw::Touch* touch, tw::Event* event) override;
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;

    void updatePadScales(const tw::Vec2& p);
    bool underFrog(const tw::Sprite* pad) const;

    int distance[kCells] = {};
    int previous[kCells] = {};
    int farthest = 0;
    int moves = 0;
    int board[kCells] = {};  // 0 free, -1 sunk, 1 the frog (after its first hop)
    bool busy = false;
    bool achievementFlag = false;
    tw::Vec2 origin;
    float cellWidth = 70;
    float cellHeight = 66;
    int rows = kSize;
    int columns = kSize;
    tw::Sprite* frog = nullptr;
    std::vector<tw::RefPtr<tw::Sprite>> pads;  // tag = cell while free, -1 once sunk
    std::vector<int> unusedQueue;
    tw::EventListenerTouchOneByOne* listener = nullptr;
};
