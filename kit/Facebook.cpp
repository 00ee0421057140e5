/*
 * Models a Facebook session in memory, with requests and answers kept apart. A call records itself
 * through detail::note and, where it has something to keep, stores it in one shared State under a
 * mutex; it does not produce a result by itself. Answers come in through queueEvent: deliver runs
 * later, applies login, permission and friend results to the State, writes a trace line and calls
 * the listener. Login, permission, share, graph and invite-by-id requests are dropped with a
 * warning until init has run. A login or permission request has to precede its event, because the
 * event grants what the request left pending.
 */
#include "kit/Facebook.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "kit/Kit.h"

namespace kit {

namespace {

const char* kTag = "kit";

struct State {
    // Guards all the fields below. deliver releases it before it calls the listener.
    std::recursive_mutex mutex;
    bool initialized = false;
    FacebookListener* listener = nullptr;
    bool loggedIn = false;
    std::vector<std::string> permissions;
    // Overwritten by a newer login call and emptied by the next Login event, whether that succeeds
    // or fails.
    std::vector<std::string> pendingLogin;       // read permissions of the login under way
    std::vector<std::string> pendingPermissions; // of the permission request under way
    std::vector<FacebookUser> friends;
    // Filled by both share() and dialog(), in call order.
    std::vector<ShareInfo> shares;
    std::vector<GraphRequest> graph;
    std::vector<Invitation> invitations;
};

// Never freed: a listener in static storage may unregister itself while the process exits.
State& state() {
    static State* s = new State();
    return *s;
}

// The separator goes in front of each element but the first, so {"a", "b"} gives "a,b" and an
// empty list gives an empty string.
std::string join(const std::vector<std::string>& v, const char* sep = ",") {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += sep;
        out += v[i];
    }
    return out;
}

std::string describe(const ShareInfo& info) {
    return tw::formatString("type=%d link=%s title=%s text=%s image=%s", static_cast<int>(info.type),
                            info.link.c_str(), info.title.c_str(), info.text.c_str(), info.image.c_str());
}

// Builds one "key=value" string joined with "&", such as "fields=id&limit=5". Keys and values go
// in as they are, without URL encoding.
std::string describe(const GraphParams& params) {
    std::string out;
    for (const auto& [k, v] : params) {
        if (!out.empty()) out += "&";
        out += k + "=" + v;
    }
    return out;
}

// Adds only what is not held yet and keeps the order. With "email" held, granting {"email",
// "user_friends"} leaves "email", "user_friends". The caller holds the lock.
void grant(State& s, const std::vector<std::string>& perms) {
    for (const std::string& p : perms)
        if (std::find(s.permissions.begin(), s.permissions.end(), p) == s.permissions.end())
            s.permissions.push_back(p);
}

const char* kindName(FacebookEvent::Kind k) {
    switch (k) {
        case FacebookEvent::Kind::Login: return "login";
        case FacebookEvent::Kind::Permission: return "permission";
        case FacebookEvent::Kind::ShareSucceeded: return "shareSucceeded";
        case FacebookEvent::Kind::ShareFailed: return "shareFailed";
        case FacebookEvent::Kind::ShareCancelled: return "shareCancelled";
        case FacebookEvent::Kind::Graph: return "graph";
        case FacebookEvent::Kind::InvitableFriends: return "invitableFriends";
        case FacebookEvent::Kind::FriendsFetched: return "friendsFetched";
        case FacebookEvent::Kind::InviteByIds: return "inviteByIds";
        case FacebookEvent::Kind::Invite: return "invite";
        case FacebookEvent::Kind::UserInfo: return "userInfo";
        case FacebookEvent::Kind::GiftRequest: return "giftRequest";
        case FacebookEvent::Kind::GiftSent: return "giftSent";
        case FacebookEvent::Kind::GameRequest: return "gameRequest";
    }
    return "?";
}

// Updates the state under the lock, then traces, then calls the listener with the lock released,
// so a callback that reads the session sees the result of its own event.
void deliver(const FacebookEvent& e) {
    State& s = state();
    FacebookListener* l = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        switch (e.kind) {
            case FacebookEvent::Kind::Login:
                // A failed login does not log out: loggedIn and the permissions already granted
                // stay as they were.
                if (e.ok) {
                    s.loggedIn = true;
                    grant(s, s.pendingLogin);
                }
                // Cleared on failure too, so that a later successful Login event cannot grant the
                // permissions of a request that failed.
                s.pendingLogin.clear();
                break;
            case FacebookEvent::Kind::Permission:
                // The event itself carries no permission names; what is granted comes from the
                // last request. Without a pending request a success adds nothing.
                if (e.ok) grant(s, s.pendingPermissions);
                s.pendingPermissions.clear();
                break;
            case FacebookEvent::Kind::FriendsFetched:
                // A failed fetch leaves the earlier list in place.
                if (e.ok) s.friends = e.friends;
                break;
            // The other kinds change no state and only pass their answer to the listener.
            default: break;
        }
        l = s.listener;
    }
    // The trace line holds the kind, 1 or 0 for the outcome, and the tag if there is one: a graph
    // answer tagged "me" reads "facebook.graph 1 me". The message text is left out.
    std::string text = std::string("facebook.") + kindName(e.kind) + (e.ok ? " 1" : " 0");
    if (!e.tag.empty()) text += " " + e.tag;
    detail::traceEvent(text);
    // The state change and the trace above happen with or without a listener.
    if (!l) return;
    switch (e.kind) {
        case FacebookEvent::Kind::Login: l->onLogin(e.ok, e.text); break;
        case FacebookEvent::Kind::Permission: l->onPermission(e.ok, e.text); break;
        case FacebookEvent::Kind::ShareSucceeded: l->onShareSucceeded(e.text); break;
        case FacebookEvent::Kind::ShareFailed: l->onShareFailed(e.text); break;
        case FacebookEvent::Kind::ShareCancelled: l->onShareCancelled(); break;
        case FacebookEvent::Kind::Graph: l->onGraphResponse(e.tag, e.text); break;
        case FacebookEvent::Kind::InvitableFriends: l->onInvitableFriends(e.text); break;
        case FacebookEvent::Kind::FriendsFetched: l->onFriendsFetched(e.ok, e.text); break;
        case FacebookEvent::Kind::InviteByIds: l->onInviteByIdsFinished(e.ok, e.text); break;
        case FacebookEvent::Kind::Invite: l->onInviteFinished(e.ok, e.text); break;
        case FacebookEvent::Kind::UserInfo: l->onUserInfo(e.user); break;
        case FacebookEvent::Kind::GiftRequest: l->onGiftRequest(e.ok, e.text); break;
        case FacebookEvent::Kind::GiftSent: l->onGiftSent(e.ok, e.text); break;
        case FacebookEvent::Kind::GameRequest: l->onGameRequest(e.ok, e.text); break;
    }
}

