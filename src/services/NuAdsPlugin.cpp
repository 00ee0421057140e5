/*
 * Fetches house ads over HTTP and carries an interstitial from the frequency draw to the tap or
 * skip. showInterstial starts a Chain with the caller's action and scene; requestHttpAds then
 * fills the last-ad fields, downloadImage fetches the picture and presentInterstitial puts it into
 * the scene. These steps end a chain through Chain::finish, which runs the action at most once.
 * The frequency starts at 0, meaning no interstitials, until requestCheckEnableAds receives a
 * positive one.
 */
#include "services/NuAdsPlugin.h"

#include <cstdlib>
#include <utility>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Clock.h"
#include "services/AdViews.h"
#include "services/GameAdmob.h"
#include "services/JsonReply.h"
#include "services/PictureDownload.h"
#include "services/ServiceSettings.h"

std::string serverUrl = "http://ads.tidewit.example:8000";

namespace {
const char* kTag = "nuads";
const char* kViewName = "interstitial";
}  // namespace

// One interstitial attempt, from a passed frequency test to the moment the caller goes on.
struct NuAdsPlugin::Chain {
    std::function<void()> action;
    // The scene that asked, kept alive until the ad is in it or the chain ends, so whatever the
    // caller's action refers to under that scene is still there when it runs.
    tw::RefPtr<tw::Scene> scene;
    bool done = false;

    // Ends the chain once; a later call, such as a skip after a tap, returns at the flag. The flag
    // is set and the action moved out before it runs, so an action that comes back here cannot run
    // twice. The scene is released only after the action has returned.
    void finish(bool runAction) {
        if (done) return;
        done = true;
        std::function<void()> a = std::move(action);
        action = nullptr;
        if (runAction && a) a();
        scene.reset();
    }
};

// The reply callbacks capture this object, so its requests are cancelled before it goes. The
// client is asked for only if a request was made.
NuAdsPlugin::~NuAdsPlugin() {
    if (sentAny_) tw::HttpClient::getInstance()->cancelByOwner(this);
}

// Sets the frequency back to 0, so interstitials stay off until a new check reply arrives. It has
// to run before the requests, whose addresses are built from the package and idAds stored here.
void NuAdsPlugin::init(std::string package, std::string idAds) {
    readConfig();
    package_ = std::move(package);
    idAds_ = std::move(idAds);
    adFrequency = 0;
}

void NuAdsPlugin::showBanner(const tw::Vec2& position, float scale) { GameAdmob::getInstance()->showBanner(); }

void NuAdsPlugin::showBanner() { GameAdmob::getInstance()->showBanner(); }

void NuAdsPlugin::hideBanner() {
    tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
    if (scene) (void)scene->getChildByName("banner");  // house banners are never placed
}

std::string NuAdsPlugin::checkUrl() const { return serverUrl + "/check?p=" + services::percentEncode(package_); }

// The orientation is 1 only when the window is wider than high. For type 1 in a 1280 by 800 window
// the address ends in "&typeads=1&ori=1"; a square window gives ori=0.
std::string NuAdsPlugin::adUrl(int type) const {
    tw::Size win = tw::Director::getInstance()->getWinSize();
    return serverUrl + "/test?package=" + services::percentEncode(package_) +
           "&idads=" + services::percentEncode(idAds_) + tw::formatString("&typeads=%d&ori=%d", type,
                                                                          win.width > win.height ? 1 : 0);
}

std::string NuAdsPlugin::clickUrl(const std::string& adId) {
    return serverUrl + "/click?idads=" + services::percentEncode(adId);
}

