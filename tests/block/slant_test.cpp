#include "BlockFixture.h"
#include "block/xaycau/Xaycau_xoayGameLayer.h"

namespace {

// One solution of the board: the diagonal each cell shows (1: top left to bottom right).
const int kSolution[xaycau::kSlantCells] = {
    1, 1, 2, 1, 2, 1, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 2, 1, 1, 1};

class SlantLines : public BlockTest {
protected:
    Xaycau_xoayGameLayer* open() { return run(tw::createNode<Xaycau_xoayGameLayer>(), 25, "XayCauXoayCau", LevelMedium); }

    static void tapCell(Xaycau_xoayGameLayer* p, int i) {
        const tw::Vec2 at = p->convertToWorldSpace(p->getCells()[static_cast<std::size_t>(i)]->getPosition());
        director()->queueTouch(tw::TouchPhase::Began, 1, at);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, at);
        director()->runFrames(1);
    }
    static void setCell(Xaycau_xoayGameLayer* p, int i, int state) {
        if (p->getCells()[static_cast<std::size_t>(i)]->getState() != state) tapCell(p, i);
    }
    // How many shown diagonals end at lattice vertex v.
    static int touching(Xaycau_xoayGameLayer* p, int v) {
        int n = 0;
        for (int i = 0; i < xaycau::kSlantCells; ++i) {
            const int b = i + i / 11;
            const int s = p->getCells()[static_cast<std::size_t>(i)]->getState();
            n += s == 2 ? (v == b || v == b + 13) : (v == b + 1 || v == b + 12);
        }
        return n;
    }
};

}  // namespace

TEST_F(SlantLines, EveryNumberCountsTheDiagonalsTouchingIt) {
    Xaycau_xoayGameLayer* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getCells().size(), 66u);
    ASSERT_EQ(p->getIslands().size(), 34u);
    // Vertex 0 of the list is the top-left corner (row 6, column 0) and carries 0.
    EXPECT_EQ(p->getIslands()[0]->getBridgesToConnect(), 0);
    EXPECT_EQ(p->getIslands()[33]->getBridgesToConnect(), 2);
    for (int k = 0; k < 40; ++k) {
        tapCell(p, (k * 17) % 66);
        for (int v = 0; v < xaycau::kSlantVertices; ++v) {
            const int n = xaycau::slantNumberAt(v);
            if (n >= 0) ASSERT_EQ(p->getIslands()[static_cast<std::size_t>(n)]->getActiveBridges(), touching(p, v)) << v;
        }
    }
}

TEST_F(SlantLines, ADiamondIsALoopAndShowsRed) {
    Xaycau_xoayGameLayer* p = open();
    // Around vertex 12 * 3 + 5: the cells above left, above right, below left and below right.
    const int tl = 11 * 3 + 4, tr = 11 * 3 + 5, bl = 11 * 2 + 4, br = 11 * 2 + 5;
    for (int i = 0; i < 66; ++i) setCell(p, i, kSolution[i]);  // a board without loops first
    ASSERT_TRUE(p->hasEnded());  // the solution wins
    tw::Director::getInstance()->reset();
    p = open();
    for (int i = 0; i < 66; ++i) setCell(p, i, i % 2 == 0 ? 1 : 1);  // all parallel: no loop
    EXPECT_FALSE(p->getHasCycle());
    setCell(p, tl, 2);
    setCell(p, tr, 1);
    setCell(p, bl, 1);
    setCell(p, br, 2);
    EXPECT_TRUE(p->getHasCycle());
    for (int i = 0; i < 66; ++i) {
        const bool red = p->getCells()[static_cast<std::size_t>(i)]->getColor() == tw::Color3B(255, 0, 0);
        EXPECT_EQ(red, i == tl || i == tr || i == bl || i == br) << i;
    }
    setCell(p, tl, 1);  // one turned: the loop is gone and nothing is red
    EXPECT_FALSE(p->getHasCycle());
    for (XaycauBridge* c : p->getCells()) EXPECT_EQ(c->getColor(), (tw::Color3B{255, 255, 255}));
    EXPECT_FALSE(p->hasEnded());
}

