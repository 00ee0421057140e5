// GameFacebook: Share, the invitation chain and its store keys, and replies it must not trust.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/platform/HttpClient.h"
#include "kit/Facebook.h"
#include "kit/Kit.h"
#include "services/GameFacebook.h"
#include "services/ServiceFixture.h"
#include "services/ServiceSettings.h"
#include "support/http_server.h"

namespace {

using Strings = std::vector<std::string>;

// {"data":[{"id":"f<from>"}, ... {"id":"f<to-1>"}]}
std::string friendsReply(int count) {
    std::string s = "{\"data\":[";
    // The comma goes before every entry but the first, so 2 gives
    // {"data":[{"id":"f0"},{"id":"f1"}]} and 0 gives an empty array.
    for (int i = 0; i < count; ++i) s += (i ? ",{\"id\":\"f" : "{\"id\":\"f") + std::to_string(i) + "\"}";
    return s + "]}";
}

// The upper bound is left out: idRange(0, 3) is f0, f1, f2, and equal bounds give an empty list.
// The names match those of friendsReply, so a window of its entries can be written as two numbers.
Strings idRange(int from, int to) {
    Strings ids;
    for (int i = from; i < to; ++i) ids.push_back("f" + std::to_string(i));
    return ids;
}

class servicesGameFacebook : public ServiceTest {
protected:
    // The ids of the last invitation, or none.
    static Strings lastInvited() {
        auto inv = kit::Facebook::invitations();
        return inv.empty() ? Strings{} : inv.back().ids;
    }
    // The marker keeps a missing key apart from a stored empty list, which the chain below leaves
    // behind for a moment.
    static std::string friendIds() { return store()->getStringForKey("GMSDK_face_listfriend", "<absent>"); }
    // Queues a graph reply and runs the one frame that delivers it. The default tag is the one the
    // invitation request carries; another tag plays a reply to a different request.
    void reply(const std::string& json, const std::string& tag = "invitable_friends") {
        kit::Facebook::queueEvent(kit::FacebookEvent::graph(tag, json));
        frame();
    }
};

TEST_F(servicesGameFacebook, ShareWhileLoggedOutStartsALoginAndOpensTheDialogAtOnce) {
    GameFacebook fb;
    // Constructing the object already initialises it, so the record is emptied to leave just the
    // calls made by sharing.
    kit::clearRecord();
    fb.processShareLinkWithDialog();
    const std::string store = services::storePageForPackage("com.bexrun.ferrano.tidewit");
    // No event is played between the login and the dialog, so this order shows that the dialog
    // does not wait for the login's outcome.
    EXPECT_EQ(kit::record(), (Strings{"facebook.isLoggedIn", "facebook.login user_friends",
                                      "facebook.dialog type=1 link=" + store + " title= text=" +
                                          services::kShareText + " image=" + services::kShareImage}));
    ASSERT_EQ(kit::Facebook::shares().size(), 1u);
    EXPECT_EQ(kit::Facebook::shares()[0].type, kit::ShareInfo::Type::Link);
    EXPECT_EQ(kit::Facebook::shares()[0].title, "");

    kit::Facebook::setLoggedIn(true, {"user_friends"});
    kit::clearRecord();
    fb.processShareLinkWithDialog();
    // The two entries are the login query and the dialog.
    EXPECT_EQ(kit::record().size(), 2u) << "logged in: no second login";
    EXPECT_EQ(kit::record()[1].rfind("facebook.dialog ", 0), 0u);
}

// Plays the kit's part step by step: login, friend list, invitation result, then fetched friends.
// Each event sets off the next request, and the checks in between make sure that no step runs
// ahead of the reply it depends on.
TEST_F(servicesGameFacebook, LoginInvitesFriendsRewardsGoldAndRemembersOneFriend) {
    GameFacebook fb;
    fb.processShareLinkWithDialog();

    kit::Facebook::queueEvent(kit::FacebookEvent::login(true));
    frame();
    auto graph = kit::Facebook::graphRequests();
    ASSERT_EQ(graph.size(), 1u);
    EXPECT_EQ(graph[0].path, "me/invitable_friends");
    EXPECT_EQ(graph[0].method, "GET");
    EXPECT_EQ(graph[0].params, (kit::GraphParams{{"fields", "id"}, {"limit", "1000"}}));
    EXPECT_EQ(graph[0].tag, "invitable_friends");
    // The index must not move when the request is sent, or a lost reply would skip a group of
    // friends.
    EXPECT_FALSE(store()->hasKey("indexOfinvite"));

    reply(friendsReply(3));
    EXPECT_EQ(lastInvited(), idRange(0, 3));
    EXPECT_EQ(kit::Facebook::invitations().back().title, services::kInviteTitle);
    // The index moves by the window size of 50 and not by the 3 friends actually invited.
    EXPECT_EQ(store()->getIntegerForKey("indexOfinvite", -1), 50);
    // Sending the invitation earns nothing yet; the gold waits for its successful result.
    EXPECT_FALSE(store()->hasKey("gold"));

    // An old value is planted so that the clearing can be seen.
    store()->setStringForKey("GMSDK_face_listfriend", "old");
    kit::Facebook::queueEvent(kit::FacebookEvent::inviteByIds(true));
    frame();
    // The default of 3 plus the reward of 50.
    EXPECT_EQ(store()->getIntegerForKey("gold", -1), 53) << "absent gold counts as 3";
    EXPECT_EQ(friendIds(), "") << "cleared before the friend fetch";
    EXPECT_EQ(kit::record().back(), "facebook.fetchFriends");

    kit::Facebook::queueEvent(
        kit::FacebookEvent::friendsFetched(true, {{"501", "Ann", "", false}, {"502", "Bo", "", false}}));
    frame();
    EXPECT_EQ(fb.friendName(), "Ann");
    EXPECT_EQ(friendIds(), "501");
    // Picking a friend ends with a request for that friend's picture, under a tag of its own.
    EXPECT_EQ(kit::record()[kit::record().size() - 1], "facebook.api 501 GET fields=picture downloadIcon");

    // The general invitation form rewards too; the fetch empties the ids, so Ann is picked again.
    kit::Facebook::queueEvent(kit::FacebookEvent::invite(true));
    frame();
    // The second reward builds on the stored amount: 53 + 50.
    EXPECT_EQ(store()->getIntegerForKey("gold", -1), 103);
    kit::Facebook::queueEvent(
        kit::FacebookEvent::friendsFetched(true, {{"501", "Ann", "", false}, {"502", "Bo", "", false}}));
    frame();
    EXPECT_EQ(friendIds(), "501");

    // What the player earned is on disk.
    tw::KeyValueStore::close();
    // After the close, store() has to open the file again, so this value comes from disk and not
    // from memory.
    EXPECT_EQ(store()->getIntegerForKey("gold", -1), 103);
    EXPECT_EQ(store()->getIntegerForKey("indexOfinvite", -1), 50);
}

// The first four events are only queued; the frame inside reply() delivers them together with the
// graph reply.
TEST_F(servicesGameFacebook, FailuresEndTheChainSilently) {
    GameFacebook fb;
    kit::clearRecord();
    kit::Facebook::queueEvent(kit::FacebookEvent::login(false));
    kit::Facebook::queueEvent(kit::FacebookEvent::inviteByIds(false));
    kit::Facebook::queueEvent(kit::FacebookEvent::invite(false));
    kit::Facebook::queueEvent(kit::FacebookEvent::friendsFetched(true, {}));
    // The data would be good for an invitation, but the tag belongs to the picture request. The
    // tag, not the content, decides what a reply is used for.
    reply(friendsReply(3), "downloadIcon");
    // A successful fetch makes the game read the friend list once; with nobody in it there is no
    // picture request.
    EXPECT_EQ(kit::record(), Strings{"facebook.getFriends"}) << "no friend: nothing further";
    EXPECT_FALSE(store()->hasKey("gold"));
    EXPECT_FALSE(store()->hasKey("indexOfinvite"));
}

// A window starts at the stored index and holds at most 50 friends. If fewer than 10 remain from
// there, it starts again at 0. The next index is the start plus 50, even when the window was
// shorter: 120 friends at index 100 invite f100 to f119 and store 150.
TEST_F(servicesGameFacebook, InviteWindows) {
    struct Case {
        int friends;
        int storedIndex;  // INT_MIN: absent
        int from, to;     // ids invited
        int nextIndex;
    };
    // The rows at 50 and 51 of 60 friends sit on both sides of the limit, with 10 and 9 left.
    // INT_MAX leaves nothing to invite, so the window restarts and 50 is stored instead of a sum
    // that would overflow.
    const std::vector<Case> cases = {
        {25, 20, 0, 25, 50},     // 25 - 20 < 10: from the start
        {120, INT_MIN, 0, 50, 50},
        {120, 50, 50, 100, 100},
        {120, 100, 100, 120, 150},
        {120, 150, 0, 50, 50},   // past the end: the fourth run starts again
        {60, 50, 50, 60, 100},   // exactly 10 left: still from the index
        {60, 51, 0, 50, 50},
        {0, 0, 0, 0, 50},        // no friends: an empty invitation, index moves on
        {30, INT_MAX, 0, 30, 50},
        {30, -7, 0, 30, 50},     // a negative index counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.friends) + " friends, index " + std::to_string(c.storedIndex));
        // Clears the invitations of the previous row, so that exactly one is expected below. The
        // store is not touched by this, which is why the index is set or deleted for each row.
        kit::reset();
        GameFacebook fb;
        if (c.storedIndex == INT_MIN) {
            store()->deleteValueForKey("indexOfinvite");
        } else {
            store()->setIntegerForKey("indexOfinvite", c.storedIndex);
        }
        reply(friendsReply(c.friends));
        // Checked even for a reply with no friends, which still sends one invitation with an empty
        // list.
        ASSERT_EQ(kit::Facebook::invitations().size(), 1u);
        EXPECT_EQ(lastInvited(), idRange(c.from, c.to));
        EXPECT_EQ(store()->getIntegerForKey("indexOfinvite", -1), c.nextIndex);
    }
}

TEST_F(servicesGameFacebook, RunsOverOneHundredTwentyFriendsWrapAround) {
    GameFacebook fb;
    // The index stored by one run is the start of the next, so the order of these rows matters.
    // After the third run 150 lies past the 120 friends, and the fourth begins at the first friend
    // again.
    const std::vector<std::pair<Strings, int>> runs = {
        {idRange(0, 50), 50}, {idRange(50, 100), 100}, {idRange(100, 120), 150}, {idRange(0, 50), 50}};
    for (const auto& [ids, index] : runs) {
        reply(friendsReply(120));
        EXPECT_EQ(lastInvited(), ids);
        EXPECT_EQ(store()->getIntegerForKey("indexOfinvite", -1), index);
    }
}

TEST_F(servicesGameFacebook, RepliesThatAreNotTheExpectedShapeChangeNothing) {
    // Covers broken text, a wrong root, and a data member that is missing or not an array. The
    // deeply nested row would exhaust the stack of a parser that recurses without a limit, and the
    // last row has a valid reply followed by extra text, which must spoil the whole.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "{\"data\":[",
        "[{\"id\":\"1\"}]",
        "\"data\"",
        "null",
        "{}",
        "{\"data\":{\"id\":\"1\"}}",
        "{\"data\":\"1,2,3\"}",
        "{\"data\":null}",
        std::string(200000, '[') + std::string(200000, ']'),
        "{\"data\":[{\"id\":\"1\"}]} trailing",
    };
    for (const std::string& json : bad) {
        SCOPED_TRACE(json.substr(0, 40));
        kit::reset();
        GameFacebook fb;
        // Not a value an invitation could leave here: even a single invited friend would restart
        // the window and store 50.
        store()->setIntegerForKey("indexOfinvite", 20);
        reply(json);
        EXPECT_TRUE(kit::Facebook::invitations().empty());
        EXPECT_EQ(store()->getIntegerForKey("indexOfinvite", -1), 20);
    }
}

