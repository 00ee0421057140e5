/*
 * Connects the game to Facebook: sharing, inviting friends, rewarding invitations and keeping
 * friend ids. Requests return at once and their results come back through the listener methods,
 * which start the next step. An invitation runs from login to processInviteFriends, to the graph
 * reply, to handleInvitableFriends, and ends in rewardInvitation once the kit reports success. The
 * steps share the key-value store, which holds the gold, the friend ids and the place reached in
 * the invitation list. The constructor registers this object as the kit's listener.
 */
#include "services/GameFacebook.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "services/JsonReply.h"
#include "services/ServiceSettings.h"

const char* const kKeyIndexOfInvite = "indexOfinvite";
const char* const kKeyFriendIds = "GMSDK_face_listfriend";
const char* const kKeyGold = "gold";
const char* const kKeyListFriends = "listFriends";

namespace {

const char* kTag = "facebook";
const std::string kPermissionFriends = "user_friends";
const std::string kPermissionPublish = "publish_actions";
const char* kTagInvitable = "invitable_friends";

constexpr int kInviteBatch = 50;     // ids per invitation run
constexpr int kInviteMinLeft = 10;   // fewer left than this: start again from the first friend
constexpr int kGoldPerInvite = 50;
constexpr int kGoldDefault = 3;

tw::KeyValueStore* store() { return tw::KeyValueStore::getInstance(); }

// Runs `fn` once at the start of the next frame.
void nextFrame(std::function<void()> fn) {
    // The handler must know its own id to remove itself, but the id exists only after it has been
    // added. The shared int bridges this: it is filled after the call and read when the handler
    // runs.
    auto id = std::make_shared<int>(0);
    *id = tw::Director::getInstance()->addFrameBeginHandler([id, fn = std::move(fn)] {
        // Removing the handler destroys this closure: work on copies from here on.
        std::function<void()> run = fn;
        tw::Director::getInstance()->removeFrameBeginHandler(*id);
        run();
    });
}

void captureUnavailable(const std::string& file, std::function<void(bool, const std::string&)> done) {
    TW_LOGW(kTag, "screen capture is not available");
    // The failure is reported a frame later, so `done` never runs before the function that asked
    // for the capture has returned.
    nextFrame([file, done = std::move(done)] { done(false, file); });
}

GameFacebook::ScreenCapturer& capturer() {
    // Created on first use and returned by reference, so setScreenCapturer can replace it by
    // assigning to the result.
    static GameFacebook::ScreenCapturer c = captureUnavailable;
    return c;
}

// The sum is made in long long, where two int values cannot overflow, and is then clamped:
// 2147483647 plus 50 stays 2147483647 instead of turning negative.
int addClamped(long long a, long long b) { return static_cast<int>(std::clamp(a + b, (long long)INT_MIN, (long long)INT_MAX)); }

}  // namespace

GameFacebook::GameFacebook() { init(); }

void GameFacebook::init() {
    kit::Facebook::init();
    kit::Facebook::setListener(this);
}

void GameFacebook::processShareLinkWithDialog() {
    // The login runs on its own; the dialog opens now without waiting for it.
    if (!kit::Facebook::isLoggedIn()) kit::Facebook::login({kPermissionFriends});
    processShareLinkWithDialog(services::storePageForPackage(services::kAppPackage), services::kShareImage);
}

void GameFacebook::processShareLinkWithDialog(const std::string& link, const std::string& image) {
    kit::ShareInfo info;
    info.type = kit::ShareInfo::Type::Link;
    info.link = link;
    info.title = "";
    info.text = services::kShareText;
    info.image = image;
    kit::Facebook::dialog(info);
}

void GameFacebook::processInviteFriends() {
    // Only sends the request. The tag is what lets onGraphResponse recognise the reply and pass it
    // to handleInvitableFriends.
    kit::Facebook::api("me/invitable_friends", "GET", {{"fields", "id"}, {"limit", "1000"}}, kTagInvitable);
}

void GameFacebook::proccessFetchFriends() {
    // The stored list is emptied before the fetch, so the ids of an earlier fetch do not make
    // onFriendsFetched pass over those friends.
    store()->setStringForKey(kKeyFriendIds, "");
    kit::Facebook::fetchFriends();
}

void GameFacebook::saveIDFriendOnDisk(const std::string& id) {
    // A comma would split one id into two when the list is read back.
    if (id.empty() || id.find(',') != std::string::npos) {
        TW_LOGW(kTag, "friend id \"%s\" not saved: empty or holds a comma", id.c_str());
        return;
    }
    // Ids are kept as one string joined by commas: adding 12 to "7,9" stores "7,9,12". Duplicates
    // are not looked for here; onFriendsFetched asks checkID first.
    std::string ids = store()->getStringForKey(kKeyFriendIds, "");
    if (!ids.empty()) ids += ",";
    ids += id;
    store()->setStringForKey(kKeyFriendIds, ids);
    store()->flush();
}

