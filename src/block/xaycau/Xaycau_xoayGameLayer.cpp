/*
 * Turns diagonals on a tap, keeps the count at each numbered corner in step, and looks for closed
 * loops after each turn. init fills the cells and islands, counts the random start through
 * countEnds and runs checkCycle once for the colours. A tap then goes through onTouchesBegan,
 * which moves the counts, calls checkCycle and tests the numbers only if no loop is left.
 * checkCycle rebuilds the graph from the cell states and starts dfs from each vertex in turn,
 * sharing the file-level colors and the cycle members with it.
 */
#include "block/xaycau/Xaycau_xoayGameLayer.h"

#include <string>

#include "app/LibUserDefautl.h"
#include "app/SceneOf.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace {
// Stands for no vertex: the lattice numbers run from 0 to 83, so 100 cannot match one when find
// looks through the padded loop list.
constexpr int kNoVertex = 100;
// Vertex marks of the loop search: 0 not visited, 1 on the search stack, 2 finished.
std::vector<int> colors(xaycau::kSlantVertices, 0);
}  // namespace

Xaycau_xoayGameLayer::~Xaycau_xoayGameLayer() {
    // The flag is false until the board set-up has received it, so a layer whose init stopped
    // earlier releases nothing.
    if (holdsAtlas) xaycau::releaseAtlas();
}

