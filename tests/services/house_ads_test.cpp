// NuAdsPlugin and its views against a loopback house-ads server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Native.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/AdMob.h"
#include "services/AdViews.h"
#include "services/GameAdmob.h"
#include "engine/time/Clock.h"
#include "services/NuAdsPlugin.h"
#include "services/ServiceFixture.h"
#include "services/ServiceSettings.h"
#include "services/SpriteEx.h"
#include "support/http_server.h"

namespace {

using Strings = std::vector<std::string>;

// Each RGBA byte is 200, so the pictures differ only in size, and size is what the tests use to
// tell them apart. The file is read back in binary because the server sends the encoded PNG, not
// the pixels.
std::string pngBytes(const std::string& path, int w, int h) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 200);
    EXPECT_TRUE(tw::Image::saveToPNG(path, w, h, rgba));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Serves the routes the plugin uses; replies can be changed between requests.
class AdServer {
public:
    // The lambda captures this and can run on a server thread as soon as server_ exists. server_
    // is built last because it is declared last, so the pictures, canned replies and mutex are
    // ready before the first request.
    explicit AdServer(const std::string& dir)
        : picture_(pngBytes(dir + "/pic.png", 4, 2)),
          other_(pngBytes(dir + "/other.png", 8, 8)),
          server_([this](const twtest::HttpServerRequest& r) { return answer(r); }) {}

    std::string base() const { return server_.base(); }
    void setCheck(int status, std::string body) { set(check_, status, std::move(body)); }
    void setAd(int status, std::string body) { set(ad_, status, std::move(body)); }
    // Requests seen so far, as "METHOD target".
    Strings seen() const {
        Strings out;
        for (const auto& r : server_.requests()) out.push_back(r.method + " " + r.target);
        return out;
    }
    std::size_t count() const { return server_.requests().size(); }
    bool saw(const std::string& line) const {
        Strings s = seen();
        return std::find(s.begin(), s.end(), line) != s.end();
    }

private:
    // Runs on the test thread while answer() may be reading the same reply on a server thread. One
    // lock covers both fields, so no request gets the new status with the old body. Headers are
    // left as they were.
    void set(twtest::HttpServerReply& r, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        r.status = status;
        r.body = std::move(body);
    }
    // Targets are matched by prefix because they carry a query. The return value is copied while
    // the lock is held, so a later set() cannot alter a reply already being sent. A path with no
    // route here, such as /missing.png, gets 404.
    twtest::HttpServerReply answer(const twtest::HttpServerRequest& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string& t = r.target;
        if (t.rfind("/check?", 0) == 0) return check_;
        if (t.rfind("/test?", 0) == 0) return ad_;
        if (t.rfind("/pic.png", 0) == 0) return {200, picture_, {"Content-Type: image/png"}};
        if (t.rfind("/other.png", 0) == 0) return {200, other_, {"Content-Type: image/png"}};
        if (t.rfind("/bad.png", 0) == 0) return {200, "this is not a picture", {}};
        if (t.rfind("/click?", 0) == 0) return {200, "{}", {}};
        return {404, "", {}};
    }

    std::mutex mutex_;
    twtest::HttpServerReply check_{200, "{}", {}};
    twtest::HttpServerReply ad_{200, "{}", {}};
    std::string picture_, other_;
    // Keep this member last: members are destroyed in reverse order, so the server's threads are
    // joined before the mutex and replies they use go away.
    twtest::HttpServer server_;
};

