#pragma once
// The house-ads views: the full-screen interstitial that slides up from below, and a banner.
// A tap on the ad hides it, reports the click to the server, opens the advertised app's store
// page and calls the click callback.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace tw {
class Sprite;
}

// The ad fields both views carry.
struct HouseAd {
    std::string id;
    std::string package;
    std::string pictureUrl;
};

// What both views do with their ad: report a click to the server, open the advertised app's store
// page and call the click callback.
class HouseAdClick {
public:
    void setAd(const HouseAd& ad) { ad_ = ad; }
    const HouseAd& getAd() const { return ad_; }
    void requestClickAds();
    // Called after an ad tap.
    void addEventClick(std::function<void()> callback);

protected:
    ~HouseAdClick() = default;
    // An ad tap, once the view is hidden: the click report, the store page, the callback.
    void clicked();

    HouseAd ad_;
    std::function<void()> clickCallback_;
};

class InterstitialView : public tw::Layer, public HouseAdClick {
public:
    static InterstitialView* create();
    bool init() override;
    const char* className() const override { return "InterstitialView"; }

    // Puts the ad picture in (replacing the previous one) and slides the view up over the screen.
    void updateBgInterstial(tw::Sprite* sprite);
    // Called after Skip.
    void addEventSkip(std::function<void()> callback);

    tw::ui::ImageView* getBackground() const { return background_; }
    tw::ui::ImageView* getSkipButton() const { return skip_; }

    // The view's resting place while hidden: centred, just below the screen.
    static tw::Vec2 hiddenPosition();
    static tw::Vec2 shownPosition();

private:
    void onAdTap();
    void onSkipTouch(tw::ui::Widget::TouchEventType type);

    std::function<void()> skipCallback_;
    tw::ui::ImageView* background_ = nullptr;
    tw::ui::ImageView* skip_ = nullptr;
};

class BannerView : public tw::ui::Layout, public HouseAdClick {
public:
    static constexpr float kWidth = 320, kHeight = 60;

    static BannerView* create();
    bool init() override;
    const char* className() const override { return "BannerView"; }

    void updateBgBanner(tw::Sprite* sprite);

    tw::ui::ImageView* getBackground() const { return background_; }

private:
    void onAdTap();

    tw::ui::ImageView* background_ = nullptr;
};