bool Xaycau_xoayGameLayer::init() {
    if (!GMScene::init()) return false;
    auto* listener = tw::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tw::Touch*>& t, tw::Event*) { onTouchesBegan(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    if (!xaycau::setUpBoard(this, holdsAtlas)) return false;
    for (int i = 0; i < xaycau::kSlantCells; ++i) {
        XaycauBridge* cell = XaycauBridge::initBridge(3, i, 0);
        if (!cell) return false;
        addChild(cell);
        cells.push_back(cell);
    }
    for (int i = 0; i < xaycau::kSlantNumbers; ++i) {
        // These hidden pieces are not stored in islands, so neither the counting nor the win test
        // sees them, and one that cannot be made is skipped instead of failing init.
        if (XaycauIsland* spare = XaycauIsland::initIsland(3, i, false)) {
            spare->setVisible(false);
            addChild(spare);
        }
    }
    for (int i = 0; i < xaycau::kSlantNumbers; ++i) {
        XaycauIsland* island = XaycauIsland::initIsland(3, i, true);
        if (!island) return false;
        addChild(island);
        islands.push_back(island);
    }
    // Needs both lists complete, since a cell refers to its numbered corners by their index in
    // islands.
    for (XaycauBridge* cell : cells) countEnds(cell, true);
    checkCycle();  // tints a loop of the random start; no win test before the first tap
    setPathImageHelp(withLanguage("Xaycau/help73%s.png"));
    return true;
}

void Xaycau_xoayGameLayer::countEnds(XaycauBridge* cell, bool up) {
    // The numbered ends of the diagonal the cell shows now.
    const int a = cell->getState() == 1 ? cell->getIsland1() : cell->getIsland3();
    const int b = cell->getState() == 1 ? cell->getIsland2() : cell->getIsland4();
    // A negative end is a corner without a number and has no island to update.
    for (int end : {a, b})
        if (end >= 0) islands[static_cast<std::size_t>(end)]->changeActiveBridges(up);
}

void Xaycau_xoayGameLayer::onTouchesBegan(const std::vector<tw::Touch*>& touches) {
    // A touch event with several fingers is ignored, so one event turns at most one cell.
    if (touches.size() != 1) return;
    const tw::Vec2 p = convertTouchToNodeSpace(touches.front());
    // A turned plank's box is wider than the cell pitch, so boxes overlap at the borders: the tap
    // turns only the cell whose centre is nearest.
    XaycauBridge* cell = nullptr;
    float best = 0;
    for (XaycauBridge* c : cells) {
        const tw::Rect box = c->getBoundingBox();
        if (!box.containsPoint(p)) continue;
        const float d = p.distance({box.midX(), box.midY()});
        // The first box that holds the point is taken unconditionally; a later one replaces it
        // only when strictly nearer, so a tie keeps the earlier cell.
        if (!cell || d < best) {
            cell = c;
            best = d;
        }
    }
    if (!cell) return;
    // countEnds reads the state the cell has at that moment, so the old ends must be released
    // before changeState and the new ones counted after it.
    countEnds(cell, false);  // the diagonal it leaves
    cell->changeState();
    countEnds(cell, true);   // the diagonal it shows now
    if (checkCycle()) return;
    for (XaycauIsland* island : islands)
        if (island->getActiveBridges() != island->getBridgesToConnect()) return;
    EffectGameWin();
}

void Xaycau_xoayGameLayer::add_edge(Adjacency& adj, int u, int v) {
    adj[static_cast<std::size_t>(u)].push_back(v);
    adj[static_cast<std::size_t>(v)].push_back(u);
}

bool Xaycau_xoayGameLayer::find(const std::vector<int>& list, int v) const {
    for (int x : list)
        if (x == v) return true;
    return false;
}

// Neighbours marked 1 are skipped, which covers the edge just walked along. A neighbour already
// marked 2 was reached from u by another way round, so u lies on a loop. With edges 1-12, 12-25,
// 25-14 and 14-1, a start at 1 goes 12, 25, 14; back at 1, vertex 14 is finished and 1 is
// recorded.
void Xaycau_xoayGameLayer::dfs(int u, const Adjacency& adj, std::vector<int>& path, std::vector<int>& parent,
                               std::vector<int>& loop) {
    colors[static_cast<std::size_t>(u)] = 1;
    for (int v : adj[static_cast<std::size_t>(u)]) {
        if (colors[static_cast<std::size_t>(v)] == 0) {
            parent[static_cast<std::size_t>(v)] = u;
            dfs(v, adj, path, parent, loop);
        } else if (colors[static_cast<std::size_t>(v)] == 2) {
            parent[static_cast<std::size_t>(u)] = v;
            cycleFound = true;
            cycleVertex = u;
            if (!find(loop, u) && cycleCount < xaycau::kSlantVertices) loop[static_cast<std::size_t>(cycleCount++)] = u;
            TW_LOGD("slant", "There's a cycle at vertex %d", u);
        }
    }
    colors[static_cast<std::size_t>(u)] = 2;
}

bool Xaycau_xoayGameLayer::checkCycle() {
    const int n = xaycau::kSlantVertices;
    Adjacency adj(static_cast<std::size_t>(n));
    for (int i = 0; i < xaycau::kSlantCells; ++i) {
        // A row has 11 cells but 12 vertices, so one is added for each full row above. Cell 12
        // gives b = 13: state 2 joins 13 and 26, the other state joins 14 and 25.
        const int b = i + i / 11;
        if (cells[static_cast<std::size_t>(i)]->getState() == 2) {
            add_edge(adj, b, b + 13);
        } else {
            add_edge(adj, b + 1, b + 12);
        }
    }
    for (XaycauBridge* cell : cells) cell->setColor(tw::Color3B{255, 255, 255});
    hasCycle = false;
    cycleCount = 0;
    std::vector<int> loop(static_cast<std::size_t>(n), kNoVertex);
    std::vector<int> path;
    // One search records only the vertices where a loop closes, which depends on the start.
    // Starting once from each vertex gathers all the vertices of a loop.
    for (int r = 0; r < n; ++r) {
        colors.assign(static_cast<std::size_t>(n), 0);
        std::vector<int> parent(static_cast<std::size_t>(n), kNoVertex);
        cycleVertex = -1;
        cycleFound = false;
        dfs(r, adj, path, parent, loop);
        // The start is marked before its neighbours are looked at, so nobody becomes its parent as
        // an ordinary step. A parent here means that a loop closed at r itself.
        if (parent[static_cast<std::size_t>(r)] != kNoVertex && cycleFound) {
            hasCycle = true;
            TW_LOGD("slant", "PATH for %d", r);
        }
    }
    for (int i = 0; i < xaycau::kSlantCells; ++i) {
        const int b = i + i / 11;
        XaycauBridge* cell = cells[static_cast<std::size_t>(i)];
        const int a = cell->getState() == 2 ? b : b + 1;
        const int e = cell->getState() == 2 ? b + 13 : b + 12;
        // A cell turns red when both ends of its present diagonal were recorded.
        if (find(loop, a) && find(loop, e)) cell->setColor(tw::Color3B{255, 0, 0});
    }
    if (tw::Logger::minLevel() <= tw::LogLevel::Debug) {
        std::string vertices;
        for (int v : loop) vertices += " " + std::to_string(v);
        TW_LOGD("slant", "VERTICES:%s", vertices.c_str());
    }
    return hasCycle;
}