// Each test starts with its own server, a new scene and a plugin that has been initialised but has
// no check reply yet. A test sets the canned replies, starts a chain and pumps frames until the
// outcome shows; several then run extra frames to catch a callback that fires twice.
class servicesHouseAds : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server_ = std::make_unique<AdServer>(dir_);
        // The port is chosen when the server binds, so the address can be read only after the
        // server is built.
        serverUrl = server_->base();
        // The view's own pictures: a background and a 120 x 60 skip button.
        std::string ads = dir_ + "/pictures/ads";
        ASSERT_EQ(std::system(("mkdir -p '" + ads + "'").c_str()), 0);
        pngBytes(ads + "/bg_ads.png", 30, 30);
        pngBytes(ads + "/skip_ads.png", 120, 60);
        tw::FileUtils::getInstance()->addSearchPath(dir_ + "/pictures");
        tw::Native::clearHistory();
        scene_ = tw::Scene::create();
        tw::Director::getInstance()->runWithScene(scene_);
        frame();
        plugin_.init("com.example.game", "5");
    }
    void TearDown() override {
        // Callables of a chain still under way point at locals of the test body, which has already
        // returned. They are dropped first, before a late reply could reach them.
        plugin_.abandonPending();
        server_.reset();
        ServiceTest::TearDown();
    }

    // Frequency 1 through a real check reply: every interstitial attempt goes on.
    void alwaysShow() {
        server_->setCheck(200, R"({"s":1})");
        plugin_.requestCheckEnableAds();
        // A failed ASSERT in a helper leaves only the helper; the test body would run on without
        // the frequency it relies on.
        ASSERT_TRUE(frameUntil([&] { return plugin_.getAdFrequency() == 1; }));
    }
    // The values are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes. The slash in the default id is there to come out as %2F in the click address.
    std::string adWithPicture(const std::string& picture, const std::string& id = "ad/1",
                              const std::string& package = "com.example.other") const {
        return "{\"id\":\"" + id + "\",\"p\":\"" + package + "\",\"url\":\"" + server_->base() + picture + "\"}";
    }
    // The lookup starts from the running scene on each call, so it follows a scene change. The
    // result is null when that scene has no such child.
    InterstitialView* view() const {
        return dynamic_cast<InterstitialView*>(tw::Director::getInstance()->getRunningScene()->getChildByName("interstitial"));
    }
    // Child tag 1 is the ad picture; a visible view without it does not count as shown.
    bool viewShown() const {
        InterstitialView* v = view();
        return v && v->isVisible() && v->getChildByTag(1);
    }
    // Starts an interstitial; the counters follow its two callables.
    void start(int* continued, Strings* results) {
        // Both targets must outlive the chain. An accepted attempt records "true" even if no
        // picture turns up in the end; a refused one records "false" and leaves the first counter
        // alone.
        plugin_.showInterstial([continued] { ++*continued; },
                               [results](bool shown) { results->push_back(shown ? "true" : "false"); });
    }
    // A frame runs after each phase, so the press is handled before the release is queued.
    static void tap(tw::Vec2 at) {
        tw::Director::getInstance()->queueTouch(tw::TouchPhase::Began, 1, at);
        frame();
        tw::Director::getInstance()->queueTouch(tw::TouchPhase::Ended, 1, at);
        frame();
    }
    // The server logs a request before it answers, so its count alone does not prove that the
    // plugin has seen the reply. Tests that expect nothing to change need this as well.
    static bool repliesDelivered() { return tw::HttpClient::getInstance()->pendingCount() == 0; }
    // Converting from the node's own space takes its parents' positions into account. For a 120 x
    // 60 node the local point is {60, 30}.
    static tw::Vec2 worldCentre(tw::Node* n) {
        return n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
    }

    std::unique_ptr<AdServer> server_;
    NuAdsPlugin plugin_;
    // This pointer does not keep the scene alive, so a test that replaces the running scene should
    // not use it afterwards.
    tw::Scene* scene_ = nullptr;
};

TEST_F(servicesHouseAds, RightAfterInitNothingIsShownAndNothingSent) {
    int continued = 0, done = 0;
    Strings results;
    start(&continued, &results);
    plugin_.requestHttpAds(NuAdsPlugin::kAdTypeInterstitial, [&] { ++done; });
    // Twenty frames give a stray request or a late callback time to appear before the counts are
    // read.
    frame(20);
    EXPECT_EQ(results, Strings{"false"});
    EXPECT_EQ(continued, 0) << "a refused ad leaves going on to the caller";
    EXPECT_EQ(done, 0);
    EXPECT_EQ(server_->count(), 0u);
}

