/*
 * Shows a house ad as a full-screen view or a small banner and handles the taps on it. Both views
 * build a touchable background in init, then wait for an update call that puts in the picture and
 * makes them visible. A tap hides the view and goes through the shared clicked(), which sends the
 * report, opens the store page and runs the callback. The ad must be set before a tap can happen,
 * since clicked() reads its id and package from ad_. Skip takes a separate path with its own
 * callback and reports no click.
 */
#include "services/AdViews.h"

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Native.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "services/NuAdsPlugin.h"
#include "services/ServiceSettings.h"

namespace {

const char* kBackground = "ads/bg_ads.png";
const char* kSkip = "ads/skip_ads.png";
constexpr int kPictureTag = 1;

tw::Size winSize() { return tw::Director::getInstance()->getWinSize(); }

void sendClick(const std::string& adId) {
    tw::HttpRequest request;
    request.type = tw::HttpRequest::Type::Post;
    request.url = NuAdsPlugin::clickUrl(adId);
    request.tag = "nuads.click";
    // The callback is empty but set, as the request is sent and then forgotten; a failed report
    // does not hold up the store page.
    request.callback = [](const tw::HttpResponse&) {};  // the server's answer is not used
    if (!tw::HttpClient::getInstance()->send(std::move(request))) TW_LOGW("nuads", "click not sent: bad server address");
}

void openStorePage(const std::string& package) {
    // The package name comes with the ad, so it is checked before it becomes part of a store
    // address. A bad name costs only the store page: clicked() still goes on to the callback.
    if (!services::isValidPackageName(package)) {
        TW_LOGW("nuads", "no store page: the ad names no valid package");
        return;
    }
    tw::Native::openURL(services::storePageForPackage(package));
}

// Replaces the view's picture with `sprite`, stretched over `background`.
void placePicture(tw::Node* view, tw::Sprite* sprite, const tw::ui::ImageView* background, tw::Vec2 at) {
    tw::RefPtr<tw::Sprite> keep(sprite);  // it may be the picture being replaced
    // The old picture is found by its tag, so the view holds at most one picture however often it
    // is updated.
    if (tw::Node* old = view->getChildByTag(kPictureTag)) view->removeChild(old);
    sprite->setTag(kPictureTag);
    sprite->setPosition(at);
    // Layer 1 puts the picture below the background, which both views add at layer 2.
    view->addChild(sprite, 1);
    const tw::Size pic = sprite->getContentSize();
    const tw::Size bg = background ? background->getContentSize() : tw::Size{};
    // Width and height scale separately, so the picture fills the background without keeping its
    // proportions: 640 by 180 on the 320 by 60 banner gives 0.5 and 0.333. The size test avoids a
    // division by zero for an empty picture.
    if (pic.width > 0 && pic.height > 0) sprite->setScale(bg.width / pic.width, bg.height / pic.height);
}

tw::ui::ImageView* makeBackground(const tw::Size& size) {
    tw::ui::ImageView* bg = tw::ui::ImageView::create();
    if (!bg) return nullptr;
    bg->loadTexture(kBackground);
    // Scale-9 stretches the middle of the frame picture and keeps its corners unscaled, so one
    // file serves both the full screen and the banner.
    bg->setScale9Enabled(true);
    bg->setContentSize(size);
    bg->setTouchEnabled(true);
    return bg;
}

}  // namespace

// --- HouseAdClick ----------------------------------------------------------------------------

void HouseAdClick::requestClickAds() { sendClick(ad_.id); }

void HouseAdClick::addEventClick(std::function<void()> callback) { clickCallback_ = std::move(callback); }

// The order matters: the callback comes last because the view may be gone once it returns, and the
// two calls before it still need ad_.
void HouseAdClick::clicked() {
    requestClickAds();
    openStorePage(ad_.package);
    // A copy: the callback may replace the scene and with it the view.
    if (std::function<void()> cb = clickCallback_) cb();
}

// --- InterstitialView ------------------------------------------------------------------------

InterstitialView* InterstitialView::create() { return tw::createNode<InterstitialView>(); }

