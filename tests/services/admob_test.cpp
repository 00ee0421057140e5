// GameAdmob: the ready gate, the re-cache on dismissal and the reward conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kit/AdMob.h"
#include "kit/Kit.h"
#include "services/GameAdmob.h"
#include "services/GameReview.h"
#include "services/ServiceFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the fixture; the subclass just gives these tests a suite name of their own.
class servicesGameAdmob : public ServiceTest {};

TEST_F(servicesGameAdmob, NothingReachesTheKitBeforeInit) {
    GameAdmob ads;
    int rewards = 0;
    ads.showFull();
    ads.showBanner();
    ads.hideBanner();
    ads.showVideo([&](int) { ++rewards; });
    EXPECT_TRUE(kit::record().empty());
    EXPECT_FALSE(kit::AdMob::isInitialized());

    // Sets up the kit by hand instead of through ads.init(), so that a reward can reach this
    // object. Had showVideo kept the early callback, this reward would call it.
    kit::AdMob::init();
    kit::AdMob::setListener(&ads);
    kit::AdMob::queueEvent(kit::AdMobEvent::reward("rewarded", "coins", 5));
    frame();
    EXPECT_EQ(rewards, 0) << "the callback offered before init was not kept";
}

TEST_F(servicesGameAdmob, AfterInitEachCallDrivesItsPlacement) {
    GameAdmob ads;
    ads.init();
    ads.showFull();
    EXPECT_EQ(kit::AdMob::shownFullScreen(), "gameover");
    ads.showBanner();
    EXPECT_TRUE(kit::AdMob::isBannerShown("home"));
    ads.hideBanner();
    EXPECT_FALSE(kit::AdMob::isBannerShown("home"));
    ads.showVideo([](int) {});
    // Comparing the whole record also fixes the order, with the listener set before the first ad
    // is shown, and rules out extra calls.
    EXPECT_EQ(kit::record(), (Strings{"admob.init", "admob.setListener", "admob.show gameover", "admob.show home",
                                      "admob.hide home", "admob.show rewarded"}));
}

TEST_F(servicesGameAdmob, ClosingAnAdCachesTheSamePlacementOnlyForOurs) {
    struct Case {
        kit::AdMobEvent event;
        std::optional<std::string> cached;
    };
    // Just willDismiss for one of the three placements leads to a cache call. The later didDismiss
    // must not, or one closed ad would be cached twice.
    const std::vector<Case> cases = {
        {kit::AdMobEvent::willDismiss("gameover"), "admob.cache gameover"},
        {kit::AdMobEvent::willDismiss("home"), "admob.cache home"},
        {kit::AdMobEvent::willDismiss("rewarded"), "admob.cache rewarded"},
        {kit::AdMobEvent::willDismiss("other"), std::nullopt},
        {kit::AdMobEvent::willDismiss(""), std::nullopt},
        {kit::AdMobEvent::didDismiss("gameover"), std::nullopt},
        {kit::AdMobEvent::failedToPresent("gameover", "busy"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.placement + " kind " + std::to_string(static_cast<int>(c.event.kind)));
        kit::reset();
        GameAdmob ads;
        ads.init();
        ads.showFull();
        // Drops the calls made by init and showFull, so what remains in the record is the reaction
        // to the event.
        kit::clearRecord();
        kit::AdMob::queueEvent(c.event);
        EXPECT_TRUE(kit::record().empty()) << "handled at the next frame, not inside queueEvent";
        frame();
        if (c.cached) {
            EXPECT_EQ(kit::record(), Strings{*c.cached});
        } else {
            EXPECT_TRUE(kit::record().empty());
        }
    }
}

// Fractions are cut toward zero, so 2.9 gives 2 and -0.9 gives 0. Values beyond an int stop at its
// limits, because converting such a double directly is undefined in C++. NaN has no sensible int,
// so the callback is not called.
TEST_F(servicesGameAdmob, RewardAmountsBecomeIntsTruncatedAndClamped) {
    struct Case {
        double amount;
        std::optional<int> given;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {2.9, 2},
        {-1.5, -1},
        {0.0, 0},
        {-0.9, 0},
        {2147483647.9, INT_MAX},
        {3e9, INT_MAX},
        {-3e9, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {std::nan(""), std::nullopt},
    };
    GameAdmob ads;
    ads.init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        std::vector<int> got;
        // Offered again for each row, since a callback is used up by the reward it receives.
        ads.showVideo([&](int v) { got.push_back(v); });
        // The placement name is not one of ours and the reward still counts, unlike the dismissal
        // events, which are matched by name.
        kit::AdMob::queueEvent(kit::AdMobEvent::reward("any placement", "coins", c.amount));
        frame();
        if (c.given) {
            EXPECT_EQ(got, std::vector<int>{*c.given});
        } else {
            EXPECT_TRUE(got.empty());
        }
    }
}

TEST_F(servicesGameAdmob, OnlyTheLatestRewardCallbackIsCalledAndOnlyOnce) {
    GameAdmob ads;
    ads.init();
    ads.init();  // a second init still leaves one listener
    int first = 0, second = 0;
    ads.showVideo([&](int v) { first += v; });
    ads.showVideo([&](int v) { second += v; });
    kit::AdMob::queueEvent(kit::AdMobEvent::reward("rewarded", "coins", 3));
    frame();
    EXPECT_EQ(first, 0);
    // The amounts are summed, so a reward delivered twice would show up as 6.
    EXPECT_EQ(second, 3);
}

TEST_F(servicesGameAdmob, ARewardWithNoCallbackIsIgnored) {
    GameAdmob ads;
    ads.init();
    kit::AdMob::queueEvent(kit::AdMobEvent::reward("rewarded", "coins", 1));
    frame();
    // Getting here is the check: calling an empty std::function would have thrown.
    SUCCEED();
}

// A service reached through getInstance() is built once; onCreate runs once for it.
struct Probe : Singleton<Probe> {
    // Counts constructions over the whole process, while created counts the onCreate calls on one
    // object. Together they tell a second object from a second onCreate on the same one.
    static int constructed;
    int created = 0;
    Probe() { ++constructed; }
    void onCreate() override { ++created; }
};
int Probe::constructed = 0;

// Needs no fixture, because a singleton outlives a single test. The counts stay at 1 however many
// times getInstance() is called.
TEST(servicesSingleton, OneObjectAndOneOnCreatePerProcess) {
    Probe* a = Probe::getInstance();
    Probe* b = Probe::getInstance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Probe::constructed, 1);
    EXPECT_EQ(a->created, 1);
    EXPECT_EQ(GameAdmob::getInstance(), GameAdmob::getInstance());
    EXPECT_EQ(GameReview::getInstance(), GameReview::getInstance());
}

}  // namespace