TEST_F(servicesHouseAds, RequestAddressesAreExactAndEscaped) {
    struct Case {
        std::string package, idAds;
        bool portrait;
        std::string check, ad;
    };
    // 1280 x 800 gives ori=1 and 800 x 1280 gives ori=0. The third row uses characters that would
    // split or end the query: & becomes %26, # becomes %23, and the two UTF-8 bytes of the
    // accented letter become %C3%A9.
    const std::vector<Case> cases = {
        {"com.example.game", "5", false, "/check?p=com.example.game", "/test?package=com.example.game&idads=5&typeads=2&ori=1"},
        {"com.example.game", "5", true, "/check?p=com.example.game", "/test?package=com.example.game&idads=5&typeads=2&ori=0"},
        {"a b&c=d/\xC3\xA9", "5&x=1#", false, "/check?p=a%20b%26c%3Dd%2F%C3%A9",
         "/test?package=a%20b%26c%3Dd%2F%C3%A9&idads=5%26x%3D1%23&typeads=2&ori=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        tw::Director::getInstance()->setDesignResolutionSize(c.portrait ? 800 : 1280, c.portrait ? 1280 : 800,
                                                             tw::ResolutionPolicy::ExactFit);
        NuAdsPlugin plugin;
        plugin.init(c.package, c.idAds);
        const std::size_t before = server_->count();
        int done = 0;
        plugin.requestCheckEnableAds();
        plugin.requestHttpAds(2, [&] { ++done; });
        // The two requests may arrive in either order, so the wait is for both to be counted as
        // well as for the ad callback.
        ASSERT_TRUE(frameUntil([&] { return done == 1 && server_->count() == before + 2; }));
        EXPECT_TRUE(server_->saw("POST " + c.check));
        EXPECT_TRUE(server_->saw("POST " + c.ad));
    }
    for (const auto& r : server_->seen()) EXPECT_EQ(r.rfind("POST ", 0), 0u);
}

TEST_F(servicesHouseAds, CheckRepliesSetTheFrequencyOnlyFromAnIntegerS) {
    struct Case {
        int status;
        std::string body;
        int frequency;  // after the reply, from 2
    };
    // Starting from 2 tells a kept value from the accepted 3 and 0. A string, a fraction, a
    // negative number, null and 9999999999, which does not fit in 32 bits, all leave 2 in place,
    // and so does a good body under status 500.
    const std::vector<Case> cases = {
        {200, R"({"s":3})", 3},      {200, R"({"s":0})", 0},   {200, R"({"s":"3"})", 2}, {200, R"({})", 2},
        {200, R"([3])", 2},          {200, "not json", 2},     {500, R"({"s":3})", 2},   {200, R"({"s":3.5})", 2},
        {200, R"({"s":-4})", 2},     {200, R"({"s":9999999999})", 2}, {200, R"({"s":null})", 2}, {200, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.status));
        NuAdsPlugin plugin;
        plugin.init("com.example.game", "5");
        // The starting 2 comes in through a real reply, so a row that ends at 2 has kept a
        // received value and not a default.
        server_->setCheck(200, R"({"s":2})");
        plugin.requestCheckEnableAds();
        ASSERT_TRUE(frameUntil([&] { return plugin.getAdFrequency() == 2; }));
        server_->setCheck(c.status, c.body);
        const std::size_t before = server_->count();
        plugin.requestCheckEnableAds();
        // Rows that keep 2 give no visible sign that the reply has come, hence the wait on the
        // request count and the client.
        ASSERT_TRUE(frameUntil([&] { return server_->count() == before + 1 && repliesDelivered(); }));
        EXPECT_EQ(plugin.getAdFrequency(), c.frequency);
    }
}