// The background is centred on the view's origin, so half a screen below zero puts its top edge on
// the bottom of the screen. With a window of 1280 by 800 the view waits at (640, -400) and slides
// to (640, 400).
tw::Vec2 InterstitialView::hiddenPosition() { return {winSize().width / 2, -winSize().height / 2}; }
tw::Vec2 InterstitialView::shownPosition() { return {winSize().width / 2, winSize().height / 2}; }

bool InterstitialView::init() {
    if (!tw::Layer::init()) return false;
    background_ = makeBackground(winSize());
    if (!background_) return false;
    background_->setPosition({0, 0});  // centred on the view's origin
    addChild(background_, 2);
    background_->addTouchEventListener([this](tw::Ref*, tw::ui::Widget::TouchEventType type) {
        if (type == tw::ui::Widget::TouchEventType::ENDED) onAdTap();
    });

    skip_ = tw::ui::ImageView::create();
    if (!skip_) return false;
    skip_->loadTexture(kSkip);
    skip_->setScale(0.5f);
    skip_->setVisible(false);
    // The button is a child of the background, so it moves and hides with the ad and its position
    // is measured within the background.
    background_->addChild(skip_, 3);
    // The content size ignores the scale, so the size on screen is worked out here. Placing the
    // centre at 0.55 of it from each edge leaves a gap of 0.05: a button 100 wide ends 5 short of
    // the right edge.
    const float w = skip_->getContentSize().width * skip_->getScaleX();
    const float h = skip_->getContentSize().height * skip_->getScaleY();
    skip_->setPosition({winSize().width - 0.55f * w, 0.55f * h});
    skip_->setTouchEnabled(true);
    skip_->addTouchEventListener([this](tw::Ref*, tw::ui::Widget::TouchEventType type) { onSkipTouch(type); });
    return true;
}

void InterstitialView::updateBgInterstial(tw::Sprite* sprite) {
    if (!sprite) return;
    placePicture(this, sprite, background_, {0, 0});
    // The slide starts from wherever the view stands; init sets no position, so the owner places
    // it at hiddenPosition() first.
    runAction(tw::MoveTo::create(0.3f, shownPosition()));
    skip_->setVisible(true);
    setVisible(true);
}

void InterstitialView::addEventSkip(std::function<void()> callback) { skipCallback_ = std::move(callback); }

void InterstitialView::onAdTap() {
    // Hidden before clicked(), because the callback run there may destroy this view.
    setVisible(false);
    clicked();
}

void InterstitialView::onSkipTouch(tw::ui::Widget::TouchEventType type) {
    using T = tw::ui::Widget::TouchEventType;
    switch (type) {
        case T::BEGAN: skip_->setOpacity(150); break;
        case T::CANCELED: skip_->setOpacity(255); break;
        case T::ENDED: {
            skip_->setOpacity(255);
            setVisible(false);
            // A slide still running would go on moving the view after the next line, so it is
            // stopped before the position is reset.
            stopAllActions();
            setPosition(hiddenPosition());
            // Called through a copy, and last, since the callback may remove this view together
            // with skipCallback_.
            if (std::function<void()> cb = skipCallback_) cb();
            break;
        }
        case T::MOVED: break;
    }
}

// --- BannerView ------------------------------------------------------------------------------

BannerView* BannerView::create() { return tw::createNode<BannerView>(); }

bool BannerView::init() {
    if (!tw::ui::Layout::init()) return false;
    setContentSize({kWidth, kHeight});
    background_ = makeBackground({kWidth, kHeight});
    if (!background_) return false;
    background_->setPosition({kWidth / 2, kHeight / 2});
    addChild(background_, 2);
    background_->addTouchEventListener([this](tw::Ref*, tw::ui::Widget::TouchEventType type) {
        if (type == tw::ui::Widget::TouchEventType::ENDED) onAdTap();
    });
    return true;
}

void BannerView::updateBgBanner(tw::Sprite* sprite) {
    if (!sprite) return;
    // The picture goes to the middle of the banner, unlike the interstitial, whose background is
    // centred on the view's origin.
    placePicture(this, sprite, background_, {kWidth / 2, kHeight / 2});
    setVisible(true);
}

void BannerView::onAdTap() {
    setVisible(false);
    clicked();
}