TEST_F(servicesGameFacebook, EntriesOfTheWrongShapeAreSkipped) {
    GameFacebook fb;
    // An entry needs an id that is a string, so the number 5, the array and the object are passed
    // over without spoiling their neighbours. An unknown extra member does no harm.
    reply(R"({"data":[1,"x",null,[],{"id":5},{"name":"n"},{"id":["a"]},{"id":"ok"},{"id":{"v":"1"}},{"id":"ok2","x":1}]})");
    EXPECT_EQ(lastInvited(), (Strings{"ok", "ok2"}));
    EXPECT_EQ(store()->getIntegerForKey("indexOfinvite", -1), 50);
}

// The list is one string with commas between the ids, so an id that is empty or holds a comma is
// refused and the stored text stays as it was.
TEST_F(servicesGameFacebook, SavedFriendIds) {
    struct Case {
        std::string stored;  // "<absent>": no key
        std::string id;
        std::string after;
        Strings pieces;
    };
    const std::vector<Case> cases = {
        {"<absent>", "456", "456", {"456"}},
        {"", "456", "456", {"456"}},
        {"123", "456", "123,456", {"123", "456"}},
        {"7", "8", "7,8", {"7", "8"}},  // a one-character list still gets its comma
        {"1,2", "3", "1,2,3", {"1", "2", "3"}},
        {"1", "", "1", {"1"}},           // refused: empty
        {"1", "2,3", "1", {"1"}},        // refused: would read back as two ids
    };
    GameFacebook fb;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " + " + c.id);
        // A missing key and an empty list are separate rows, and both must take the first id
        // without a leading comma.
        if (c.stored == "<absent>") {
            store()->deleteValueForKey("GMSDK_face_listfriend");
        } else {
            store()->setStringForKey("GMSDK_face_listfriend", c.stored);
        }
        fb.saveIDFriendOnDisk(c.id);
        EXPECT_EQ(friendIds(), c.after);
        EXPECT_EQ(fb.getIDFriendOnDisk(), c.pieces);
    }
    store()->setStringForKey("GMSDK_face_listfriend", "");
    // Splitting an empty list gives one empty piece, so a count of 1 does not prove that a friend
    // is saved.
    EXPECT_EQ(fb.getIDFriendOnDisk(), Strings{""});
    store()->setStringForKey("GMSDK_face_listfriend", "123,456,");
    // A comma at the end adds an empty last piece for the same reason.
    EXPECT_EQ(fb.getIDFriendOnDisk(), (Strings{"123", "456", ""}));
    EXPECT_TRUE(fb.checkID("456"));
    // Ids are compared as whole pieces: 45 is only the beginning of 456, and "123,456" spans two
    // pieces. A plain text search in the stored string would find both.
    EXPECT_FALSE(fb.checkID("45"));
    EXPECT_FALSE(fb.checkID("123,456"));
}

