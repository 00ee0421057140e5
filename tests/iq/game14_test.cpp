// The knight's tour played by taps: the start tile, the legal targets, the falling tiles, the
// closed tour's win, the open tour's loss and the taps that must do nothing.
#include <gtest/gtest.h>

#include "IqFixture.h"
#include "app/LibUserDefautl.h"
#include "iq/logic/Game14.h"

namespace {

class Game14Test : public IqTest {
protected:
    Game14* start() {
        director()->reset();
        kit::clearRecord();
        return show(Game14::create());
    }
    // Tiles numbered row by row from the top, 1 to 14, as the answer names them.
    Item14* tile(Game14* g, int number) { return g->tiles[static_cast<std::size_t>(number - 1)]; }
    void hop(Game14* g, int number) {
        tap(tile(g, number));
        wait(0.6);
    }
    void tour(Game14* g, const std::vector<int>& path) {
        for (int n : path) hop(g, n);
    }
    // The tiles a tap would move the horse to.
    std::vector<int> marked(Game14* g) {
        std::vector<int> out;
        for (int n = 1; n <= 14; ++n)
            if (tile(g, n)->getIsCanJump() && tile(g, n) != g->currentTile) out.push_back(n);
        return out;
    }
};

const std::vector<int> kClosedTour = {1, 7, 9, 2, 8, 14, 6, 4, 11, 5, 13, 12, 3, 10, 1};

TEST_F(Game14Test, BoardHoldsFourteenTilesWithTheirPictures) {
    Game14* g = start();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->tiles.size(), 14u);
    EXPECT_EQ(tile(g, 13)->getRow(), 4);
    EXPECT_EQ(tile(g, 13)->getCol(), 2);
    EXPECT_EQ(tile(g, 13)->getPictureName(), "gameLayer/g14_14_2.png");
    EXPECT_EQ(tile(g, 14)->getPictureName(), "gameLayer/g14_15_2.png");
    EXPECT_EQ(tile(g, 6)->getPictureName(), "gameLayer/g14_6_2.png");
    EXPECT_FLOAT_EQ(tile(g, 1)->getGMScale(), 1);
    EXPECT_EQ(marked(g).size(), 14u);  // the first tap may be any tile
    EXPECT_FALSE(g->btGo->isVisible());
}

struct TourCase {
    const char* name;
    std::vector<int> path;
    bool won, lost;
    int standing;
};

// The answer's path is the closed tour played below, in both languages.
TEST_F(Game14Test, TheWrittenAnswerIsTheClosedTour) {
    for (const char* language : kLanguages) {
        std::vector<int> path;
        for (const auto& n : capturedNumbers(answerText("Dapan14", language), "([0-9]+)")) path.push_back(n[0]);
        EXPECT_EQ(path, kClosedTour) << language;
    }
}

TEST_F(Game14Test, ToursEndInAWinOrALoss) {
    const std::vector<TourCase> cases = {
        {"closed tour", kClosedTour, true, false, 1},
        {"every tile but ending away from the start", {1, 7, 9, 2, 8, 10, 3, 12, 13, 5, 11, 4, 6, 14}, false, true, 2},
        // 1, 10, 3, 5: both targets of 5 (11, 13) stand, so the game goes on.
        {"still playing", {1, 10, 3, 5}, false, false, 12},
        // Back on the start tile with both its neighbours fallen: no move, and twelve tiles stand.
        {"stuck on the start tile", {1, 7, 1, 10, 1}, false, true, 12},
    };
    for (const TourCase& c : cases) {
        SCOPED_TRACE(c.name);
        LibUserDefautl::getInstance()->setLevel(1, 13);
        Game14* g = start();
        tour(g, c.path);
        EXPECT_EQ(g->getNumberNoDie(), c.standing);
        wait(1.0);  // the loss panel comes 0.5 s after the last landing and fades in over 0.5 s
        EXPECT_EQ(g->gameOver, c.won || c.lost);
        EXPECT_EQ(g->btNext->isVisible(), c.won);
        EXPECT_EQ(g->gameOverImage->getOpacity(), c.lost ? 255 : 0);
        EXPECT_EQ(interstitials(), c.won || c.lost ? 1 : 0);
        EXPECT_EQ(LibUserDefautl::getInstance()->getLevel(1), c.won ? 14 : 13);
        if (c.won) {
            EXPECT_FLOAT_EQ(g->horse->getPositionX(), 280);
            EXPECT_FLOAT_EQ(g->horse->getScaleX(), 1);
        }
    }
}

TEST_F(Game14Test, OnlyKnightMovesAreMarkedAndLeftTilesFall) {
    Game14* g = start();
    hop(g, 1);
    EXPECT_TRUE(tile(g, 1)->getIsFirstJump());
    EXPECT_TRUE(tile(g, 1)->firstMark->isVisible());
    EXPECT_EQ(marked(g), (std::vector<int>{7, 10}));
    EXPECT_TRUE(tile(g, 7)->canJumpMark->isVisible());
    // A tile that is not marked does nothing.
    const long jumps = countSound("sounds/_jump.wav");
    hop(g, 2);
    EXPECT_EQ(g->currentTile, tile(g, 1));
    EXPECT_EQ(countSound("sounds/_jump.wav"), jumps);
    hop(g, 7);
    EXPECT_EQ(marked(g), (std::vector<int>{1, 9, 13}));  // the start tile stays
    EXPECT_FALSE(tile(g, 1)->getIsDie());
    // The horse comes back through the start tile, which does not fall; 7 has fallen.
    hop(g, 1);
    EXPECT_TRUE(tile(g, 7)->getIsDie());
    EXPECT_FALSE(tile(g, 7)->isVisible());
    EXPECT_FALSE(tile(g, 1)->getIsDie());
    EXPECT_EQ(marked(g), (std::vector<int>{10}));
    hop(g, 10);
    EXPECT_FALSE(tile(g, 1)->getIsDie());
    EXPECT_TRUE(tile(g, 1)->firstMark->isVisible());
    EXPECT_FALSE(g->gameOver);
}

TEST_F(Game14Test, TapsDuringAJumpDoNothing) {
    Game14* g = start();
    hop(g, 1);
    tap(tile(g, 7));
    wait(0.1);
    tap(tile(g, 10));  // marked, but the horse is in the air
    wait(0.6);
    EXPECT_EQ(g->currentTile, tile(g, 7));
    EXPECT_FALSE(tile(g, 10)->getIsDie());
    EXPECT_NEAR(g->horse->getPositionY(), g->board->convertToWorldSpace(tile(g, 7)->getPosition()).y, 0.01);
}

TEST_F(Game14Test, ResetAndNext) {
    Game14* g = start();
    hop(g, 3);
    tap(g->btReset);
    settle();
    Game14* fresh = screen<Game14>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentTile, nullptr);
    tour(fresh, kClosedTour);
    wait(0.6);
    tap(fresh->btNext);
    settle();
    EXPECT_EQ(runningClass(), "Game15");
}

}  // namespace