// Asks the server for the frequency in member "s". A failed transfer, an unusable reply or a
// negative number leaves the present frequency as it was; 0 is accepted and turns interstitials
// off.
void NuAdsPlugin::requestCheckEnableAds() {
    tw::HttpRequest request;
    request.type = tw::HttpRequest::Type::Post;
    request.url = checkUrl();
    request.tag = "nuads.check";
    request.owner = this;
    sentAny_ = true;
    request.callback = [this](const tw::HttpResponse& response) {
        if (!response.succeed) {
            TW_LOGW(kTag, "check failed (%ld): %s", response.responseCode, response.errorBuffer.c_str());
            return;
        }
        services::Json doc;
        if (!services::parseJsonObject(std::string(response.data.begin(), response.data.end()), doc, "ads check"))
            return;
        const services::Json* frequency = services::intMember(doc, "s");
        if (!frequency) {
            TW_LOGW(kTag, "ads check: no integer \"s\"");
            return;
        }
        const int s = services::intValue(*frequency);
        if (s < 0) {
            TW_LOGW(kTag, "ads check: negative frequency %d ignored", s);
            return;
        }
        adFrequency = s;
    };
    if (!tw::HttpClient::getInstance()->send(std::move(request))) TW_LOGW(kTag, "check not sent: bad server address");
}

// `done` runs after any completed transfer, even when the reply could not be used, so it has to
// look at lastReplyHadPicture_ itself. After a failed or unsent request `done` is not called: for
// the interstitial type the continue action runs instead, and other types hear nothing.
void NuAdsPlugin::requestHttpAds(int type, std::function<void()> done) {
    // The continue action of the chain that asks now, even if another chain starts meanwhile.
    std::function<void()> cont = continueCallback;
    auto failed = [type, cont] {
        if (type == kAdTypeInterstitial && cont) cont();
    };
    // Frequency 0 stops only interstitials; a request of another type still goes out.
    if (type == kAdTypeInterstitial && adFrequency == 0) {
        failed();
        return;
    }
    tw::HttpRequest request;
    request.type = tw::HttpRequest::Type::Post;
    request.url = adUrl(type);
    request.tag = "nuads.ad";
    request.owner = this;
    sentAny_ = true;
    // `failed` is copied rather than moved, because it is needed again below when the send is
    // turned down.
    request.callback = [this, failed, done = std::move(done)](const tw::HttpResponse& response) {
        if (!response.succeed) {
            TW_LOGW(kTag, "ad request failed (%ld): %s", response.responseCode, response.errorBuffer.c_str());
            failed();
            return;
        }
        // Cleared for each completed transfer, because lastUrl_ keeps the earlier address when
        // this reply has no usable one. The flag, not the address, tells whether this reply
        // brought a picture.
        lastReplyHadPicture_ = false;
        services::Json doc;
        if (services::parseJsonObject(std::string(response.data.begin(), response.data.end()), doc, "ad reply")) {
            if (const services::Json* v = services::stringMember(doc, "id")) lastId_ = services::text(*v);
            if (const services::Json* v = services::stringMember(doc, "p")) {
                std::string p = services::text(*v);
                if (services::isValidPackageName(p)) {
                    lastPackage_ = p;
                } else {
                    // Never open a store page for something that is not a package.
                    TW_LOGW(kTag, "ad reply: \"p\" is not a package name");
                    lastPackage_.clear();
                }
            }
            if (const services::Json* v = services::stringMember(doc, "url")) {
                std::string url = services::text(*v);
                if (services::isHttpUrl(url)) {
                    lastUrl_ = url;
                    lastReplyHadPicture_ = true;
                } else {
                    TW_LOGW(kTag, "ad reply: \"url\" is not an http(s) address");
                }
            }
        }
        if (done) done();
    };
    if (!tw::HttpClient::getInstance()->send(std::move(request))) {
        TW_LOGW(kTag, "ad request not sent: bad server address");
        failed();
    }
}

// A refused address or an unsent request calls back with null before this method returns;
// otherwise the answer comes with the reply. Callers therefore have to be ready for the callback
// during the call.
void NuAdsPlugin::downloadImage(const std::string& url, std::function<void(tw::Sprite*)> callback) {
    auto fail = [callback] {
        if (callback) callback(nullptr);
    };
    const services::PictureSent sent = services::downloadPicture(
        url, this, "ad picture", [callback, fail](tw::Texture* texture, const tw::HttpResponse& response) {
            if (!response.succeed) {
                TW_LOGW(kTag, "picture download failed (%ld)", response.responseCode);
                fail();
                return;
            }
            tw::Sprite* sprite = texture ? tw::Sprite::createWithTexture(texture) : nullptr;
            if (!sprite) {
                fail();
                return;
            }
            sprite->setContentSize(texture->contentSize());
            if (callback) callback(sprite);
        });
    // NotSent counts as well, since a request naming this owner was already handed to the client.
    if (sent != services::PictureSent::Refused) sentAny_ = true;
    if (sent != services::PictureSent::Sent) fail();
}