TEST_F(SlantLines, AnOverfullNumberShowsItsOtherPictureUntilItIsBack) {
    Xaycau_xoayGameLayer* p = open();
    // Numbered vertex 0 (a 0 in the top-left corner) is touched only by cell 55's diagonal 1.
    const int corner = 11 * 5;
    setCell(p, corner, 1);
    EXPECT_EQ(p->getIslands()[0]->getActiveBridges(), 1);
    EXPECT_EQ(p->getIslands()[0]->getPictureName(), "dao073.png");
    setCell(p, corner, 2);
    EXPECT_EQ(p->getIslands()[0]->getActiveBridges(), 0);
    EXPECT_EQ(p->getIslands()[0]->getPictureName(), "dao072.png");
}

TEST_F(SlantLines, TheSolvedBoardWinsOnTheTapThatCompletesIt) {
    Xaycau_xoayGameLayer* p = open();
    int last = -1;
    for (int i = 0; i < 66; ++i)
        if (p->getCells()[static_cast<std::size_t>(i)]->getState() != kSolution[i]) last = i;
    ASSERT_GE(last, 0);
    for (int i = 0; i < last; ++i) setCell(p, i, kSolution[i]);
    EXPECT_FALSE(p->hasEnded());
    setCell(p, last, kSolution[last]);
    EXPECT_TRUE(p->hasEnded());
    director()->advance(1.0);
    EXPECT_EQ(store()->getIntegerForKey("XayCauXoayCau"), 2);
}

TEST_F(SlantLines, ATapNearABorderTurnsOnlyTheNearestCell) {
    // All planks parallel, then three sides of the diamond around vertex 12 * 3 + 5: turning its
    // fourth cell (27) closes a loop, after which the other cells near the tap are still scanned.
    const int tl = 11 * 3 + 4, tr = 11 * 3 + 5, bl = 11 * 2 + 4, br = 11 * 2 + 5;
    struct Case {
        const char* what;
        std::vector<int> near;  // the cells whose centres surround the tap
        int nearest;
    } cases[] = {
        {"on the border with the next cell, closing the loop", {br, br + 1}, br},
        {"on the border with the cell before it", {bl, br}, br},
        {"on the border with the cell below", {br - 11, br}, br},
        {"at a corner of four cells", {br, br + 1, br - 11, br - 10}, br + 1},
        {"at a corner, nearest the cell before in the scan", {bl, br, bl - 11, br - 11}, bl - 11},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        Xaycau_xoayGameLayer* p = open();
        for (int i = 0; i < 66; ++i) setCell(p, i, 1);
        setCell(p, tl, 2);
        setCell(p, tr, 1);
        setCell(p, bl, 1);
        std::vector<int> before;
        for (XaycauBridge* cell : p->getCells()) before.push_back(cell->getState());
        // The middle of the surrounding centres, moved a point towards the nearest one: inside the
        // overlap of the boxes, a couple of points wide.
        tw::Vec2 mid;
        for (int i : c.near) mid += p->getCells()[static_cast<std::size_t>(i)]->getPosition();
        mid = mid / static_cast<float>(c.near.size());
        const tw::Vec2 to = p->getCells()[static_cast<std::size_t>(c.nearest)]->getPosition() - mid;
        const tw::Vec2 at = p->convertToWorldSpace(mid + to * (1 / to.length()));
        director()->queueTouch(tw::TouchPhase::Began, 1, at);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, at);
        director()->runFrames(1);
        for (int i = 0; i < 66; ++i) {
            const int now = p->getCells()[static_cast<std::size_t>(i)]->getState();
            EXPECT_EQ(now != before[static_cast<std::size_t>(i)], i == c.nearest) << c.what << ": cell " << i;
        }
    }
}
