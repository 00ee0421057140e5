#pragma once
// The Facebook service behind every Share button. Sharing logs in first when needed; a login
// starts the invitation chain (invitable friends -> invitations -> "gold" -> friend list -> one
// remembered friend id).
#include <functional>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "kit/Facebook.h"

struct FriendInfo {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

class GameFacebook : public kit::FacebookListener, public Singleton<GameFacebook> {
public:
    GameFacebook();
    void onCreate() override {}

    void init();

    // --- reached from the screens ------------------------------------------------------------
    void processShareLinkWithDialog();
    void processShareLinkWithDialog(const std::string& link, const std::string& image);
    void processInviteFriends();
    void proccessFetchFriends();
    void saveIDFriendOnDisk(const std::string& id);
    std::vector<std::string> getIDFriendOnDisk();
    bool checkID(const std::string& id);

    // --- not reached by the running game -----------------------------------------------------
    void captureScreen(std::function<void()> callback);
    void afterCaptureScreen(bool succeed, const std::string& outputFile);
    void logOutFace();
    void requestPermission();
    bool checkPermission();
    void updateFriend();
    void inviteFriends();
    void pushHighScores(const std::string& score);
    void getListUserScore();
    void downloadImage(const std::string& url);
    bool checkIsJson(const std::string& text);
    void getListInfoFriends();

    // The invitation step on a graph reply tagged "invitable_friends". False (store untouched)
    // when the reply is not JSON or has no array "data".
    bool handleInvitableFriends(const std::string& json);

    // How the screen is captured into a file: calls done(succeeded, path) later, on the main
    // thread. The default (also restored by an empty capturer) reports a failure: the engine
    // offers no capture yet.
    using ScreenCapturer = std::function<void(const std::string& file, std::function<void(bool, const std::string&)> done)>;
    static void setScreenCapturer(ScreenCapturer capturer);

    // Where downloadImage stores a picture: a name of our own inside the writable folder,
    // derived from the address, never taken from it.
    static std::string imageFileForUrl(const std::string& url);

    const std::string& friendName() const { return friendName_; }
    const std::vector<FriendInfo>& friendList() const { return listFriends_; }

    // --- kit::FacebookListener ---------------------------------------------------------------
    void onLogin(bool ok, const std::string& message) override;
    void onPermission(bool ok, const std::string& message) override {}
    void onShareSucceeded(const std::string& json) override {}
    void onShareFailed(const std::string& message) override {}
    void onShareCancelled() override {}
    void onGraphResponse(const std::string& tag, const std::string& json) override;
    void onInvitableFriends(const std::string& json) override {}
    void onFriendsFetched(bool ok, const std::string& message) override;
    void onInviteByIdsFinished(bool ok, const std::string& message) override;
    void onInviteFinished(bool ok, const std::string& message) override;
    void onUserInfo(const kit::FacebookUser& user) override {}

private:
    void rewardInvitation();

    std::string friendName_;
    std::vector<FriendInfo> listFriends_;
    std::vector<FriendInfo> unusedList_;
    std::function<void()> captureCallback_;
};

// Store keys.
extern const char* const kKeyIndexOfInvite;  // "indexOfinvite"
extern const char* const kKeyFriendIds;      // "GMSDK_face_listfriend"
extern const char* const kKeyGold;           // "gold"
extern const char* const kKeyListFriends;    // "listFriends"
