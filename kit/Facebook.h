#pragma once
// The kit's Facebook module: login and permissions, link and photo share, graph requests, the
// friend list and invitations.
//
// Stand-in behaviour: no network. Calls are recorded and change only what the call itself decides
// (a logout logs out at once). Everything that would come back from the network (a login result,
// a graph reply, the friend list) arrives as a queued event.
#include <map>
#include <string>
#include <vector>

namespace kit {

struct FacebookUser {
    std::string id;
    std::string name;
    std::string pictureUrl;
    bool installed = false;  // the user has the game too
};

// What the share dialog is asked to show.
struct ShareInfo {
    enum class Type { Link = 1, Photo = 2 };
    Type type = Type::Link;
    std::string link;
    std::string title;
    std::string text;
    std::string image;  // an address for a link, a file path for a photo
};

// Graph request parameters, name -> value.
using GraphParams = std::map<std::string, std::string>;

class FacebookListener {
public:
    virtual ~FacebookListener();
    virtual void onLogin(bool ok, const std::string& message) = 0;
    virtual void onPermission(bool ok, const std::string& message) = 0;
    virtual void onShareSucceeded(const std::string& json) = 0;
    virtual void onShareFailed(const std::string& message) = 0;
    virtual void onShareCancelled() = 0;
    virtual void onGraphResponse(const std::string& tag, const std::string& json) = 0;
    virtual void onInvitableFriends(const std::string& json) = 0;
    virtual void onFriendsFetched(bool ok, const std::string& message) = 0;
    virtual void onInviteByIdsFinished(bool ok, const std::string& message) = 0;
    virtual void onInviteFinished(bool ok, const std::string& message) = 0;
    virtual void onUserInfo(const FacebookUser& user) = 0;
    // Defaults: one info line each.
    virtual void onGiftRequest(bool ok, const std::string& message);
    virtual void onGiftSent(bool ok, const std::string& message);
    virtual void onGameRequest(bool ok, const std::string& message);
};

struct FacebookEvent {
    enum class Kind { Login, Permission, ShareSucceeded, ShareFailed, ShareCancelled, Graph, InvitableFriends,
                      FriendsFetched, InviteByIds, Invite, UserInfo, GiftRequest, GiftSent, GameRequest };
    Kind kind = Kind::Login;
    bool ok = false;
    std::string text;  // message, or a JSON reply
    std::string tag;   // graph requests
    std::vector<FacebookUser> friends;  // FriendsFetched: becomes the friend list when ok
    FacebookUser user;                  // UserInfo

    // A successful login also grants the permissions the pending login asked for.
    static FacebookEvent login(bool ok, std::string message = "");
    // A granted permission request adds the permissions it asked for.
    static FacebookEvent permission(bool ok, std::string message = "");
    static FacebookEvent shareSucceeded(std::string json = "{}");
    static FacebookEvent shareFailed(std::string message);
    static FacebookEvent shareCancelled();
    static FacebookEvent graph(std::string tag, std::string json);
    static FacebookEvent invitableFriends(std::string json);
    static FacebookEvent friendsFetched(bool ok, std::vector<FacebookUser> friends, std::string message = "");
    static FacebookEvent inviteByIds(bool ok, std::string message = "");
    static FacebookEvent invite(bool ok, std::string message = "");
    static FacebookEvent userInfo(FacebookUser user);
    static FacebookEvent giftRequest(bool ok, std::string message = "");
    static FacebookEvent giftSent(bool ok, std::string message = "");
    static FacebookEvent gameRequest(bool ok, std::string message = "");
};

struct GraphRequest {
    std::string path;
    std::string method;
    GraphParams params;
    std::string tag;
};

struct Invitation {
    std::vector<std::string> ids;
    std::string title;
    std::string text;
};

class Facebook {
public:
    // --- the calls the game makes -------------------------------------------------------------
    static void init();
    // One listener at a time: setting it again replaces the earlier one (never two).
    static void setListener(FacebookListener* listener);
    static void removeListener();
    static bool isLoggedIn();
    static void login(const std::vector<std::string>& readPermissions);
    static void logout();
    static void requestReadPermissions(const std::vector<std::string>& permissions);
    static void requestPublishPermissions(const std::vector<std::string>& permissions);
    static std::vector<std::string> getPermissionList();
    // Shares at once (no dialog) or through the share dialog.
    static void share(const ShareInfo& info);
    static void dialog(const ShareInfo& info);
    static void api(const std::string& path, const std::string& method, const GraphParams& params,
                    const std::string& tag);
    static void fetchFriends();
    static std::vector<FacebookUser> getFriends();
    static void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                           const std::string& text);
    static void inviteFriends(const std::string& appLink, const std::string& previewImage);
    static void requestInvitableFriends(const GraphParams& params);
    static std::string getUserID();
    static std::string getAccessToken();

    // --- what a test or script reads and drives --------------------------------------------------
    static bool isInitialized();
    static FacebookListener* listener();
    // Sets the state directly, as if an earlier session had logged in with these permissions.
    static void setLoggedIn(bool loggedIn, std::vector<std::string> permissions = {});
    static void setFriends(std::vector<FacebookUser> friends);
    static std::vector<ShareInfo> shares();        // share() and dialog() calls, in order
    static std::vector<GraphRequest> graphRequests();
    static std::vector<Invitation> invitations();  // inviteFriendsWithInviteIds calls, in order
    static void queueEvent(FacebookEvent event);
    static void forgetListener(FacebookListener* listener);
};

}  // namespace kit
