// The kit stand-in: its record, its state, and when and how often its events arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "kit/AdMob.h"
#include "kit/Facebook.h"
#include "kit/Kit.h"

namespace {

using Strings = std::vector<std::string>;

// Checks a kit that records calls and delivers ad and social events only when a frame runs. Two
// listeners turn what they hear into short strings, so a test can compare order and count in a
// single list. The usual path is to init, set a listener, queue an event, run a frame, then look
// at the heard strings, the readable state or the call record. Kit state is shared by the whole
// process, so the fixture resets it around each test.
struct AdCounter : kit::AdMobListener {
    Strings seen;
    void onAdReceived(const std::string& p) override { seen.push_back("received " + p); }
    void onAdFailedToReceive(const std::string& p, const std::string& e) override { seen.push_back("failed " + p + " " + e); }
    void onAdWillPresent(const std::string& p) override { seen.push_back("willPresent " + p); }
    // Only "gameover" sets off the follow-up event. The script test sends the same event for
    // "home" and relies on hearing a single string.
    void onAdWillDismiss(const std::string& p) override {
        seen.push_back("willDismiss " + p);
        // A listener that reacts with another event: it must wait for the next frame.
        if (p == "gameover") kit::AdMob::queueEvent(kit::AdMobEvent::didDismiss(p));
    }
    void onAdDidDismiss(const std::string& p) override { seen.push_back("didDismiss " + p); }
    void onAdWillLeaveApplication(const std::string& p) override { seen.push_back("leave " + p); }
    // The cast cuts the fraction off to keep the string short, so 2.9 is heard as 2; the rounding
    // happens here and says nothing about the amount the kit passes.
    void onRewardEarned(const std::string& p, const std::string& c, double a) override {
        seen.push_back("reward " + p + " " + c + " " + std::to_string(static_cast<int>(a)));
    }
};

// Strings keep only what the tests compare: the flag for logins and permissions, the tag for graph
// replies, the id for users. Friends and invite results drop their flag, so a failed fetch reads
// the same as a good one. Gift and game requests are not overridden and fall to the base handlers.
struct SocialCounter : kit::FacebookListener {
    Strings seen;
    void onLogin(bool ok, const std::string& m) override { seen.push_back(std::string("login ") + (ok ? "1" : "0")); }
    void onPermission(bool ok, const std::string&) override { seen.push_back(std::string("perm ") + (ok ? "1" : "0")); }
    void onShareSucceeded(const std::string&) override { seen.push_back("shared"); }
    void onShareFailed(const std::string&) override { seen.push_back("shareFailed"); }
    void onShareCancelled() override { seen.push_back("shareCancelled"); }
    void onGraphResponse(const std::string& tag, const std::string& json) override { seen.push_back("graph " + tag); }
    void onInvitableFriends(const std::string&) override { seen.push_back("invitable"); }
    void onFriendsFetched(bool ok, const std::string&) override { seen.push_back("friends"); }
    void onInviteByIdsFinished(bool ok, const std::string&) override { seen.push_back("inviteIds"); }
    void onInviteFinished(bool ok, const std::string&) override { seen.push_back("invite"); }
    void onUserInfo(const kit::FacebookUser& u) override { seen.push_back("user " + u.id); }
};

class kitStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is reset first, so no scene of an earlier test is running when the frames
        // of this one deliver events.
        tw::Director::getInstance()->reset();
        kit::reset();
    }
    void TearDown() override { kit::reset(); }
    // The delivery point: queued events reach a listener when this runs, not before.
    static void frame() { tw::Director::getInstance()->mainLoop(); }
};

