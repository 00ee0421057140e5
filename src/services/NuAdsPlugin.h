#pragma once
// The client of our own house-ads server: how often to show an ad ("check"), which ad to show
// ("test"), its picture, and click reports ("click"). The running game only initialises it and
// uses its banner call (which shows the AdMob banner); nothing in the game sends a request.
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "engine/base/Math.h"

namespace tw {
class Sprite;
}

// Base address of the house-ads server (plain HTTP, port 8000). A setting: tests point it at a
// loopback server.
extern std::string serverUrl;

class NuAdsPlugin : public Singleton<NuAdsPlugin> {
public:
    static constexpr int kAdTypeInterstitial = 1;

    NuAdsPlugin() = default;
    ~NuAdsPlugin();

    void init(std::string package, std::string idAds);
    void readConfig() {}

    // Both forms show the AdMob banner; the position and scale are not used.
    void showBanner(const tw::Vec2& position, float scale);
    void showBanner();
    void hideBanner();

    void requestCheckEnableAds();
    void requestHttpAds(int type, std::function<void()> done);
    // Calls `callback` with the picture as a sprite, or with null when the download failed or
    // the bytes are not a picture (or the address is not http or https).
    void downloadImage(const std::string& url, std::function<void(tw::Sprite*)> callback);
    // Maybe shows an interstitial: `result` hears whether one is on its way. When it is (true),
    // `continueAction` runs exactly once when the ad is tapped or skipped, or when the chain ends
    // without showing it. When it is not (false), the caller goes on by itself.
    void showInterstial(std::function<void()> continueAction, std::function<void(bool)> result);

    int getAdFrequency() const { return adFrequency; }
    const std::string& getPackage() const { return package_; }
    const std::string& getIdAds() const { return idAds_; }
    const std::string& getLastAdId() const { return lastId_; }
    const std::string& getLastAdPackage() const { return lastPackage_; }
    const std::string& getLastAdUrl() const { return lastUrl_; }

    // Ends a pending interstitial chain without running its continue action (tests, shutdown).
    void abandonPending();

    // The request addresses, query values percent-encoded.
    std::string checkUrl() const;
    std::string adUrl(int type) const;
    static std::string clickUrl(const std::string& adId);

private:
    struct Chain;
    void presentInterstitial(const std::shared_ptr<Chain>& chain, tw::Sprite* sprite);

    std::function<void()> continueCallback;
    int adFrequency = 0;
    std::string package_;
    std::string idAds_;
    std::string lastId_;
    std::string lastPackage_;
    std::string lastUrl_;
    bool lastReplyHadPicture_ = false;
    bool sentAny_ = false;  // requests carry this object as owner; cancelled when it goes
    std::shared_ptr<Chain> pending_;  // the latest chain started
    std::weak_ptr<Chain> shown_;      // the chain whose ad is on screen
};
