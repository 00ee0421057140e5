// Replies from outside, through the game code that reads them: the house-ads check and ad
// replies (over the HTTP client), the invitable-friends graph reply, the friend list kept in the
// store, and kit events as scripts write them (friend lists, graph replies, invitations, ad
// events). The first byte picks the reply, the rest is its text. Whatever arrives, nothing
// crashes, a negative frequency, a store page for something that is not a package or an address
// that is not http(s) is never kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "kit/Kit.h"
#include "services/GameAdmob.h"
#include "services/GameFacebook.h"
#include "services/NuAdsPlugin.h"
#include "services/ServiceSettings.h"

namespace {

std::string g_reply;

enum Mode { AdsCheck, AdReply, InvitableFriends, StoredFriendList, KitEvents, kModes };

void answerWith(const std::string& text) {
    g_reply = text;
    tw::HttpClient::getInstance()->dispatchReplies();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::quietLogs();
        tw::KeyValueStore::setPath(fuzz::scratch("tidewit-service-fuzz").string() + ".sqlite");
        fuzz::answerEveryRequestWith([] { return std::string_view(g_reply); });
        return true;
    }();
    (void)once;
    if (size == 0) return 0;
    const int mode = data[0] % kModes;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    kit::reset();
    GameAdmob::getInstance()->init();
    GameFacebook facebook;  // the listener of this run's kit events
    NuAdsPlugin* ads = NuAdsPlugin::getInstance();
    ads->init("vn.tidewit.game", "1");

    switch (mode) {
        case AdsCheck:
            g_reply = text;
            ads->requestCheckEnableAds();
            answerWith(text);
            if (ads->getAdFrequency() < 0) std::abort();
            break;
        case AdReply: {
            // Ads are on, so the interstitial request goes out.
            g_reply = "{\"s\":1}";
            ads->requestCheckEnableAds();
            answerWith(g_reply);
            g_reply = text;
            for (int type : {NuAdsPlugin::kAdTypeInterstitial, 2}) ads->requestHttpAds(type, [] {});
            answerWith(text);
            if (!ads->getLastAdPackage().empty() && !services::isValidPackageName(ads->getLastAdPackage())) std::abort();
            if (!ads->getLastAdUrl().empty() && !services::isHttpUrl(ads->getLastAdUrl())) std::abort();
            break;
        }
        case InvitableFriends:
            facebook.handleInvitableFriends(text);
            break;
        case StoredFriendList:
            tw::KeyValueStore::getInstance()->setStringForKey(kKeyListFriends, text);
            facebook.getListInfoFriends();
            for (const FriendInfo& f : facebook.friendList()) (void)f.pictureUrl.size();
            break;
        case KitEvents: {
            std::istringstream lines(text);
            std::string line;
            while (std::getline(lines, line)) kit::queueEventFromText(line);
            // Events may queue further events (a login starts the invitation chain).
            for (int round = 0; round < 4 && kit::queuedEventCount() > 0; ++round) kit::deliverQueuedEvents();
            for (const std::string& id : facebook.getIDFriendOnDisk())
                if (id.find(',') != std::string::npos) std::abort();
            break;
        }
    }
    tw::HttpClient::getInstance()->cancelByOwner(ads);
    tw::HttpClient::getInstance()->dispatchReplies();
    kit::reset();
    tw::ReleasePool::instance().drain();
    return 0;
}