TEST_F(servicesHouseAds, AdRepliesKeepWhatTheyDoNotReplaceAndTrustOnlySoundValues) {
    struct Case {
        int status;
        std::string body;
        bool done;
        std::string id, package, url;  // after the reply
    };
    const std::string pic = server_->base() + "/pic.png";
    // The rows share plugin_ and build on each other, so their order matters. Row 2 has no url and
    // keeps the one from row 1; row 4 has wrong types and keeps all three values. In row 5 the
    // malformed package is cleared to "", while the file: url leaves the old one standing.
    const std::vector<Case> cases = {
        {200, R"({"id":"1","p":"com.a.b","url":")" + pic + "\"}", true, "1", "com.a.b", pic},
        {200, R"({"id":"2","p":"com.c.d"})", true, "2", "com.c.d", pic},
        {200, "garbage", true, "2", "com.c.d", pic},
        {200, R"({"id":3,"p":["x"],"url":{}})", true, "2", "com.c.d", pic},
        {200, R"({"p":"../../evil","url":"file:///etc/passwd"})", true, "2", "", pic},
        {200, R"({"p":"com.e.f","url":"javascript:x"})", true, "2", "com.e.f", pic},
        {500, R"({"id":"9"})", false, "2", "com.e.f", pic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server_->setAd(c.status, c.body);
        const std::size_t before = server_->count();
        int done = 0;
        plugin_.requestHttpAds(2, [&] { ++done; });
        // The callback cannot be the signal here, because the status 500 row expects it not to
        // run.
        ASSERT_TRUE(frameUntil([&] { return server_->count() == before + 1 && repliesDelivered(); }));
        EXPECT_EQ(done, c.done ? 1 : 0);
        EXPECT_EQ(plugin_.getLastAdId(), c.id);
        EXPECT_EQ(plugin_.getLastAdPackage(), c.package);
        EXPECT_EQ(plugin_.getLastAdUrl(), c.url);
    }
}

TEST_F(servicesHouseAds, TheAdDrawIsSeededFromTheGamesClock) {
    alwaysShow();
    for (int64_t seconds : {12345, 777}) {
        SCOPED_TRACE(seconds);
        // The clock is fixed before start() because the chain takes its seed from it during that
        // call.
        tw::Clock::setFixedSeconds(seconds);
        server_->setAd(500, "");
        int continued = 0;
        Strings results;
        start(&continued, &results);
        // No frame may run between start() and this draw. If the chain seeded with the clock and
        // drew once, this is the second number of that sequence, which the lines below rebuild:
        // seed, discard one, compare the next.
        const int next = std::rand();
        std::srand(static_cast<unsigned>(seconds));
        std::rand();  // the draw of the chain
        EXPECT_EQ(next, std::rand());
        // The chain has to end inside the loop body, since its callables point at this round's
        // locals.
        ASSERT_TRUE(frameUntil([&] { return continued > 0; }));
    }
    tw::Clock::clearFixedSeconds();
}

TEST_F(servicesHouseAds, EveryChainThatShowsNoAdGoesOnExactlyOnce) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool pictureAsked;
    };
    const std::string b = server_->base();
    // A stored url survives a reply that brings none, so the rows without a usable url come before
    // the two that store one. Otherwise their count of one request could become two.
    const std::vector<Case> cases = {
        {"ad request fails", 500, adWithPicture("/pic.png"), false},
        {"reply not JSON", 200, "<html>", false},
        {"reply without url", 200, R"({"id":"1","p":"com.a.b"})", false},
        {"url of the wrong type", 200, R"({"id":"1","url":7})", false},
        {"url not http", 200, R"({"id":"1","url":"file:///etc/passwd"})", false},
        {"picture missing", 200, adWithPicture("/missing.png"), true},
        {"picture undecodable", 200, adWithPicture("/bad.png"), true},
    };
    alwaysShow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->setAd(c.status, c.body);
        const std::size_t before = server_->count();
        int continued = 0;
        Strings results;
        start(&continued, &results);
        ASSERT_TRUE(frameUntil([&] { return continued > 0; }));
        // Thirty more frames let a second call of the callback show up before it is checked for
        // exactly one.
        frame(30);
        EXPECT_EQ(continued, 1);
        // "true" reports that the attempt was accepted, not that an ad was seen.
        EXPECT_EQ(results, Strings{"true"});
        EXPECT_FALSE(viewShown());
        // One request is the ad itself; the second is the picture, asked for only when the reply
        // gave an http address.
        EXPECT_EQ(server_->count() - before, c.pictureAsked ? 2u : 1u);
    }
    // A server address that is not http: nothing can be sent, and the caller still goes on.
    serverUrl = "ftp://127.0.0.1:1";
    int continued = 0;
    Strings results;
    start(&continued, &results);
    frame(3);
    EXPECT_EQ(continued, 1);
}

