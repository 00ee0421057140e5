/*
 * Plays a matchstick puzzle of 24 sticks in three levels by tapping sticks away until a target
 * count is left, at which point the board is judged once, won or lost. Table rows list the sticks
 * to remove and the expected verdict, which is read from the store because hasEnded() is true
 * either way. Further tests press on joints, where several sticks lie close together, since a
 * press must take a single stick for the count to come down one by one.
 */
#include <memory>

#include "BlockFixture.h"
#include "block/xepdiem/XepDiem.h"

namespace {

class Matchsticks : public BlockTest {
protected:
    template <class T>
    T* open(int index, const char* name, LevelGame level) {
        // The name is also the store key for the result, so it must match the one the verdict test
        // reads.
        return run(tw::createNode<T>(), index, name, level);
    }
    // Taps the middle of a stick (away from the corners where boxes overlap).
    static void tapStick(XepDiem* p, int tag) {
        // The middle is worked out in the stick's own space and then converted, so it holds for
        // sticks lying either way.
        tw::Sprite* s = p->stick(tag);
        const tw::Vec2 mid = s->convertToWorldSpace({s->getContentSize().width / 2, s->getContentSize().height / 2});
        director()->queueTouch(tw::TouchPhase::Began, 1, mid);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, mid);
        director()->runFrames(1);
    }
};

}  // namespace

TEST_F(Matchsticks, BoardsAreJudgedOnceTheTargetIsReached) {
    struct Case {
        const char* what;
        int level;  // 0 easy, 1 medium, 2 hard
        std::vector<int> removed;
        bool won;
    } cases[] = {
        {"easy: four unit squares and the centre gone, all shared", 0, {1, 2, 3, 5, 13, 14, 15, 16}, true},
        {"easy: five squares, but sticks only in complete squares", 0, {1, 2, 3, 13, 14, 15, 16, 18}, false},
        {"easy: three squares only", 0, {13, 14, 15, 16, 17, 18, 19, 20}, false},
        {"medium: three squares, nothing to spare", 1, {1, 2, 4, 8, 9, 13, 14, 17, 19, 23}, true},
        {"medium: a loose stick", 1, {1, 2, 3, 4, 5, 6, 13, 14, 15, 16}, false},
        {"hard: three squares, nothing to spare", 2, {1, 6, 7, 12, 13, 15, 22, 24}, true},
        {"hard: the wrong count", 2, {1, 2, 3, 5, 13, 14, 15, 16}, false},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        // Results outlive a director reset, so they are cleared by hand. Otherwise the first easy
        // row's win would still be stored when the losing easy rows are checked.
        kit::clearRecord();
        for (const char* key : {"xepdiemEasy", "xepdiemMedium", "xepdiemHard"}) store()->setIntegerForKey(key, 0);
        XepDiem* p = nullptr;
        if (c.level == 0) p = open<XepDiem_Easy>(0, "xepdiemEasy", LevelEasy);
        if (c.level == 1) p = open<XepDiem_Medium>(1, "xepdiemMedium", LevelMedium);
        if (c.level == 2) p = open<XepDiem_Hard>(2, "xepdiemHard", LevelHard);
        ASSERT_NE(p, nullptr) << c.what;
        for (std::size_t i = 0; i < c.removed.size(); ++i) {
            // Easy and hard are judged at 16 sticks left, after 8 taps, and medium at 14, after
            // 10. Checking before each tap proves that only the last one triggers the verdict.
            EXPECT_FALSE(p->hasEnded()) << c.what << ": judged early, at stick " << i;
            tapStick(p, c.removed[i]);
        }
        EXPECT_EQ(p->getSticksLeft(), 24 - static_cast<int>(c.removed.size())) << c.what;
        EXPECT_TRUE(p->hasEnded()) << c.what;
        // Gives the board a second to finish before the store is read; a lost board must still
        // show 0 then.
        director()->advance(1.0);
        const std::string name = c.level == 0 ? "xepdiemEasy" : c.level == 1 ? "xepdiemMedium" : "xepdiemHard";
        EXPECT_EQ(store()->getIntegerForKey(name, 0) > 0, c.won) << c.what;
        // The board takes no more taps once judged.
        const int left = p->getSticksLeft();
        // Stick 20 is already gone in one of the rows, while 11 is still there in all of them, so
        // at least one of these taps aims at a stick that could be taken.
        tapStick(p, 20);
        tapStick(p, 11);
        EXPECT_EQ(p->getSticksLeft(), left) << c.what;
    }
}

