/*
 * Shows and hides ads by placement name and hands earned rewards to the game. init has to come
 * first: until it sets ready, the show and hide calls do nothing and showVideo drops its callback.
 * Afterwards the kit reports back through the listener methods, which load the next ad and deliver
 * the reward.
 */
#include "services/GameAdmob.h"

#include <cmath>
#include <limits>

const std::string kAdPlacementGameOver = "gameover";
const std::string kAdPlacementRewarded = "rewarded";
const std::string kAdPlacementHome = "home";

void GameAdmob::init() {
    ready = true;
    kit::AdMob::init();
    kit::AdMob::setListener(this);
}

void GameAdmob::showFull() {
    if (ready) kit::AdMob::show(kAdPlacementGameOver);
}

void GameAdmob::showBanner() {
    if (ready) kit::AdMob::show(kAdPlacementHome);
}

void GameAdmob::hideBanner() {
    if (ready) kit::AdMob::hide(kAdPlacementHome);
}

void GameAdmob::showVideo(std::function<void(int)> rewardCallback) {
    if (!ready) return;
    // Stored before the ad is shown, so the callback is in place whenever the reward arrives.
    rewardCallback_ = std::move(rewardCallback);
    kit::AdMob::show(kAdPlacementRewarded);
}

void GameAdmob::onAdWillDismiss(const std::string& placement) {
    // Load the next ad at once so the next show finds one ready.
    if (placement == kAdPlacementGameOver || placement == kAdPlacementRewarded || placement == kAdPlacementHome)
        kit::AdMob::cache(placement);
}

// For example 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647. On NaN *out is left untouched.
bool GameAdmob::rewardToInt(double amount, int* out) {
    if (std::isnan(amount)) return false;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Casting a double outside the int range is undefined: clamp first (this also covers infinities).
    if (amount <= lo) {
        *out = std::numeric_limits<int>::min();
    } else if (amount >= hi) {
        *out = std::numeric_limits<int>::max();
    } else {
        *out = static_cast<int>(amount);  // truncates toward zero
    }
    return true;
}

void GameAdmob::onRewardEarned(const std::string& placement, const std::string& currency, double amount) {
    if (!rewardCallback_) return;
    int value = 0;
    if (!rewardToInt(amount, &value)) return;
    // The callback stays stored after the call, until the next showVideo replaces it.
    rewardCallback_(value);
}
