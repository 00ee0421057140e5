/*
 * Keeps an in-memory model of ad placements: which have an ad loaded, which banners are up and
 * which full-screen ad is showing. Calls change one shared State under its mutex, and most of the
 * calls a game makes are also recorded through detail::note. Events take another path: queueEvent
 * posts them, and deliver later updates the State, writes a trace line and calls the listener.
 * init has to come before cache, show and hide, which otherwise log a warning and do nothing. A
 * full-screen ad stays marked as shown until a dismiss event names it.
 */
#include "kit/AdMob.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "kit/Kit.h"

namespace kit {

namespace {

const char* kTag = "kit";

struct State {
    // Guards all the fields below. deliver lets go of it before it calls the listener.
    std::recursive_mutex mutex;
    std::vector<AdPlacement> placements = AdMob::defaultPlacements();
    bool initialized = false;
    AdMobListener* listener = nullptr;
    // Names with an ad ready. init, cache and a Received event add to it; showing a full-screen ad
    // or a FailedToReceive event takes the name out.
    std::set<std::string> loaded;
    std::set<std::string> bannersShown;
    // The full-screen placement on show, or empty when there is none.
    std::string fullShown;
};

// Never freed: a listener in static storage may unregister itself while the process exits.
State& state() {
    static State* s = new State();
    return *s;
}

// The pointer leads into s.placements, so it holds only while the caller keeps the lock:
// setPlacements replaces the whole vector.
const AdPlacement* findPlacement(const State& s, const std::string& name) {
    for (const AdPlacement& p : s.placements)
        if (p.name == name) return &p;
    return nullptr;
}

// A call the module cannot honour: logged, recorded already, state untouched.
bool usable(State& s, const char* call, const std::string& name) {
    if (!s.initialized) {
        TW_LOGW(kTag, "admob.%s \"%s\" before init: ignored", call, name.c_str());
        return false;
    }
    if (!findPlacement(s, name)) {
        TW_LOGW(kTag, "admob.%s: no placement named \"%s\"", call, name.c_str());
        return false;
    }
    return true;
}

const char* kindName(AdMobEvent::Kind k) {
    switch (k) {
        case AdMobEvent::Kind::Received: return "received";
        case AdMobEvent::Kind::FailedToReceive: return "failedToReceive";
        case AdMobEvent::Kind::WillPresent: return "willPresent";
        case AdMobEvent::Kind::WillDismiss: return "willDismiss";
        case AdMobEvent::Kind::DidDismiss: return "didDismiss";
        case AdMobEvent::Kind::WillLeaveApplication: return "willLeaveApplication";
        case AdMobEvent::Kind::FailedToPresent: return "failedToPresent";
        case AdMobEvent::Kind::Reward: return "reward";
    }
    return "?";
}

// State changes come first, then the trace, then the listener, so a listener that queries AdMob
// from its callback sees the state after the event.
void deliver(const AdMobEvent& e) {
    State& s = state();
    AdMobListener* l = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        switch (e.kind) {
            case AdMobEvent::Kind::Received: s.loaded.insert(e.placement); break;
            case AdMobEvent::Kind::FailedToReceive: s.loaded.erase(e.placement); break;
            case AdMobEvent::Kind::DidDismiss:
            case AdMobEvent::Kind::WillDismiss:
                // Either dismiss event frees the full-screen slot. The comparison keeps a
                // dismissal of "rewarded" from clearing a "gameover" that is on show.
                if (s.fullShown == e.placement) s.fullShown.clear();
                break;
            default: break;
        }
        l = s.listener;
    }
    std::string text = std::string("admob.") + kindName(e.kind) + " " + e.placement;
    if (!e.text.empty()) text += " " + e.text;
    // A reward of 10 coins on "rewarded" is traced as "admob.reward rewarded coins 10".
    if (e.kind == AdMobEvent::Kind::Reward) text += tw::formatString(" %g", e.amount);
    detail::traceEvent(text);
    // Without a listener the event has still changed the state and been traced.
    if (!l) return;
    switch (e.kind) {
        case AdMobEvent::Kind::Received: l->onAdReceived(e.placement); break;
        case AdMobEvent::Kind::FailedToReceive: l->onAdFailedToReceive(e.placement, e.text); break;
        case AdMobEvent::Kind::WillPresent: l->onAdWillPresent(e.placement); break;
        case AdMobEvent::Kind::WillDismiss: l->onAdWillDismiss(e.placement); break;
        case AdMobEvent::Kind::DidDismiss: l->onAdDidDismiss(e.placement); break;
        case AdMobEvent::Kind::WillLeaveApplication: l->onAdWillLeaveApplication(e.placement); break;
        case AdMobEvent::Kind::FailedToPresent: l->onAdFailedToPresent(e.placement, e.text); break;
        case AdMobEvent::Kind::Reward: l->onRewardEarned(e.placement, e.text, e.amount); break;
    }
}

}  // namespace

// Unregisters on destruction, so deliver is not left with a pointer to a dead listener.
AdMobListener::~AdMobListener() { AdMob::forgetListener(this); }

void AdMobListener::onAdFailedToPresent(const std::string& placement, const std::string& error) {
    TW_LOGW(kTag, "ad \"%s\" failed to present: %s", placement.c_str(), error.c_str());
}

