/*
 * Drags the nine pieces of a 3 by 3 jigsaw onto slots and checks where they settle, which edges
 * light up and when the game is won. Two records must agree after each drop: a slot holds the tag
 * of its piece or 0, and a piece holds its slot index plus 1 or 0. Tags run from 1 and slots from
 * 0, row by row from the top left, so piece t belongs in slot t - 1. Lights compare the colours of
 * touching edges and say nothing about the right place.
 */
#include <set>

#include "BlockFixture.h"
#include "block/tranh/Tranh_puzzle3_3.h"

namespace {

class Jigsaw : public BlockTest {
protected:
    Tranh_puzzle3_3* open() {
        // Seeding comes before the scene is built, so that whatever std::rand decides while
        // building it is the same on each run.
        std::srand(5);
        return run(tw::createNode<Tranh_puzzle3_3>(), 6, "Puzzle", LevelMedium);
    }
    static Tranh_puzzle3_3Sprite* piece(Tranh_puzzle3_3* p, int tag) {
        return p->getPieces()[static_cast<std::size_t>(tag - 1)];
    }
    // Drags a piece by its centre so that its centre ends at `to`.
    static void move(Tranh_puzzle3_3* p, int tag, tw::Vec2 to) {
        // Touches are in world coordinates but a piece's position is relative to the scene node,
        // so it is converted. Held by its centre, the piece ends with its centre on the target.
        const tw::Vec2 from = p->convertToWorldSpace(piece(p, tag)->getPosition());
        director()->queueTouch(tw::TouchPhase::Began, 1, from);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, (from + to) * 0.5f);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Moved, 1, to);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, to);
        director()->runFrames(1);
    }
    static tw::Vec2 slot(Tranh_puzzle3_3* p, int i) { return p->getSlotPoints()[static_cast<std::size_t>(i)]; }
};

}  // namespace

TEST_F(Jigsaw, NinePiecesTakeTheNineStartPointsWithTheirEdgeColours) {
    Tranh_puzzle3_3* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getPieces().size(), 9u);
    // A set drops duplicates, so nine entries prove that no two pieces share a start point.
    std::set<std::pair<float, float>> starts;
    for (int t = 1; t <= 9; ++t) {
        Tranh_puzzle3_3Sprite* s = piece(p, t);
        EXPECT_EQ(s->getTag(), t);
        EXPECT_EQ(s->getLocation(), 0);
        EXPECT_EQ(s->getPosition(), s->getStartPoint());
        starts.insert({s->getStartPoint().x, s->getStartPoint().y});
        EXPECT_EQ(p->slotAt(t - 1), 0);
    }
    EXPECT_EQ(starts.size(), 9u);
    EXPECT_EQ(piece(p, 5)->getTopColor(), 2);
    EXPECT_EQ(piece(p, 5)->getRightColor(), 4);
    EXPECT_EQ(piece(p, 5)->getBottomColor(), 7);
    EXPECT_EQ(piece(p, 5)->getLeftColor(), 6);
    // With no start point left to hand out, the answer is the origin.
    EXPECT_EQ(p->getRandomPoint(), (tw::Vec2{0, 0}));  // all taken
}

TEST_F(Jigsaw, DropsTakeTheLowestFreeSlotUnderThePieceOrGoBack) {
    // A slot of -1 stands for a drop that reaches no slot. Where several slot centres are covered,
    // the lowest index wins, as with slot 4 over slot 5.
    struct Case { const char* what; tw::Vec2 to; int slot; } cases[] = {
        {"on a slot centre", {736, 420}, 4},
        {"covering the centres of slots 4 and 5", {832, 420}, 4},
        {"covering slots 0, 1, 3 and 4", {640, 516}, 0},
        {"beside the board", {1172, 740}, -1},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        Tranh_puzzle3_3* p = open();
        tw::AudioEngine::clearHistory();
        move(p, 5, c.to);
        Tranh_puzzle3_3Sprite* s = piece(p, 5);
        if (c.slot < 0) {
            EXPECT_EQ(s->getLocation(), 0) << c.what;
            EXPECT_EQ(s->getPosition(), s->getStartPoint()) << c.what;
        } else {
            // The location is one above the slot index, which keeps 0 for a piece off the board:
            // slot 4 gives location 5.
            EXPECT_EQ(s->getLocation(), c.slot + 1) << c.what;
            EXPECT_EQ(p->slotAt(c.slot), 5) << c.what;
            EXPECT_EQ(s->getPosition(), slot(p, c.slot)) << c.what;
        }
        EXPECT_EQ(plays("sounds/_jump.wav"), 1) << c.what;
    }
}