TEST_F(kitStandIn, AdCallsAreRecordedInOrderAndChangeTheReadableState) {
    kit::AdMob::show("gameover");  // before init: recorded, no effect
    EXPECT_FALSE(kit::AdMob::isInitialized());
    EXPECT_EQ(kit::AdMob::shownFullScreen(), "");

    kit::AdMob::init();
    // Init alone makes the ad available; no cache call is needed the first time.
    EXPECT_TRUE(kit::AdMob::isLoaded("gameover"));
    kit::AdMob::show("gameover");
    EXPECT_EQ(kit::AdMob::shownFullScreen(), "gameover");
    EXPECT_FALSE(kit::AdMob::isLoaded("gameover")) << "a shown full-screen ad is used up";
    kit::AdMob::show("home");
    EXPECT_TRUE(kit::AdMob::isBannerShown("home"));
    kit::AdMob::hide("home");
    EXPECT_FALSE(kit::AdMob::isBannerShown("home"));
    // An unknown placement is accepted and only leaves its line in the record.
    kit::AdMob::show("nosuch");

    // A full-screen ad stays shown until its dismissal event is delivered, which is why a frame
    // must run before the next check.
    kit::AdMob::queueEvent(kit::AdMobEvent::didDismiss("gameover"));
    frame();
    EXPECT_EQ(kit::AdMob::shownFullScreen(), "");
    kit::AdMob::show("gameover");  // nothing loaded until a cache
    EXPECT_EQ(kit::AdMob::shownFullScreen(), "");
    kit::AdMob::cache("gameover");
    EXPECT_TRUE(kit::AdMob::isLoaded("gameover"));

    // The record holds requests, not effects: "gameover" is shown three times here, but only the
    // second call opened an ad. Queued events and state queries leave no line.
    EXPECT_EQ(kit::record(), (Strings{"admob.show gameover", "admob.init", "admob.show gameover", "admob.show home",
                                      "admob.hide home", "admob.show nosuch", "admob.show gameover",
                                      "admob.cache gameover"}));
}

TEST_F(kitStandIn, DefaultPlacementsBindTheThreeFormats) {
    std::vector<kit::AdPlacement> p = kit::AdMob::placements();
    // Guards the indexing below; the order of the placements is part of what is checked.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].name, "gameover");
    EXPECT_EQ(p[0].format, kit::AdFormat::Interstitial);
    EXPECT_EQ(p[1].name, "home");
    EXPECT_EQ(p[1].format, kit::AdFormat::Banner);
    EXPECT_EQ(p[2].name, "rewarded");
    EXPECT_EQ(p[2].format, kit::AdFormat::RewardedVideo);
}

TEST_F(kitStandIn, EventsArriveAtTheNextFrameOnceAndEventsQueuedMeanwhileWait) {
    AdCounter first, second;
    kit::AdMob::init();
    kit::AdMob::setListener(&first);
    // A second init must not make later events arrive twice, which the exact lists below would
    // reveal.
    kit::AdMob::init();
    kit::AdMob::setListener(&second);  // replaces: never two listeners

    kit::AdMob::queueEvent(kit::AdMobEvent::willDismiss("gameover"));
    kit::AdMob::queueEvent(kit::AdMobEvent::reward("rewarded", "coins", 2.9));
    EXPECT_TRUE(second.seen.empty()) << "nothing is delivered inside the call that queued it";

    // Both queued events arrive in the order they were queued. Handling the first one queues a
    // didDismiss, which is held back although this frame is still delivering, hence the count of
    // 1.
    frame();
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, (Strings{"willDismiss gameover", "reward rewarded coins 2"}));
    EXPECT_EQ(kit::queuedEventCount(), 1u) << "the event queued by the listener waits";

    // The held event arrives now as the third string; the frame after it adds nothing, so an event
    // is used up by its delivery.
    frame();
    EXPECT_EQ(second.seen.back(), "didDismiss gameover");
    EXPECT_EQ(second.seen.size(), 3u);
    frame();
    EXPECT_EQ(second.seen.size(), 3u);
}

TEST_F(kitStandIn, EventsSurviveADirectorResetAndReachNoListenerThatIsGone) {
    kit::AdMob::init();
    {
        // Leaving this block destroys the listener while it is still registered. Nothing clears it
        // by hand, so the null checked next has to come from its destruction.
        AdCounter gone;
        kit::AdMob::setListener(&gone);
    }
    EXPECT_EQ(kit::AdMob::listener(), nullptr);
    kit::AdMob::queueEvent(kit::AdMobEvent::received("home"));
    frame();  // no listener: dropped without harm

    AdCounter live;
    kit::AdMob::setListener(&live);
    // The listener is set before the reset and the event queued after it, so this checks that both
    // the registration and the delivery on each frame outlast a director reset.
    tw::Director::getInstance()->reset();
    kit::AdMob::queueEvent(kit::AdMobEvent::failedToReceive("home", "no fill"));
    frame();
    EXPECT_EQ(live.seen, (Strings{"failed home no fill"}));
    // A failed load also changes the state: the placement no longer counts as loaded.
    EXPECT_FALSE(kit::AdMob::isLoaded("home"));
}