AdMobEvent AdMobEvent::received(std::string p) { return {Kind::Received, std::move(p), "", 0}; }
AdMobEvent AdMobEvent::failedToReceive(std::string p, std::string err) {
    return {Kind::FailedToReceive, std::move(p), std::move(err), 0};
}
AdMobEvent AdMobEvent::willPresent(std::string p) { return {Kind::WillPresent, std::move(p), "", 0}; }
AdMobEvent AdMobEvent::willDismiss(std::string p) { return {Kind::WillDismiss, std::move(p), "", 0}; }
AdMobEvent AdMobEvent::didDismiss(std::string p) { return {Kind::DidDismiss, std::move(p), "", 0}; }
AdMobEvent AdMobEvent::willLeaveApplication(std::string p) {
    return {Kind::WillLeaveApplication, std::move(p), "", 0};
}
AdMobEvent AdMobEvent::failedToPresent(std::string p, std::string err) {
    return {Kind::FailedToPresent, std::move(p), std::move(err), 0};
}
// The currency travels in the text field, which the failure events use for their error.
AdMobEvent AdMobEvent::reward(std::string p, std::string currency, double amount) {
    return {Kind::Reward, std::move(p), std::move(currency), amount};
}

std::vector<AdPlacement> AdMob::defaultPlacements() {
    return {{"gameover", AdFormat::Interstitial, "tidewit-interstitial"},
            {"home", AdFormat::Banner, "tidewit-banner"},
            {"rewarded", AdFormat::RewardedVideo, "tidewit-rewarded"}};
}

void AdMob::init() {
    // Noted ahead of the initialized check, so repeated calls are recorded too.
    detail::note("admob.init");
    detail::ensurePump();
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // A repeated init must not refill the set: after show("gameover") has used its ad, only cache
    // or a Received event loads it again.
    if (s.initialized) return;
    s.initialized = true;
    for (const AdPlacement& p : s.placements) s.loaded.insert(p.name);
}

void AdMob::setListener(AdMobListener* listener) {
    detail::note("admob.setListener");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Only the pointer is stored; the caller keeps ownership.
    s.listener = listener;
}

void AdMob::removeListener() {
    detail::note("admob.removeListener");
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.listener = nullptr;
}

void AdMob::cache(const std::string& placement) {
    detail::note("admob.cache", placement);
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!usable(s, "cache", placement)) return;
    // Takes effect at once and raises no event; onAdReceived needs a queued Received.
    s.loaded.insert(placement);
}

void AdMob::show(const std::string& placement) {
    detail::note("admob.show", placement);
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!usable(s, "show", placement)) return;
    // Not null here: usable found the same name under the same lock.
    const AdPlacement* p = findPlacement(s, placement);
    // Banners skip both the loaded check and the full-screen slot, so several can be up together,
    // even beside a full-screen ad.
    if (p->format == AdFormat::Banner) {
        s.bannersShown.insert(placement);
        return;
    }
    if (!s.loaded.count(placement)) return;  // nothing loaded: nothing appears
    if (!s.fullShown.empty()) return;        // one full-screen ad at a time
    // Reached only when the ad really appears, so a show refused because another ad is up keeps
    // its loaded ad for later.
    s.loaded.erase(placement);
    s.fullShown = placement;
    TW_LOGI(kTag, "placeholder full-screen ad \"%s\"", placement.c_str());
}

void AdMob::hide(const std::string& placement) {
    detail::note("admob.hide", placement);
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!usable(s, "hide", placement)) return;
    // Affects banners only. For a full-screen placement there is nothing to erase, and fullShown
    // waits for its dismiss event.
    s.bannersShown.erase(placement);
}

bool AdMob::isAvailable(const std::string& placement) {
    detail::note("admob.isAvailable", placement);
    // Same answer as isLoaded, but this call is recorded.
    return isLoaded(placement);
}

void AdMob::setPlacements(std::vector<AdPlacement> placements) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // The loaded and shown sets are not touched. Placements set before init get loaded by it; a
    // name added afterwards needs cache or a Received event.
    s.placements = std::move(placements);
}

std::vector<AdPlacement> AdMob::placements() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.placements;
}

bool AdMob::isInitialized() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.initialized;
}

AdMobListener* AdMob::listener() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.listener;
}

bool AdMob::isLoaded(const std::string& placement) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.loaded.count(placement) != 0;
}

std::string AdMob::shownFullScreen() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.fullShown;
}

bool AdMob::isBannerShown(const std::string& placement) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.bannersShown.count(placement) != 0;
}

void AdMob::queueEvent(AdMobEvent event) {
    // The event is moved into the closure, and no state changes until deliver runs.
    detail::post([e = std::move(event)] { deliver(e); });
}

void AdMob::forgetListener(AdMobListener* listener) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // The comparison matters when a listener was replaced before it is destroyed: its destructor
    // must not drop the newer one.
    if (s.listener == listener) s.listener = nullptr;
}

namespace detail {
void resetAdMob() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Restores the default placements as well, so a custom configuration has to be set again after
    // a reset.
    s.placements = AdMob::defaultPlacements();
    s.initialized = false;
    s.listener = nullptr;
    s.loaded.clear();
    s.bannersShown.clear();
    s.fullShown.clear();
}
}  // namespace detail

}  // namespace kit