// Splits the stored string at its commas: "7,9" gives two ids. An empty string gives a vector with
// one empty entry, not an empty vector, so its size is not a count of friends.
std::vector<std::string> GameFacebook::getIDFriendOnDisk() {
    std::string ids = store()->getStringForKey(kKeyFriendIds, "");
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = ids.find(',', start);
        if (comma == std::string::npos) {
            out.push_back(ids.substr(start));
            return out;
        }
        out.push_back(ids.substr(start, comma - start));
        start = comma + 1;
    }
}

bool GameFacebook::checkID(const std::string& id) {
    std::vector<std::string> ids = getIDFriendOnDisk();
    // Whole ids are compared, which is why the string is split first: a plain text search for 12
    // would also match 123.
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Picks the next batch of friends and invites them. When it returns false the stored index has not
// moved and no invitation has been sent.
bool GameFacebook::handleInvitableFriends(const std::string& json) {
    services::Json doc;
    if (!services::parseJsonObject(json, doc, "invitable friends")) return false;
    const services::Json* data = services::arrayMember(doc, "data");
    if (!data) {
        TW_LOGW(kTag, "invitable friends: no array \"data\"");
        return false;
    }
    // Signed throughout: an index past the end must not wrap around.
    const long long n = static_cast<long long>(data->size());
    long long s = store()->getIntegerForKey(kKeyIndexOfInvite, 0);
    if (s < 0) s = 0;
    // With 120 friends the runs start at 0, 50 and 100; the third stores 150, which leaves -30, so
    // the fourth starts again at 0. A list shorter than 10 starts at 0 each time.
    if (n - s < kInviteMinLeft) s = 0;

    std::vector<std::string> ids;
    for (long long i = s; i < n && ids.size() < static_cast<std::size_t>(kInviteBatch); ++i) {
        // An entry without a string id is passed over and does not count toward the batch.
        const services::Json* id = services::stringMember((*data)[static_cast<std::size_t>(i)], "id");
        if (id) ids.push_back(services::text(*id));
    }
    // The index moves on before the invitations go out, so a cancelled or failed run is not
    // repeated with the same friends. It may pass the end of the list; the next run then resets
    // it.
    store()->setIntegerForKey(kKeyIndexOfInvite, addClamped(s, kInviteBatch));
    store()->flush();
    kit::Facebook::inviteFriendsWithInviteIds(ids, services::kInviteTitle, services::kInviteText);
    return true;
}

// Both invitation results end here. It also starts a new friend fetch, whose answer arrives later
// in onFriendsFetched.
void GameFacebook::rewardInvitation() {
    proccessFetchFriends();
    int gold = store()->getIntegerForKey(kKeyGold, kGoldDefault);
    // A player with no stored gold counts as having 3, so the first reward stores 53.
    store()->setIntegerForKey(kKeyGold, addClamped(gold, kGoldPerInvite));
    store()->flush();  // earned: must survive a kill
}

// --- listener ------------------------------------------------------------------------------

void GameFacebook::onLogin(bool ok, const std::string& message) {
    // This applies to a login started from any method here, so logging in for the share dialog or
    // a screen capture also asks for the invitable friends.
    if (ok) processInviteFriends();
}

void GameFacebook::onGraphResponse(const std::string& tag, const std::string& json) {
    if (tag == kTagInvitable) handleInvitableFriends(json);
}

void GameFacebook::onFriendsFetched(bool ok, const std::string& message) {
    std::vector<kit::FacebookUser> friends = kit::Facebook::getFriends();
    if (friends.empty()) return;
    for (const kit::FacebookUser& f : friends) {
        // The same test as in saveIDFriendOnDisk: an id that could not be saved would look new on
        // every fetch and keep the loop from reaching the next friend.
        if (f.id.empty() || f.id.find(',') != std::string::npos) continue;
        if (checkID(f.id)) continue;
        friendName_ = f.name;
        kit::Facebook::api(f.id, "GET", {{"fields", "picture"}}, "downloadIcon");
        saveIDFriendOnDisk(f.id);
        // One fetch handles one friend: the loop stops at the first id that is not stored yet.
        return;
    }
}

void GameFacebook::onInviteByIdsFinished(bool ok, const std::string& message) {
    if (ok) rewardInvitation();
}

void GameFacebook::onInviteFinished(bool ok, const std::string& message) {
    if (ok) rewardInvitation();
}

// --- operations the running game does not reach ----------------------------------------------

void GameFacebook::setScreenCapturer(ScreenCapturer c) {
    // An empty function restores the default, so capturer() always holds something that can be
    // called.
    capturer() = c ? std::move(c) : ScreenCapturer(captureUnavailable);
}

// Logged in, the callback waits for the capture to end. Otherwise a login is started and the
// callback runs at once, with no picture taken.
void GameFacebook::captureScreen(std::function<void()> callback) {
    captureCallback_ = std::move(callback);
    if (kit::Facebook::isLoggedIn()) {
        capturer()("screen.png", [this](bool ok, const std::string& path) { afterCaptureScreen(ok, path); });
        return;
    }
    kit::Facebook::login({kPermissionFriends});
    if (captureCallback_) captureCallback_();
}

void GameFacebook::afterCaptureScreen(bool succeed, const std::string& outputFile) {
    // The file is checked as well as the flag, since the photo dialog needs a picture that exists.
    if (succeed && !outputFile.empty() && tw::FileUtils::getInstance()->isFileExist(outputFile)) {
        kit::ShareInfo info;
        info.type = kit::ShareInfo::Type::Photo;
        info.image = outputFile;
        kit::Facebook::dialog(info);
    }
    // Runs after a failed capture too, so the caller is not left waiting; it is not told which of
    // the two happened.
    if (captureCallback_) captureCallback_();
}

void GameFacebook::logOutFace() {
    if (kit::Facebook::isLoggedIn()) kit::Facebook::logout();
}

void GameFacebook::requestPermission() { kit::Facebook::requestReadPermissions({kPermissionFriends}); }

bool GameFacebook::checkPermission() {
    std::vector<std::string> granted = kit::Facebook::getPermissionList();
    return std::find(granted.begin(), granted.end(), kPermissionFriends) != granted.end();
}

void GameFacebook::updateFriend() {
    if (kit::Facebook::isLoggedIn() && checkPermission()) proccessFetchFriends();
}

// Without a login it only starts one, and onLogin carries on with the invitations when that
// succeeds. With a login the friends permission decides between sending the request and asking for
// the permission.
void GameFacebook::inviteFriends() {
    if (!kit::Facebook::isLoggedIn()) {
        kit::Facebook::login({kPermissionFriends});
    } else if (checkPermission()) {
        processInviteFriends();
    } else {
        requestPermission();
    }
}

void GameFacebook::pushHighScores(const std::string& score) {
    if (!checkPermission()) kit::Facebook::requestPublishPermissions({kPermissionPublish});
    kit::Facebook::api("me/scores", "POST", {{"score", score}}, "postScore");
}

void GameFacebook::getListUserScore() {}

std::string GameFacebook::imageFileForUrl(const std::string& url) {
    // FNV-1a: a stable name per address, made only of hex digits.
    uint64_t h = 1469598103934665603ull;
    // Bytes are read as unsigned: a signed char above 127 would be sign-extended and change the
    // upper bits of the hash, giving another file name.
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Padding to 16 digits gives every name the same length, and no slash or other character of
    // the address reaches the file system.
    return tw::formatString("fb_picture_%016llx.png", static_cast<unsigned long long>(h));
}

void GameFacebook::downloadImage(const std::string& url) {
    tw::HttpRequest request;
    request.type = tw::HttpRequest::Type::Get;
    request.url = url;
    // The tag carries the address to the callback, which derives the file name from it.
    request.tag = url;
    request.callback = [](const tw::HttpResponse& response) {
        if (!response.succeed) {
            TW_LOGW(kTag, "picture download failed: %s", response.errorBuffer.c_str());
            return;
        }
        tw::Image image;
        // The data is decoded before anything is written, so a reply that is not a picture, such
        // as an error page, leaves no file.
        if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(response.data.data()), response.data.size(),
                                     "downloaded picture"))
            return;
        std::string path = tw::FileUtils::getInstance()->getWritablePath() + imageFileForUrl(response.tag);
        image.saveToFile(path, true);
    };
    if (!tw::HttpClient::getInstance()->send(std::move(request)))
        TW_LOGW(kTag, "picture address refused: %s", url.c_str());
}