TEST_F(kitStandIn, SocialStateFollowsTheQueuedResults) {
    SocialCounter l;
    kit::Facebook::init();
    kit::Facebook::setListener(&l);
    EXPECT_FALSE(kit::Facebook::isLoggedIn());

    kit::Facebook::login({"user_friends"});
    EXPECT_FALSE(kit::Facebook::isLoggedIn()) << "a login ends only with its event";
    // The successful result logs the user in and grants the permissions named in the login call,
    // since the event itself carries none.
    kit::Facebook::queueEvent(kit::FacebookEvent::login(true));
    frame();
    EXPECT_TRUE(kit::Facebook::isLoggedIn());
    EXPECT_EQ(kit::Facebook::getPermissionList(), (Strings{"user_friends"}));

    kit::Facebook::requestPublishPermissions({"publish_actions"});
    // A refusal leaves the earlier permissions alone and does not add the requested one.
    kit::Facebook::queueEvent(kit::FacebookEvent::permission(false));
    frame();
    EXPECT_EQ(kit::Facebook::getPermissionList(), (Strings{"user_friends"}));

    // The order matters: the good fetch fills the list, then the failed one, with an empty list,
    // arrives in the same frame. Two friends remaining shows that the failure did not overwrite
    // them.
    kit::Facebook::queueEvent(kit::FacebookEvent::friendsFetched(true, {{"1", "Ann", "", false}, {"2", "Bo", "", true}}));
    kit::Facebook::queueEvent(kit::FacebookEvent::friendsFetched(false, {}));
    frame();
    ASSERT_EQ(kit::Facebook::getFriends().size(), 2u) << "a failed fetch keeps the list";
    EXPECT_EQ(kit::Facebook::getFriends()[1].name, "Bo");

    // Logging out needs no event or frame; the state changes within the call, and the listener
    // hears nothing of it.
    kit::Facebook::logout();
    EXPECT_FALSE(kit::Facebook::isLoggedIn());
    EXPECT_TRUE(kit::Facebook::getPermissionList().empty());
    EXPECT_EQ(l.seen, (Strings{"login 1", "perm 0", "friends", "friends"}));
}

TEST_F(kitStandIn, EverySocialEventReachesItsOwnHandler) {
    SocialCounter l;
    kit::Facebook::init();
    kit::Facebook::setListener(&l);
    // Repeating init and setting the same listener again must not double anything: each event
    // below is expected once.
    kit::Facebook::init();
    kit::Facebook::setListener(&l);
    kit::Facebook::queueEvent(kit::FacebookEvent::shareSucceeded());
    kit::Facebook::queueEvent(kit::FacebookEvent::shareFailed("x"));
    kit::Facebook::queueEvent(kit::FacebookEvent::shareCancelled());
    kit::Facebook::queueEvent(kit::FacebookEvent::graph("t", "{}"));
    kit::Facebook::queueEvent(kit::FacebookEvent::invitableFriends("{}"));
    kit::Facebook::queueEvent(kit::FacebookEvent::inviteByIds(true));
    kit::Facebook::queueEvent(kit::FacebookEvent::invite(true));
    kit::Facebook::queueEvent(kit::FacebookEvent::userInfo({"9", "Me", "", false}));
    kit::Facebook::queueEvent(kit::FacebookEvent::giftRequest(true));  // default handlers: no effect
    kit::Facebook::queueEvent(kit::FacebookEvent::gameRequest(false));
    // One frame delivers all ten events. Eight are heard, in queue order; the gift and game
    // requests end in the default handlers.
    frame();
    EXPECT_EQ(l.seen, (Strings{"shared", "shareFailed", "shareCancelled", "graph t", "invitable", "inviteIds", "invite",
                               "user 9"}));
}

