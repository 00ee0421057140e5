/*
 * Plays the shortest-tour puzzle by queued touches on an easy map of 11 points and a hard one of
 * 16, then reads the walked length, the length text, the end of the game and the stored result. A
 * tour starts at point 0 without a tap, goes through the tapped points and closes with a tap on 0.
 * The last test taps nothing and compares the point pictures with the roads between them. Director
 * and store are shared, so a test that opens a second scene resets the director first.
 */
#include <cmath>

#include "BlockFixture.h"
#include "block/timduong/Timduong_best.h"
#include "engine/assets/Image.h"

namespace {

class ShortestTour : public BlockTest {
protected:
    // The caller names the map type, so one helper opens both maps; the returned pointer converts
    // to Timduong_best* for walk().
    template <class T>
    T* open(int index, const char* name, LevelGame level) {
        return run(tw::createNode<T>(), index, name, level);
    }
    // Taps the points in turn, letting each walk finish.
    static void walk(Timduong_best* p, const std::vector<int>& points) {
        // Points are indexed from 0. Press and release each get a frame of their own, and the
        // position is read anew for each tap.
        for (int i : points) {
            const tw::Vec2 at = p->point(i)->getPosition();
            director()->queueTouch(tw::TouchPhase::Began, 1, at);
            director()->runFrames(1);
            director()->queueTouch(tw::TouchPhase::Ended, 1, at);
            director()->runFrames(1);
            // The wait has to outlast the longest leg, so that the next tap starts from the point
            // just reached and not in the middle of a walk.
            director()->advance(3.0);
        }
    }
};

}  // namespace

TEST_F(ShortestTour, EasyToursWithinTheLimitWinAndOneAboveItLoses) {
    // The second tour is the first walked backwards and costs 3 more, which matches the leg
    // between 1 and 8: 98 from 8 to 1, 101 from 1 to 8. The last two tours bracket the limit: 1571
    // still wins, 1574 loses although the tour is complete.
    struct Case { std::vector<int> tour; int length; bool won; } cases[] = {
        {{7, 6, 5, 10, 4, 9, 3, 2, 8, 1, 0}, 1556, true},
        {{1, 8, 2, 3, 9, 4, 10, 5, 6, 7, 0}, 1559, true},
        {{8, 1, 2, 3, 9, 4, 10, 5, 6, 7, 0}, 1571, true},  // exactly the limit
        {{7, 6, 5, 10, 4, 9, 3, 2, 1, 8, 0}, 1574, false},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        // Zeroed for each case, because the losing tour comes after three wins and a result left
        // over from them would read as a win.
        store()->setIntegerForKey("TimduongNganNhatEasy", 0);
        auto* p = open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
        ASSERT_NE(p, nullptr);
        walk(p, c.tour);
        EXPECT_EQ(p->getTotalLength(), c.length) << c.length;
        EXPECT_EQ(p->lengthText(), std::to_string(c.length) + "/1571");
        // A complete tour ends the game whether it wins or loses; only the stored value tells the
        // two apart.
        EXPECT_TRUE(p->hasEnded()) << c.length;
        EXPECT_EQ(store()->getIntegerForKey("TimduongNganNhatEasy") > 0, c.won) << c.length;
    }
}

// The length table is not symmetric, so filling one half from the other would break one of the two
// sums below.
TEST_F(ShortestTour, LegsCostTheirLengthInTheDirectionWalked) {
    auto* p = open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
    walk(p, {1, 8});  // 128 + 101 (1 to 8)
    EXPECT_EQ(p->getTotalLength(), 229);
    director()->reset();
    auto* q = open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
    walk(q, {8, 1});  // 153 + 98 (8 to 1)
    EXPECT_EQ(q->getTotalLength(), 251);
    // The counter counts up one a frame while walking and ends exact.
    director()->reset();
    auto* r = open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
    const tw::Vec2 at = r->point(6)->getPosition();
    director()->queueTouch(tw::TouchPhase::Began, 1, at);
    director()->runFrames(1);
    director()->queueTouch(tw::TouchPhase::Ended, 1, at);
    // At one a frame, ten frames take the counter off 0 but nowhere near 246, the cost from 0 to
    // 6, so both bounds hold only in mid-walk.
    director()->runFrames(10);
    EXPECT_GT(r->getTotalLength(), 0);
    EXPECT_LT(r->getTotalLength(), 246);
    director()->advance(3.0);
    EXPECT_EQ(r->getTotalLength(), 246);
}