// Gate for the calls that store a request. The caller already holds the lock, and each has noted
// its call beforehand, so an ignored call is still on record.
bool ready(State& s, const char* call) {
    if (s.initialized) return true;
    TW_LOGW(kTag, "facebook.%s before init: ignored", call);
    return false;
}

// Common base of the event factories. The friends and user fields keep their defaults;
// friendsFetched and userInfo fill them in afterwards.
FacebookEvent make(FacebookEvent::Kind kind, bool ok, std::string text, std::string tag = "") {
    FacebookEvent e;
    e.kind = kind;
    e.ok = ok;
    e.text = std::move(text);
    e.tag = std::move(tag);
    return e;
}

}  // namespace

// Unregisters on destruction, so deliver does not call into a destroyed listener.
FacebookListener::~FacebookListener() { Facebook::forgetListener(this); }

// This body and the two below only log the outcome, so a listener that has no use for these
// answers can leave them as they are.
void FacebookListener::onGiftRequest(bool ok, const std::string& message) {
    TW_LOGI(kTag, "gift request: %s %s", ok ? "ok" : "failed", message.c_str());
}
void FacebookListener::onGiftSent(bool ok, const std::string& message) {
    TW_LOGI(kTag, "gift sent: %s %s", ok ? "ok" : "failed", message.c_str());
}
void FacebookListener::onGameRequest(bool ok, const std::string& message) {
    TW_LOGI(kTag, "game request: %s %s", ok ? "ok" : "failed", message.c_str());
}