TEST_F(kitStandIn, SocialCallsAreRecordedWithTheirArguments) {
    kit::Facebook::init();
    kit::ShareInfo info;
    info.link = "https://a.example/x";
    info.text = "hi";
    info.image = "https://a.example/p.png";
    kit::Facebook::dialog(info);
    kit::Facebook::api("me/invitable_friends", "GET", {{"limit", "1000"}, {"fields", "id"}}, "invitable_friends");
    kit::Facebook::inviteFriendsWithInviteIds({"a", "b"}, "T", "X");
    // Request parameters are recorded sorted by name, so "fields" precedes "limit" although it was
    // passed second. Values left unset still appear: the title is printed empty, and type=1 is a
    // default, as the test sets no type.
    EXPECT_EQ(kit::record(),
              (Strings{"facebook.init", "facebook.dialog type=1 link=https://a.example/x title= text=hi image=https://a.example/p.png",
                       "facebook.api me/invitable_friends GET fields=id&limit=1000 invitable_friends",
                       "facebook.inviteFriendsWithInviteIds a,b title=T text=X"}));
    // Besides the text lines, the kit keeps invitations and graph requests as structures, whose
    // fields can be read without parsing the record.
    ASSERT_EQ(kit::Facebook::invitations().size(), 1u);
    EXPECT_EQ(kit::Facebook::invitations()[0].ids, (Strings{"a", "b"}));
    ASSERT_EQ(kit::Facebook::graphRequests().size(), 1u);
    EXPECT_EQ(kit::Facebook::graphRequests()[0].tag, "invitable_friends");
}

}  // namespace

namespace {

TEST_F(kitStandIn, ScriptLinesQueueTheEventsTheyName) {
    // A row pairs a script line with the reader's return value and the one string expected from
    // the listeners.
    struct Case {
        std::string line;
        bool read;
        std::string heard;  // what the listeners heard ("" nothing)
    };
    // The accepted lines cover repeated spaces, free text with spaces at the end, JSON containing
    // a space, and friends written as id:name. The refused ones have an amount or flag that is not
    // a number, an unknown event, a friend without a colon, no text, or an unknown first word.
    const std::vector<Case> cases = {
        {"admob willDismiss home", true, "willDismiss home"},
        {"admob   reward  rewarded coins 2.9", true, "reward rewarded coins 2"},
        {"admob failedToReceive home no fill", true, "failed home no fill"},
        {"facebook login 1 welcome", true, "login 1"},
        {"facebook graph invitable_friends {\"data\": []}", true, "graph invitable_friends"},
        {"facebook friends 1 7:Ann 8:Bo", true, "friends"},
        {"admob reward rewarded coins lots", false, ""},
        {"admob explode gameover", false, ""},
        {"facebook login yes", false, ""},
        {"facebook friends 1 noColon", false, ""},
        {"", false, ""},
        {"other login 1", false, ""},
    };
    AdCounter ads;
    SocialCounter social;
    kit::AdMob::init();
    kit::AdMob::setListener(&ads);
    kit::Facebook::init();
    kit::Facebook::setListener(&social);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The lists grow with every event, so they are emptied to keep each case on its own.
        ads.seen.clear();
        social.seen.clear();
        EXPECT_EQ(kit::queueEventFromText(c.line), c.read);
        // Runs for refused lines too: a line that returned false but still queued something would
        // be heard here.
        frame();
        // Joining both lists means an event that reached the wrong listener, or both, fails the
        // comparison.
        Strings heard = ads.seen;
        heard.insert(heard.end(), social.seen.begin(), social.seen.end());
        // An empty expectation stands for no event at all, not for one event with an empty string.
        EXPECT_EQ(heard, c.heard.empty() ? Strings{} : Strings{c.heard});
    }
    // Ann and Bo from the accepted line are still there, so the later refused friends line did not
    // replace the list.
    EXPECT_EQ(kit::Facebook::getFriends().size(), 2u);
}

}  // namespace
