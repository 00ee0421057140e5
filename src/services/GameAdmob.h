#pragma once
// The AdMob service: the full-screen ad after results, the banner, and the rewarded video.
// It only drives the kit by placement name; nothing it hears back changes game state.
#include <functional>
#include <string>

#include "app/Singleton.h"
#include "kit/AdMob.h"

class GameAdmob : public kit::AdMobListener, public Singleton<GameAdmob> {
public:
    GameAdmob() = default;
    void onCreate() override {}

    // Initialises the kit's AdMob module and listens to it; before this the calls below do nothing.
    void init();
    void showFull();
    void showBanner();
    void hideBanner();
    // Keeps only the latest callback; it receives the reward amount.
    void showVideo(std::function<void(int)> rewardCallback);

    bool isReady() const { return ready; }

    // The reward amount as the callback's int: truncated toward zero, clamped to the int range;
    // false for NaN (no reward).
    static bool rewardToInt(double amount, int* out);

    // --- kit::AdMobListener ----------------------------------------------------------------
    void onAdReceived(const std::string& placement) override {}
    void onAdFailedToReceive(const std::string& placement, const std::string& error) override {}
    void onAdWillPresent(const std::string& placement) override {}
    void onAdWillDismiss(const std::string& placement) override;
    void onAdDidDismiss(const std::string& placement) override {}
    void onAdWillLeaveApplication(const std::string& placement) override {}
    void onRewardEarned(const std::string& placement, const std::string& currency, double amount) override;

private:
    std::function<void(int)> rewardCallback_;
    bool ready = false;
};

// Placement names bound to ad units by the kit's configuration.
extern const std::string kAdPlacementGameOver;  // "gameover": full screen
extern const std::string kAdPlacementRewarded;  // "rewarded": rewarded video
extern const std::string kAdPlacementHome;      // "home": banner