TEST_F(Matchsticks, ATapAtAJointTakesOnlyTheNearestStick) {
    struct Case {
        const char* what;
        tw::Vec2 at;
        int taken;
        int sounds;  // one per square list that held the stick
    } cases[] = {
        {"top-left corner, on the vertical stick's line", {392, 645}, 13, 3},
        {"top-left corner, along the horizontal stick", {398, 652}, 1, 3},
        {"where two horizontals and a vertical meet, just below", {556, 645}, 14, 3},
        {"a joint of four sticks, just above and right", {560, 482}, 5, 4},
        {"the bottom-right corner, on the bottom stick", {870, 136}, 12, 3},
    };
    for (const auto& c : cases) {
        tw::Director::getInstance()->reset();
        auto* p = open<XepDiem_Easy>(0, "xepdiemEasy", LevelEasy);
        // Cleared after opening, so that only sounds from the press are counted.
        tw::AudioEngine::clearHistory();
        director()->queueTouch(tw::TouchPhase::Began, 1, c.at);
        director()->runFrames(1);
        director()->queueTouch(tw::TouchPhase::Ended, 1, c.at);
        director()->runFrames(1);
        EXPECT_EQ(p->getSticksLeft(), 23) << c.what;
        // Looking at all the sticks shows which one went, where the count of 23 only shows that
        // one did.
        for (int tag = 1; tag <= XepDiem::kSticks; ++tag)
            EXPECT_EQ(p->stick(tag)->isVisible(), tag != c.taken) << c.what << ": stick " << tag;
        EXPECT_EQ(plays("sounds/_jump.wav"), c.sounds) << c.what;
    }
}

TEST_F(Matchsticks, ATapOffEveryStickChangesNothing) {
    auto* p = open<XepDiem_Easy>(0, "xepdiemEasy", LevelEasy);
    tw::AudioEngine::clearHistory();
    // The press alone takes a stick in this game, so no release is needed to show that nothing was
    // hit.
    director()->queueTouch(tw::TouchPhase::Began, 1, {636, 395});
    director()->runFrames(1);
    EXPECT_EQ(p->getSticksLeft(), 24);
    EXPECT_TRUE(p->checkH5());
    EXPECT_EQ(plays("sounds/_jump.wav"), 0);
}

TEST_F(Matchsticks, JointTapsStillReachTheVerdict) {
    auto* p = open<XepDiem_Easy>(0, "xepdiemEasy", LevelEasy);
    // These seven taps stop one short of the target. If the joint press took both sticks, the
    // count would go from 17 to 15 and skip 16.
    for (int tag : {2, 3, 5, 14, 15, 16, 18}) tapStick(p, tag);  // 17 left
    ASSERT_EQ(p->getSticksLeft(), 17);
    // A tap where sticks 1 and 13 meet takes one of them: 16 left, the board is judged.
    director()->queueTouch(tw::TouchPhase::Began, 1, {392, 645});
    director()->runFrames(1);
    EXPECT_EQ(p->getSticksLeft(), 16);
    EXPECT_TRUE(p->hasEnded());
}

TEST_F(Matchsticks, ShareBeforeAnyTapEarnsTheEasyAchievement) {
    auto* p = open<XepDiem_Easy>(0, "xepdiemEasy", LevelEasy);
    EXPECT_FALSE(p->IsFinishAchievement());
    p->touchBtnShareEvent(nullptr, GMScene::TouchType::ENDED);
    EXPECT_TRUE(p->IsFinishAchievement());
    // The reset ends the first board, so p must not be used from here on. On the second board a
    // stick is taken before sharing, and that alone costs the achievement.
    tw::Director::getInstance()->reset();
    auto* q = open<XepDiem_Easy>(0, "xepdiemEasy", LevelEasy);
    tapStick(q, 5);
    q->touchBtnShareEvent(nullptr, GMScene::TouchType::ENDED);
    EXPECT_FALSE(q->IsFinishAchievement());
}