TEST_F(servicesHouseAds, AShownAdSlidesUpAndATapReportsOpensTheStoreAndGoesOnOnce) {
    alwaysShow();
    server_->setAd(200, adWithPicture("/pic.png"));
    int continued = 0;
    Strings results;
    start(&continued, &results);
    ASSERT_TRUE(frameUntil([&] { return viewShown(); }));
    // While the ad is up the caller is kept waiting; closing the view is what lets it go on.
    EXPECT_EQ(continued, 0);
    InterstitialView* v = view();
    EXPECT_EQ(v->getLocalZOrder(), 100);
    EXPECT_EQ(v->getAd().id, "ad/1");
    EXPECT_EQ(v->getAd().package, "com.example.other");
    tw::Node* picture = v->getChildByTag(1);
    // The 4 x 2 picture is stretched to the 1280 x 800 design size without keeping its
    // proportions: 320 across and 400 up.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1280.0f / 4);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 800.0f / 2);
    EXPECT_TRUE(v->getSkipButton()->isVisible());

    // Half a second is enough for the slide to end with the view at the centre of the screen,
    // {640, 400}. Tapping earlier would hit a moving view.
    tw::Director::getInstance()->advance(0.5);
    EXPECT_FLOAT_EQ(v->getPositionX(), 640);
    EXPECT_FLOAT_EQ(v->getPositionY(), 400);

    // This point is on the picture and well away from the skip button in the lower right corner.
    tap({300, 400});
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(tw::Native::history(),
              Strings{"open " + services::storePageForPackage("com.example.other")});
    // The caller goes on at the tap, without waiting for the click report, which reaches the
    // server some frames later.
    ASSERT_TRUE(frameUntil([&] { return server_->saw("POST /click?idads=ad%2F1"); }));
    frame(10);
    EXPECT_EQ(continued, 1);
}

TEST_F(servicesHouseAds, SkipHidesTheViewBelowTheScreenAndGoesOnOnce) {
    alwaysShow();
    server_->setAd(200, adWithPicture("/pic.png"));
    int continued = 0;
    Strings results;
    start(&continued, &results);
    ASSERT_TRUE(frameUntil([&] { return viewShown(); }));
    tw::Director::getInstance()->advance(0.5);

    tw::ui::ImageView* skip = view()->getSkipButton();
    // Taken after the slide has ended, because the button's world position moves with the view.
    const tw::Vec2 at = worldCentre(skip);
    EXPECT_GT(at.x, 1100);  // the lower right corner
    EXPECT_LT(at.y, 100);
    // The two phases are sent by hand instead of through tap(), so that the dimmed opacity of 150
    // can be read while the button is held down.
    tw::Director::getInstance()->queueTouch(tw::TouchPhase::Began, 1, at);
    frame();
    EXPECT_EQ(skip->getOpacity(), 150);
    tw::Director::getInstance()->queueTouch(tw::TouchPhase::Ended, 1, at);
    frame();
    EXPECT_EQ(skip->getOpacity(), 255);
    EXPECT_FALSE(view()->isVisible());
    // The view is placed by its centre, so -400 puts its full 800 height below the bottom edge.
    EXPECT_FLOAT_EQ(view()->getPositionY(), -400);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(tw::Native::history().empty()) << "skipping opens nothing";
    frame(10);
    EXPECT_EQ(continued, 1);
}