// Looks at the first character alone: "{abc" passes, while an array or an object after a leading
// space does not. Real parsing is left to parseJsonObject.
bool GameFacebook::checkIsJson(const std::string& text) { return !text.empty() && text[0] == '{'; }

void GameFacebook::getListInfoFriends() {
    std::string text = store()->getStringForKey(kKeyListFriends, "");
    store()->flush();
    // The list is read into memory once; when it already has entries, a later call keeps them and
    // does not add them twice.
    if (text.empty() || !listFriends_.empty()) return;
    services::Json doc;
    if (!services::parseJsonObject(text, doc, "stored friend list")) return;
    const services::Json* data = services::arrayMember(doc, "data");
    if (!data) return;
    for (const services::Json& entry : *data) {
        if (!entry.is_object()) continue;
        FriendInfo info;
        // Each field is optional: a missing or non-string one stays empty and the friend is still
        // added. The picture address lies two objects deeper, under "picture" and then "data".
        if (const services::Json* v = services::stringMember(entry, "id")) info.id = services::text(*v);
        if (const services::Json* v = services::stringMember(entry, "name")) info.name = services::text(*v);
        if (const services::Json* pic = services::objectMember(entry, "picture"))
            if (const services::Json* pd = services::objectMember(*pic, "data"))
                if (const services::Json* url = services::stringMember(*pd, "url"))
                    info.pictureUrl = services::text(*url);
        listFriends_.push_back(std::move(info));
    }
}