// Passes when the drawn number is divisible by the frequency: 1 passes every time, 4 for about one
// number in four, so 8 passes and 9 does not. Frequency 0 skips the draw, which also keeps the
// modulo from dividing by zero. `result` hears the outcome before any request is made.
void NuAdsPlugin::showInterstial(std::function<void()> continueAction, std::function<void(bool)> result) {
    bool pass = false;
    if (adFrequency != 0) {
        // The game's own clock, which --seed pins, as at start-up.
        std::srand(static_cast<unsigned>(tw::Clock::nowSeconds()));
        // This is the first number after seeding, so the same clock second gives the same draw.
        const int r = std::rand();
        pass = r % adFrequency == 0;
    }
    if (!pass) {
        if (result) result(false);
        return;
    }
    if (result) result(true);
    auto chain = std::make_shared<Chain>();
    chain->action = std::move(continueAction);
    chain->scene = tw::Director::getInstance()->getRunningScene();
    pending_ = chain;
    // Has to be set before the request below, because requestHttpAds copies it on entry to use if
    // the request fails.
    continueCallback = [chain] { chain->finish(true); };
    requestHttpAds(kAdTypeInterstitial, [this, chain] {
        // The chain may have ended while the reply was on its way, for example through
        // abandonPending.
        if (chain->done) return;
        if (!lastReplyHadPicture_) {
            TW_LOGW(kTag, "ad reply without a picture: no ad");
            chain->finish(true);
            return;
        }
        downloadImage(lastUrl_, [this, chain](tw::Sprite* sprite) {
            if (chain->done) return;
            if (!sprite) {
                chain->finish(true);
                return;
            }
            presentInterstitial(chain, sprite);
        });
    });
}

// Shows the picture in the scene that asked, reusing the view found there by name or adding one at
// its hidden position. If the scene has changed or no view can be made, the chain ends and the
// caller goes on without an ad.
void NuAdsPlugin::presentInterstitial(const std::shared_ptr<Chain>& chain, tw::Sprite* sprite) {
    tw::Scene* running = tw::Director::getInstance()->getRunningScene();
    if (!running || running != chain->scene.get()) {
        // The screen that asked is gone: show nothing over another one.
        TW_LOGI(kTag, "the scene that asked for the ad was replaced: no ad");
        chain->finish(true);
        return;
    }
    auto* view = dynamic_cast<InterstitialView*>(running->getChildByName(kViewName));
    if (!view) {
        view = InterstitialView::create();
        if (!view) {
            chain->finish(true);
            return;
        }
        view->setName(kViewName);
        view->setPosition(InterstitialView::hiddenPosition());
        running->addChild(view, 100);
    }
    // The ad shown so far gives way to this one: its caller goes on now.
    if (auto previous = shown_.lock(); previous && previous != chain) previous->finish(true);
    shown_ = chain;

    // Set at every show, holding only the chain: nothing points into a scene.
    std::function<void()> goOn = [chain] { chain->finish(true); };
    view->addEventClick(goOn);
    view->addEventSkip(goOn);
    view->setAd({lastId_, lastPackage_, lastUrl_});
    view->updateBgInterstial(sprite);
    chain->scene.reset();  // the view lives in that scene now and carries the chain itself
}

// Ends both chains, since pending_ is the latest one started while shown_ may be an older one
// whose ad is still up. Replies that come later find the chain done and stop there.
void NuAdsPlugin::abandonPending() {
    if (pending_) pending_->finish(false);
    pending_.reset();
    if (auto shown = shown_.lock()) shown->finish(false);
    continueCallback = nullptr;
}