TEST_F(servicesHouseAds, ASecondAdInTheSameSceneReusesTheViewAndTheLatestCallback) {
    alwaysShow();
    server_->setAd(200, adWithPicture("/pic.png", "first"));
    int first = 0, second = 0;
    Strings results;
    start(&first, &results);
    ASSERT_TRUE(frameUntil([&] { return viewShown(); }));
    InterstitialView* v = view();
    tw::Node* firstPicture = v->getChildByTag(1);

    server_->setAd(200, adWithPicture("/other.png", "second"));
    start(&second, &results);
    // viewShown() is already true from the first ad, so only a change of picture tells that the
    // second has arrived. The old pointer is compared, not dereferenced.
    ASSERT_TRUE(frameUntil([&] { return view()->getChildByTag(1) != firstPicture; }));
    EXPECT_EQ(view(), v);
    int named = 0;
    // Counting by name catches a second view that getChildByName() would not reveal.
    for (tw::Node* child : scene_->getChildren()) named += child->getName() == "interstitial";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(v->getAd().id, "second");
    EXPECT_FLOAT_EQ(v->getChildByTag(1)->getScaleX(), 1280.0f / 8);
    EXPECT_EQ(first, 1) << "the replaced ad's caller goes on";

    tw::Director::getInstance()->advance(0.5);
    // Only the second callback is still attached, so this tap must leave the first counter at 1.
    tap({300, 400});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(servicesHouseAds, AReplyAfterTheAskingSceneWasReplacedShowsNothingAndGoesOnOnce) {
    // The destructor reports through a flag outside the scene, so the test can tell when the scene
    // is released without touching it.
    struct ProbeScene : tw::Scene {
        bool* gone = nullptr;
        ~ProbeScene() override {
            if (gone) *gone = true;
        }
    };
    bool asking_gone = false;
    auto* asking = tw::createNode<ProbeScene>();
    asking->gone = &asking_gone;
    tw::Director::getInstance()->replaceScene(asking);
    frame();
    // The check is done with the probe scene already running, so that the next start() is accepted
    // and belongs to that scene.
    alwaysShow();
    server_->setAd(200, adWithPicture("/pic.png"));

    int continued = 0;
    Strings results;
    start(&continued, &results);
    tw::Scene* next = tw::Scene::create();
    // No frame runs between start() and this call, so the scene is replaced while the ad request
    // is still open.
    tw::Director::getInstance()->replaceScene(next);
    ASSERT_TRUE(frameUntil([&] { return continued > 0; }));
    frame(10);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(next->getChildByName("interstitial"), nullptr);
    EXPECT_TRUE(asking_gone) << "the asking scene is released once the chain ends";
}

TEST_F(servicesHouseAds, BannerCallsShowTheAdMobBannerOnceItIsReady) {
    GameAdmob::getInstance()->init();
    // Clearing here keeps whatever init() recorded out of the exact comparison below.
    kit::clearRecord();
    plugin_.showBanner({1280 - 192, 36}, 1.2f);
    plugin_.showBanner();
    plugin_.hideBanner();
    // Two shows give two entries; hideBanner() adds none, and the banner is still shown
    // afterwards.
    EXPECT_EQ(kit::record(), (Strings{"admob.show home", "admob.show home"}));
    EXPECT_TRUE(kit::AdMob::isBannerShown("home"));
}

TEST_F(servicesHouseAds, ABannerViewShowsItsPictureAndTapsLikeTheInterstitial) {
    BannerView* banner = BannerView::create();
    scene_->addChild(banner);
    banner->setPosition({100, 100});
    // Hidden first, so that being visible later proves updateBgBanner() showed it.
    banner->setVisible(false);
    banner->setAd({"b 1", "com.example.banner", ""});
    int clicks = 0;
    banner->addEventClick([&] { ++clicks; });
    tw::Sprite* pic = tw::Sprite::createWithTexture(tw::Texture::createEmpty("p", 32, 6));
    pic->setContentSize({32, 6});
    banner->updateBgBanner(pic);
    EXPECT_TRUE(banner->isVisible());
    // A 32 wide picture scaled by 10 fills a width of 320.
    EXPECT_FLOAT_EQ(banner->getChildByTag(1)->getScaleX(), 10);
    // That is 160 right and 30 up from the banner's position at {100, 100}.
    tap({260, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(banner->isVisible());
    ASSERT_TRUE(frameUntil([&] { return server_->saw("POST /click?idads=b%201"); }));
}

TEST_F(servicesHouseAds, SpriteExTakesItsPictureFromAnAddress) {
    tw::RefPtr<SpriteEx> good(SpriteEx::createWithUrl(server_->base() + "/pic.png"));
    int loaded = 0;
    good->setLoadedCallback([&] { ++loaded; });
    tw::RefPtr<SpriteEx> bad(SpriteEx::createWithUrl(server_->base() + "/bad.png"));
    tw::RefPtr<SpriteEx> refused(SpriteEx::createWithUrl("file:///etc/hostname"));
    // A sprite that goes away before its picture arrives must never hear of it.
    SpriteEx::createWithUrl(server_->base() + "/other.png");
    // One callback means only that the good picture is in; the pending count also covers the
    // undecodable one and the one whose sprite is gone.
    ASSERT_TRUE(frameUntil([&] { return loaded == 1 && repliesDelivered(); }));
    frame(10);
    EXPECT_EQ(good->getContentSize().width, 4);
    EXPECT_NE(good->getTexture(), nullptr);
    EXPECT_EQ(bad->getTexture(), nullptr);
    EXPECT_EQ(refused->getTexture(), nullptr);
}

}  // namespace