using K = FacebookEvent::Kind;
FacebookEvent FacebookEvent::login(bool ok, std::string m) { return make(K::Login, ok, std::move(m)); }
FacebookEvent FacebookEvent::permission(bool ok, std::string m) { return make(K::Permission, ok, std::move(m)); }
// The three share outcomes fix the ok flag themselves: 1 in the trace for success, 0 for failure
// and for cancelling.
FacebookEvent FacebookEvent::shareSucceeded(std::string json) { return make(K::ShareSucceeded, true, std::move(json)); }
FacebookEvent FacebookEvent::shareFailed(std::string m) { return make(K::ShareFailed, false, std::move(m)); }
FacebookEvent FacebookEvent::shareCancelled() { return make(K::ShareCancelled, false, ""); }
FacebookEvent FacebookEvent::graph(std::string tag, std::string json) {
    // The response goes into text and the tag into tag, the reverse of the parameter order.
    return make(K::Graph, true, std::move(json), std::move(tag));
}
FacebookEvent FacebookEvent::invitableFriends(std::string json) { return make(K::InvitableFriends, true, std::move(json)); }
FacebookEvent FacebookEvent::friendsFetched(bool ok, std::vector<FacebookUser> friends, std::string m) {
    FacebookEvent e = make(K::FriendsFetched, ok, std::move(m));
    // The list is attached even when ok is false, but deliver stores it only on success.
    e.friends = std::move(friends);
    return e;
}
FacebookEvent FacebookEvent::inviteByIds(bool ok, std::string m) { return make(K::InviteByIds, ok, std::move(m)); }
FacebookEvent FacebookEvent::invite(bool ok, std::string m) { return make(K::Invite, ok, std::move(m)); }
FacebookEvent FacebookEvent::userInfo(FacebookUser user) {
    FacebookEvent e = make(K::UserInfo, true, "");
    e.user = std::move(user);
    return e;
}
FacebookEvent FacebookEvent::giftRequest(bool ok, std::string m) { return make(K::GiftRequest, ok, std::move(m)); }
FacebookEvent FacebookEvent::giftSent(bool ok, std::string m) { return make(K::GiftSent, ok, std::move(m)); }
FacebookEvent FacebookEvent::gameRequest(bool ok, std::string m) { return make(K::GameRequest, ok, std::move(m)); }

void Facebook::init() {
    detail::note("facebook.init");
    detail::ensurePump();
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Repeating init is harmless: it only sets the flag again and leaves the session data alone.
    s.initialized = true;
}

void Facebook::setListener(FacebookListener* listener) {
    detail::note("facebook.setListener");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // A single slot: a new listener replaces the earlier one, and ownership stays with the caller.
    s.listener = listener;
}

void Facebook::removeListener() {
    detail::note("facebook.removeListener");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.listener = nullptr;
}

bool Facebook::isLoggedIn() {
    detail::note("facebook.isLoggedIn");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.loggedIn;
}

void Facebook::login(const std::vector<std::string>& readPermissions) {
    detail::note("facebook.login", join(readPermissions));
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "login")) return;
    // Nobody is logged in yet. After login({"email"}), a queued FacebookEvent::login(true, "")
    // sets loggedIn and grants "email".
    s.pendingLogin = readPermissions;
}

void Facebook::logout() {
    detail::note("facebook.logout");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Needs no init. The friend list and the recorded requests survive a logout.
    s.loggedIn = false;
    s.permissions.clear();
}

void Facebook::requestReadPermissions(const std::vector<std::string>& permissions) {
    detail::note("facebook.requestReadPermissions", join(permissions));
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "requestReadPermissions")) return;
    // Read and publish requests share this one slot, so a second request made before the
    // Permission event replaces the first, and only the second is granted.
    s.pendingPermissions = permissions;
}

void Facebook::requestPublishPermissions(const std::vector<std::string>& permissions) {
    detail::note("facebook.requestPublishPermissions", join(permissions));
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "requestPublishPermissions")) return;
    // Replaces any read request still waiting, since one Permission event answers whichever came
    // last.
    s.pendingPermissions = permissions;
}

std::vector<std::string> Facebook::getPermissionList() {
    detail::note("facebook.getPermissionList");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Returns a copy in the order the permissions were granted, so the caller may keep it while
    // the session changes.
    return s.permissions;
}

void Facebook::share(const ShareInfo& info) {
    detail::note("facebook.share", describe(info));
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "share")) return;
    // Only recorded. The outcome reaches the listener through a queued share event, which does not
    // remove this entry.
    s.shares.push_back(info);
}

