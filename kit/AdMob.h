#pragma once
// The kit's AdMob module: ads driven by placement name. A placement binds a name to an ad format;
// the default configuration binds "gameover" to an interstitial, "home" to a banner and
// "rewarded" to a rewarded video.
//
// Stand-in behaviour: no ad network. init() marks every configured placement loaded; show() of a
// loaded full-screen placement marks it shown and consumes its ad (cache() loads it again); a
// banner stays loaded and is shown or hidden. Events come only from queueEvent().
#include <string>
#include <vector>

namespace kit {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

struct AdPlacement {
    std::string name;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;  // the network's id for the ad unit; informational here
};

// What the module reports about a placement. Events are delivered on the main thread.
class AdMobListener {
public:
    virtual ~AdMobListener();
    virtual void onAdReceived(const std::string& placement) = 0;
    virtual void onAdFailedToReceive(const std::string& placement, const std::string& error) = 0;
    virtual void onAdWillPresent(const std::string& placement) = 0;
    // A full-screen ad is closing.
    virtual void onAdWillDismiss(const std::string& placement) = 0;
    virtual void onAdDidDismiss(const std::string& placement) = 0;
    virtual void onAdWillLeaveApplication(const std::string& placement) = 0;
    // Default: one warning line.
    virtual void onAdFailedToPresent(const std::string& placement, const std::string& error);
    virtual void onRewardEarned(const std::string& placement, const std::string& currency, double amount) = 0;
};

struct AdMobEvent {
    enum class Kind { Received, FailedToReceive, WillPresent, WillDismiss, DidDismiss, WillLeaveApplication,
                      FailedToPresent, Reward };
    Kind kind = Kind::Received;
    std::string placement;
    std::string text;      // the error, or the reward's currency
    double amount = 0;     // reward amount

    static AdMobEvent received(std::string placement);
    static AdMobEvent failedToReceive(std::string placement, std::string error);
    static AdMobEvent willPresent(std::string placement);
    static AdMobEvent willDismiss(std::string placement);
    static AdMobEvent didDismiss(std::string placement);
    static AdMobEvent willLeaveApplication(std::string placement);
    static AdMobEvent failedToPresent(std::string placement, std::string error);
    static AdMobEvent reward(std::string placement, std::string currency, double amount);
};

class AdMob {
public:
    // --- the calls the game makes -------------------------------------------------------------
    static void init();
    // One listener at a time: setting it again replaces the earlier one (never two).
    static void setListener(AdMobListener* listener);
    static void removeListener();
    static void cache(const std::string& placement);
    static void show(const std::string& placement);
    static void hide(const std::string& placement);
    static bool isAvailable(const std::string& placement);

    // --- configuration (before init) -----------------------------------------------------------
    static void setPlacements(std::vector<AdPlacement> placements);
    static std::vector<AdPlacement> placements();
    static std::vector<AdPlacement> defaultPlacements();

    // --- what a test or script reads and drives --------------------------------------------------
    static bool isInitialized();
    static AdMobListener* listener();
    static bool isLoaded(const std::string& placement);
    // Full-screen placement currently shown ("" when none).
    static std::string shownFullScreen();
    static bool isBannerShown(const std::string& placement);
    // Delivered at the start of a later frame; state changes (loaded, dismissed) apply then.
    static void queueEvent(AdMobEvent event);
    // The listener's object is going away: forget it if it is the current one.
    static void forgetListener(AdMobListener* listener);
};

}  // namespace kit