TEST_F(ShortestTour, EarlyReturnsDeadEndsAndRefusedTapsEndOrChangeNothing) {
    auto* p = open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
    walk(p, {2});  // no road from 0 to 2: nothing happens, no sound
    EXPECT_EQ(p->getCurrentPoint(), 0);
    EXPECT_EQ(plays("sounds/_jump.wav"), 0);
    // This goes on in the same scene: the refused tap must leave the walker at 0 and still able to
    // move.
    walk(p, {1, 0});  // back at the start too early
    EXPECT_TRUE(p->hasEnded());
    EXPECT_EQ(store()->getIntegerForKey("TimduongNganNhatEasy"), 0);

    director()->reset();
    auto* q = open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
    // Every road from 3 leads to a reached point, and 3 has no road to the start.
    walk(q, {7, 10, 4, 9, 8, 2, 3});
    // Points 1, 5 and 6 are still unreached, so it is the dead end that ends the game here and not
    // a closed tour.
    EXPECT_TRUE(q->hasEnded());
    EXPECT_EQ(q->getCurrentPoint(), 3);
    EXPECT_EQ(store()->getIntegerForKey("TimduongNganNhatEasy"), 0);
}

TEST_F(ShortestTour, HardToursAtAndUnderTheLimitWin) {
    struct Case { std::vector<int> tour; int length; } cases[] = {
        {{9, 1, 2, 3, 10, 11, 4, 5, 6, 15, 14, 7, 13, 12, 8, 0}, 1513},
        {{8, 12, 13, 7, 14, 15, 6, 5, 4, 11, 10, 3, 2, 1, 9, 0}, 1513},  // the same walked backwards
        {{9, 1, 2, 3, 10, 11, 4, 5, 15, 6, 7, 14, 13, 12, 8, 0}, 1532},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        store()->setIntegerForKey("TimDuongNganNhatHard", 0);
        auto* p = open<Timduong_best_hard>(34, "TimDuongNganNhatHard", LevelHard);
        ASSERT_NE(p, nullptr);
        walk(p, c.tour);
        EXPECT_EQ(p->getTotalLength(), c.length);
        EXPECT_EQ(p->lengthText(), std::to_string(c.length) + "/1532");
        // Both lengths store the same 3. The achievement is stricter than the win: 1513 earns it,
        // 1532 wins without it.
        EXPECT_EQ(store()->getIntegerForKey("TimDuongNganNhatHard"), 3) << c.length;
        EXPECT_EQ(p->IsFinishAchievement(), c.length <= 1513);
    }
}

TEST_F(ShortestTour, EveryRoadOfBothMapsShowsBetweenThePointPicturesItJoins) {
    // Points drawn too big hide the road between close ones (points 15 and 16 of the hard map sit
    // 61 points apart, joined by the best tour's road of length 29).
    auto opaque = [](tw::Sprite* s, tw::Vec2 at) {
        tw::Image img;
        // A picture that cannot be loaded counts as opaque everywhere, so its roads fail the test
        // instead of passing unseen.
        if (!img.initWithImageFile(tw::FileUtils::getInstance()->fullPathForFilename(s->getPictureName()))) return true;
        const tw::Vec2 o = s->getPosition();
        // The picture is taken as centred on the sprite's position and unscaled. With a width of
        // 40, a spot 5 to the right of the centre is pixel column 25. Floor matters just outside
        // the left edge: a cast alone would turn -0.5 into column 0.
        const int x = static_cast<int>(std::floor(at.x - o.x + img.getWidth() / 2.0f));
        // Image rows run downwards while scene y runs upwards, hence the subtraction.
        const int y = static_cast<int>(std::floor(img.getHeight() / 2.0f - (at.y - o.y)));
        if (x < 0 || y < 0 || x >= img.getWidth() || y >= img.getHeight()) return false;
        // Pixels are read as four bytes each, with alpha as the fourth; any alpha above 0 hides
        // the road.
        return img.getData()[(static_cast<std::size_t>(y) * img.getWidth() + x) * 4 + 3] > 0;
    };
    for (int hard = 0; hard < 2; ++hard) {
        SCOPED_TRACE(hard ? "hard map" : "easy map");
        tw::Director::getInstance()->reset();
        Timduong_best* p = hard ? static_cast<Timduong_best*>(open<Timduong_best_hard>(34, "TimDuongNganNhatHard", LevelHard))
                                : open<Timduong_best_easy>(32, "TimduongNganNhatEasy", LevelEasy);
        ASSERT_NE(p, nullptr);
        const int n = hard ? 16 : 11;
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                // A length of 0 means no road. The pair is skipped only if both directions are 0,
                // since the table is directional.
                if (p->distance(a, b) == 0 && p->distance(b, a) == 0) continue;
                const tw::Vec2 from = p->point(a)->getPosition(), to = p->point(b)->getPosition();
                // Samples lie about one unit apart, both ends included: points 61 apart give 62
                // samples, of which at least 15 must be clear of both pictures.
                const int steps = static_cast<int>(from.distance(to));
                int shown = 0;
                for (int k = 0; k <= steps; ++k) {
                    const tw::Vec2 at = from + (to - from) * (static_cast<float>(k) / steps);
                    shown += !opaque(p->point(a), at) && !opaque(p->point(b), at);
                }
                EXPECT_GE(shown, 15) << "road " << a + 1 << "-" << b + 1;
            }
    }
}