TEST_F(Jigsaw, APieceOverAnOccupiedSlotGoesBackToItsStart) {
    Tranh_puzzle3_3* p = open();
    move(p, 1, slot(p, 4));
    move(p, 2, slot(p, 4));
    EXPECT_EQ(piece(p, 2)->getLocation(), 0);
    EXPECT_EQ(piece(p, 2)->getPosition(), piece(p, 2)->getStartPoint());
    // The refused drop must not overwrite the slot, which still holds tag 1.
    EXPECT_EQ(p->slotAt(4), 1);
}

TEST_F(Jigsaw, MatchingEdgesLightUpEvenInTheWrongPlace) {
    Tranh_puzzle3_3* p = open();
    // Pieces 2 and 7 are not neighbours in the picture, but 2's right edge and 7's left edge
    // share colour 3.
    move(p, 2, slot(p, 0));
    // Slot 1 lies to the right of slot 0, so this drop brings the two edges together.
    move(p, 7, slot(p, 1));
    using E = Tranh_puzzle3_3Sprite::Edge;
    EXPECT_TRUE(piece(p, 2)->isLit(E::Right));
    EXPECT_TRUE(piece(p, 7)->isLit(E::Left));
    // Slot 3, below piece 2, is still empty, and an edge without a neighbour stays dark.
    EXPECT_FALSE(piece(p, 2)->isLit(E::Bottom));
    // Piece 4 under piece 2: 4's top is 1, 2's bottom is 2: no light.
    move(p, 4, slot(p, 3));
    EXPECT_FALSE(piece(p, 4)->isLit(E::Top));
    EXPECT_FALSE(piece(p, 2)->isLit(E::Bottom));
    // Picking 7 up frees its slot at once; the lights change only at the next drop.
    director()->queueTouch(tw::TouchPhase::Began, 1, p->convertToWorldSpace(piece(p, 7)->getPosition()));
    director()->runFrames(1);
    EXPECT_EQ(p->slotAt(1), 0);
    // This light is out of date while piece 7 is in the hand; the drop beside the board below
    // works the lights out again and clears it.
    EXPECT_TRUE(piece(p, 2)->isLit(E::Right));
    director()->queueTouch(tw::TouchPhase::Moved, 1, {1172, 740});
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Ended, 1, {1172, 740});
    director()->runFrames(1);
    EXPECT_EQ(piece(p, 7)->getLocation(), 0);
    EXPECT_FALSE(piece(p, 2)->isLit(E::Right));
    EXPECT_FALSE(p->isWinGame());
}

TEST_F(Jigsaw, EveryPieceInItsOwnSlotWinsAfterHalfASecond) {
    Tranh_puzzle3_3* p = open();
    // Each piece goes to its own slot, and each of those slots is still empty when its piece
    // arrives.
    for (int t = 1; t <= 9; ++t) move(p, t, slot(p, t - 1));
    EXPECT_TRUE(p->isWinGame());
    using E = Tranh_puzzle3_3Sprite::Edge;
    // Piece 2 now lies above piece 5, and both touching edges have colour 2.
    EXPECT_TRUE(piece(p, 5)->isLit(E::Top));
    EXPECT_TRUE(piece(p, 5)->isLit(E::Left));
    director()->advance(0.3);
    // The win is already known, but the game ends only half a second later, so 0.3 s is too early
    // and 0.6 s is enough.
    EXPECT_FALSE(p->hasEnded());
    director()->advance(0.3);
    EXPECT_TRUE(p->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("Puzzle"), 2);
}