TEST_F(servicesGameFacebook, TheFirstFriendNotYetSavedIsPicked) {
    struct Case {
        std::string saved;
        std::vector<kit::FacebookUser> friends;
        std::string picked;  // "" none
        std::string after;
    };
    // Friends are tried in the order the kit gives them. In the last row the id "x,y" cannot be
    // saved because of its comma, so the next friend is taken. When everyone is saved already,
    // nobody is picked and the list does not change.
    const std::vector<Case> cases = {
        {"", {{"1", "A", "", false}, {"2", "B", "", false}}, "A", "1"},
        {"1", {{"1", "A", "", false}, {"2", "B", "", false}}, "B", "1,2"},
        {"1,2", {{"1", "A", "", false}, {"2", "B", "", false}}, "", "1,2"},
        {"", {}, "", ""},
        {"", {{"x,y", "Bad", "", false}, {"3", "C", "", false}}, "C", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        kit::reset();
        // A new object per row, so its friend name starts empty and cannot be left from the row
        // before.
        GameFacebook fb;
        store()->setStringForKey("GMSDK_face_listfriend", c.saved);
        kit::Facebook::queueEvent(kit::FacebookEvent::friendsFetched(true, c.friends));
        frame();
        EXPECT_EQ(fb.friendName(), c.picked);
        EXPECT_EQ(friendIds(), c.after);
        // The one request is for the picked friend's picture; with no pick there is nothing to ask
        // for.
        EXPECT_EQ(kit::Facebook::graphRequests().size(), c.picked.empty() ? 0u : 1u);
    }
}

TEST_F(servicesGameFacebook, GoldIsAddedFromItsDefaultAndNeverOverflows) {
    // INT_MIN marks a missing key, which counts as 3 and ends at 53. A stored 0 is a real amount
    // and ends at 50, so the default must not replace it. The last row would pass INT_MAX by 40
    // and stops there instead.
    const std::vector<std::pair<int, int>> cases = {{INT_MIN, 53}, {0, 50}, {10, 60}, {INT_MAX - 10, INT_MAX}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        kit::reset();
        GameFacebook fb;
        if (before == INT_MIN) {
            store()->deleteValueForKey("gold");
        } else {
            store()->setIntegerForKey("gold", before);
        }
        kit::Facebook::queueEvent(kit::FacebookEvent::inviteByIds(true));
        frame();
        EXPECT_EQ(store()->getIntegerForKey("gold", -1), after);
    }
}

TEST_F(servicesGameFacebook, TwoInitsLeaveOneListener) {
    GameFacebook fb;  // the constructor initialises once
    fb.init();
    kit::Facebook::queueEvent(kit::FacebookEvent::login(true));
    frame();
    // With two listeners the login would be handled twice and ask for the friend list twice.
    EXPECT_EQ(kit::Facebook::graphRequests().size(), 1u);
}

TEST_F(servicesGameFacebook, OperationsTheGameDoesNotReach) {
    struct Case {
        const char* name;
        bool loggedIn;
        Strings permissions;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*op)(GameFacebook&);
        Strings expected;  // record after the op, getters included
    };
    // The records show where each operation stops. An invitation without a login or permission
    // just asks for it and goes no further, while the score is posted right after the permission
    // request. Updating friends while logged out ends at the login check and starts no login.
    const std::vector<Case> cases = {
        {"invite logged out", false, {}, [](GameFacebook& f) { f.inviteFriends(); },
         {"facebook.isLoggedIn", "facebook.login user_friends"}},
        {"invite without permission", true, {}, [](GameFacebook& f) { f.inviteFriends(); },
         {"facebook.isLoggedIn", "facebook.getPermissionList", "facebook.requestReadPermissions user_friends"}},
        {"invite", true, {"user_friends"}, [](GameFacebook& f) { f.inviteFriends(); },
         {"facebook.isLoggedIn", "facebook.getPermissionList",
          "facebook.api me/invitable_friends GET fields=id&limit=1000 invitable_friends"}},
        {"update friends", true, {"user_friends"}, [](GameFacebook& f) { f.updateFriend(); },
         {"facebook.isLoggedIn", "facebook.getPermissionList", "facebook.fetchFriends"}},
        {"update friends logged out", false, {}, [](GameFacebook& f) { f.updateFriend(); },
         {"facebook.isLoggedIn"}},
        {"scores without permission", true, {}, [](GameFacebook& f) { f.pushHighScores("42"); },
         {"facebook.getPermissionList", "facebook.requestPublishPermissions publish_actions",
          "facebook.api me/scores POST score=42 postScore"}},
        {"log out", true, {}, [](GameFacebook& f) { f.logOutFace(); }, {"facebook.isLoggedIn", "facebook.logout"}},
        {"log out when out", false, {}, [](GameFacebook& f) { f.logOutFace(); }, {"facebook.isLoggedIn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::reset();
        GameFacebook fb;
        // Set before the record is cleared, so neither this nor the construction shows up in the
        // expected calls.
        kit::Facebook::setLoggedIn(c.loggedIn, c.permissions);
        kit::clearRecord();
        c.op(fb);
        EXPECT_EQ(kit::record(), c.expected);
    }
}

TEST_F(servicesGameFacebook, ScreenCaptureSharesAPhotoOnlyWhenTheFileExists) {
    GameFacebook fb;
    int called = 0;
    fb.captureScreen([&] { ++called; });  // logged out: a login, and the callback at once
    EXPECT_EQ(called, 1);
    EXPECT_EQ(kit::record().back(), "facebook.login user_friends");

    const std::string shot = dir_ + "/screen.png";
    // Stands in for the engine's capture: it creates an empty file and reports at once, so the
    // callback has already run when captureScreen returns. The file lies in the test's own
    // directory and goes away with it.
    GameFacebook::setScreenCapturer([&](const std::string&, std::function<void(bool, const std::string&)> done) {
        FILE* f = std::fopen(shot.c_str(), "w");
        if (f) std::fclose(f);
        done(true, shot);
    });
    kit::Facebook::setLoggedIn(true);
    fb.captureScreen([&] { ++called; });
    EXPECT_EQ(called, 2);
    ASSERT_EQ(kit::Facebook::shares().size(), 1u);
    EXPECT_EQ(kit::Facebook::shares()[0].type, kit::ShareInfo::Type::Photo);
    EXPECT_EQ(kit::Facebook::shares()[0].image, shot);

    // The first call claims success but the file is missing; the second has the file but reports
    // failure. Neither shares, yet each runs the callback, which takes the count from 2 to 4.
    fb.afterCaptureScreen(true, dir_ + "/missing.png");
    fb.afterCaptureScreen(false, shot);
    EXPECT_EQ(kit::Facebook::shares().size(), 1u);
    EXPECT_EQ(called, 4);

    // The capturer belongs to the class and not to fb, so it would outlive this test while holding
    // a reference to the local path.
    GameFacebook::setScreenCapturer(nullptr);  // this engine cannot capture: a failure, a frame later
    fb.captureScreen([&] { ++called; });
    // The failure must not call back from inside captureScreen, so the count is still 4 here.
    EXPECT_EQ(called, 4);
    frame(2);
    EXPECT_EQ(called, 5);
    EXPECT_EQ(kit::Facebook::shares().size(), 1u);
}

TEST_F(servicesGameFacebook, StoredFriendListIsReadOnlyWhenItHasTheRightShape) {
    struct Case {
        std::string json;
        std::vector<FriendInfo> expected;
    };
    // A field of the wrong type becomes an empty string and its entry stays, so the second row
    // keeps two blank friends. The bare 7 is no object and is dropped. A wrong root, or data that
    // is not an array, gives no friends at all.
    const std::vector<Case> cases = {
        {R"({"data":[{"id":"1","name":"Ann","picture":{"data":{"url":"http://p/1.png"}}},{"id":"2","name":"Bo"}]})",
         {{"1", "Ann", "http://p/1.png"}, {"2", "Bo", ""}}},
        {R"({"data":[{"id":1,"name":["x"],"picture":{"data":"u"}},7,{"picture":[]}]})", {{"", "", ""}, {"", "", ""}}},
        {R"({"data":{"id":"1"}})", {}},
        {R"([{"id":"1"}])", {}},
        {"garbage", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GameFacebook fb;
        store()->setStringForKey("listFriends", c.json);
        fb.getListInfoFriends();
        // Must stop on a mismatch, since the loop below indexes the list by the expected count.
        ASSERT_EQ(fb.friendList().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(fb.friendList()[i].id, c.expected[i].id);
            EXPECT_EQ(fb.friendList()[i].name, c.expected[i].name);
            EXPECT_EQ(fb.friendList()[i].pictureUrl, c.expected[i].pictureUrl);
        }
    }
    EXPECT_TRUE(GameFacebook().checkIsJson("{\"a\":1}"));
    // Valid JSON, but the root has to be an object, as in the replies this class reads.
    EXPECT_FALSE(GameFacebook().checkIsJson("[1]"));
    EXPECT_FALSE(GameFacebook().checkIsJson(""));
}

TEST_F(servicesGameFacebook, ADownloadedPictureIsStoredUnderANameOfOurOwn) {
    // Four bytes for each pixel of a 4 by 3 picture, 48 in all.
    std::vector<uint8_t> rgba(4 * 3 * 4, 90);
    ASSERT_TRUE(tw::Image::saveToPNG(dir_ + "/src.png", 4, 3, rgba));
    std::ifstream in(dir_ + "/src.png", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. The empty braces
    // are the end iterator.
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    // Both pictures are answered with status 200, so only the content can tell that the bad one is
    // not an image.
    twtest::HttpServer server([&](const twtest::HttpServerRequest& r) -> twtest::HttpServerReply {
        if (r.target.rfind("/bad", 0) == 0) return {200, "not a picture", {}};
        return {200, png, {}};
    });
    // One level below the test's directory, so a file written beside this folder instead of inside
    // it still turns up in the scan below.
    const std::string writable = dir_ + "/writable/";
    std::filesystem::create_directories(writable);
    // The path belongs to the shared FileUtils object, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string oldWritable = tw::FileUtils::getInstance()->getWritablePath();
    tw::FileUtils::getInstance()->setWritablePath(writable);

    // Steps to parent directories stand in both the path and the query, so a file name taken from
    // either part would carry them along.
    const std::string url = server.base() + "/../../escape.png?name=../../../evil.png";
    const std::string bad = server.base() + "/bad.png";
    GameFacebook fb;
    fb.downloadImage(url);
    fb.downloadImage(bad);
    fb.downloadImage("file:///etc/hostname");  // refused: not http
    // A request seen by the server is not yet a reply handled by the game, hence the second
    // condition. The count of exactly 2 also shows that the file address was never sent there.
    ASSERT_TRUE(frameUntil([&] { return server.requests().size() == 2 &&
                                        tw::HttpClient::getInstance()->pendingCount() == 0; }));

    // The same function that names the file is asked for the name, which has to hold no slash and
    // to differ between the two addresses.
    const std::string name = GameFacebook::imageFileForUrl(url);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_NE(name, GameFacebook::imageFileForUrl(bad));
    std::vector<std::string> written;
    // Searches the whole test directory and leaves out the source picture, so a file in the wrong
    // folder, or one saved for the bad reply, would make the list differ.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_))
        if (e.is_regular_file() && e.path().extension() == ".png" && e.path().filename() != "src.png")
            written.push_back(e.path().string());
    EXPECT_EQ(written, std::vector<std::string>{writable + name});
    tw::Image saved;
    // Decoding the file shows that a usable picture was stored, and its width matches the one
    // served.
    EXPECT_TRUE(saved.initWithImageFile(writable + name));
    EXPECT_EQ(saved.getWidth(), 4);
    tw::FileUtils::getInstance()->setWritablePath(oldWritable);
}

}  // namespace
