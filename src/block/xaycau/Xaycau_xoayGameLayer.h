#pragma once
// Slant lines: a board of 6 x 11 cells over a lattice of 7 x 12 vertices. Every cell shows one of
// its diagonals and a tap turns it to the other one. The board is solved when the diagonals close
// no loop and every numbered vertex touches exactly as many diagonals as its number. Diagonals on
// a loop show red.
#include <vector>

#include "block/BlockPuzzle.h"
#include "block/GMScene.h"
#include "block/xaycau/XaycauPieces.h"

class Xaycau_xoayGameLayer : public BlockPuzzle<Xaycau_xoayGameLayer> {
public:
    ~Xaycau_xoayGameLayer() override;
    const char* className() const override { return "Xaycau_xoayGameLayer"; }
    bool init() override;

    using Adjacency = std::vector<std::vector<int>>;
    static void add_edge(Adjacency& adj, int u, int v);
    bool find(const std::vector<int>& list, int v) const;
    void dfs(int u, const Adjacency& adj, std::vector<int>& path, std::vector<int>& parent, std::vector<int>& loop);
    bool checkCycle();

    const std::vector<tw::RefPtr<XaycauBridge>>& getCells() const { return cells; }
    const std::vector<tw::RefPtr<XaycauIsland>>& getIslands() const { return islands; }
    bool getHasCycle() const { return hasCycle; }

protected:
    void onTouchesBegan(const std::vector<tw::Touch*>& touches);
    void countEnds(XaycauBridge* cell, bool up);

    std::vector<tw::RefPtr<XaycauBridge>> cells;
    std::vector<tw::RefPtr<XaycauIsland>> islands;
    bool hasCycle = false;
    bool cycleFound = false;
    int cycleVertex = -1;
    int cycleCount = 0;
    bool holdsAtlas = false;
};