void Facebook::dialog(const ShareInfo& info) {
    detail::note("facebook.dialog", describe(info));
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "dialog")) return;
    // Goes into the same list as share(), so shares() does not tell the two apart; the noted call
    // name does.
    s.shares.push_back(info);
}

void Facebook::api(const std::string& path, const std::string& method, const GraphParams& params,
                   const std::string& tag) {
    // Noted as path, method, parameters and tag with spaces between, for example "me GET fields=id
    // profile".
    detail::note("facebook.api", path + " " + method + " " + describe(params) + " " + tag);
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "api")) return;
    // The tag is kept with the request so that a Graph event queued with the same tag can be
    // matched to it in onGraphResponse.
    s.graph.push_back({path, method, params, tag});
}

// Leaves the list alone: getFriends changes only after a successful FriendsFetched event or a
// setFriends call.
void Facebook::fetchFriends() { detail::note("facebook.fetchFriends"); }

std::vector<FacebookUser> Facebook::getFriends() {
    detail::note("facebook.getFriends");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.friends;
}

void Facebook::inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                          const std::string& text) {
    detail::note("facebook.inviteFriendsWithInviteIds", join(ids) + " title=" + title + " text=" + text);
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!ready(s, "inviteFriendsWithInviteIds")) return;
    // Each call adds one entry holding all its ids; the answer is a separate InviteByIds event.
    s.invitations.push_back({ids, title, text});
}

// Noted only: it adds nothing to invitations() and does not check for init. The answer comes as an
// Invite event.
void Facebook::inviteFriends(const std::string& appLink, const std::string& previewImage) {
    detail::note("facebook.inviteFriends", appLink + " " + previewImage);
}

// Also noted only; the friends arrive as text in an InvitableFriends event.
void Facebook::requestInvitableFriends(const GraphParams& params) {
    detail::note("facebook.requestInvitableFriends", describe(params));
}

std::string Facebook::getUserID() {
    detail::note("facebook.getUserID");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // A fixed id stands for whoever is logged in, and it disappears again on logout.
    return s.loggedIn ? "desktop-user" : "";
}

std::string Facebook::getAccessToken() {
    detail::note("facebook.getAccessToken");
    return "";
}

// This and the functions below do not go through detail::note, so inspecting or setting up the
// session leaves no entry among the recorded calls.
bool Facebook::isInitialized() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.initialized;
}

FacebookListener* Facebook::listener() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.listener;
}

void Facebook::setLoggedIn(bool loggedIn, std::vector<std::string> permissions) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.loggedIn = loggedIn;
    // Replaces the list where grant would add to it. With loggedIn false the given permissions are
    // dropped, which matches what logout leaves.
    s.permissions = loggedIn ? std::move(permissions) : std::vector<std::string>{};
}

void Facebook::setFriends(std::vector<FacebookUser> friends) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Takes effect at once, without an event, so onFriendsFetched is not called.
    s.friends = std::move(friends);
}

std::vector<ShareInfo> Facebook::shares() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // A copy of everything recorded since the last reset; reading does not empty the list.
    return s.shares;
}

std::vector<GraphRequest> Facebook::graphRequests() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.graph;
}

std::vector<Invitation> Facebook::invitations() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.invitations;
}

void Facebook::queueEvent(FacebookEvent event) {
    // The event is moved into the closure. Its state changes wait for deliver, so isLoggedIn keeps
    // its old answer right after a login event is queued.
    detail::post([e = std::move(event)] { deliver(e); });
}

void Facebook::forgetListener(FacebookListener* listener) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Compared first, so destroying a listener that was already replaced leaves the current one
    // registered.
    if (s.listener == listener) s.listener = nullptr;
}

namespace detail {
// Puts each field back to its starting value, so init and setListener are needed again. A new
// field in State has to be cleared here too, or it carries over into the next session.
void resetFacebook() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.initialized = false;
    s.listener = nullptr;
    s.loggedIn = false;
    s.permissions.clear();
    s.pendingLogin.clear();
    s.pendingPermissions.clear();
    s.friends.clear();
    s.shares.clear();
    s.graph.clear();
    s.invitations.clear();
}
}  // namespace detail

}  // namespace kit
