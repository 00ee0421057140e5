// A small application the runner tests drive instead of the game, so that they check the runner
// (scripts, trace, exit codes, the window) against screens whose every reaction is known:
//   FixtureHome: "go" (picture fixture/go.png) counts taps into the store key "taps", plays
//   sounds/_click.wav and shows "go N" in the label "status"; two "star" sprites (picture
//   fixture/star.png) show "star 0" / "star 1"; a drag on the background shows
//   "drag X1,Y1 -> X2,Y2"; "secret" is hidden; the back key fades (0.5 s) to FixtureSecond.
//   For the layout expectations: the label "edge" runs off the right edge, the label "badge"
//   lies on star 0.
//   For the letter sizes: the label "small" ("fine print", 24 points) sits in the node "half",
//   scaled by a half, so it is drawn at 12 points; "go" paints "Đi" into its picture; the
//   coloured "backdrop" draws no words.
//   For clipping: the clipping container "shelf" holds two "card" sprites (picture
//   fixture/card.png) that show "card 0" / "card 1"; card 1 lies past the shelf's right edge,
//   as a scrolled list leaves an item, so it is out of view though still on screen.
//   FixtureSecond: the back key ends the game.
// At launch it logs one random number from a generator seeded by the clock, and the status label
// starts with the stored string "greeting" when there is one. It also prints a stray unfinished
// line to stdout and logs a text holding a line break.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/time/Clock.h"
#include "engine/ui/Layout.h"

namespace {

using namespace tw;

void addPicture(const std::string& name, int w, int h, Color4B fill, const std::string& label) {
    Texture* t = Texture::createEmpty(name, w, h);
    PlaceholderLook look;
    look.shape = PlaceholderLook::Shape::RoundRect;
    look.fill = fill;
    look.labels[""] = label;
    t->setPlaceholder(look);
    TextureCache::getInstance()->addTexture(name, t);
}

void onBack(Node* owner, std::function<void()> fn) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [fn](KeyCode k, Event*) {
        if (k == KeyCode::Back) fn();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, owner);
}

// Claims touches that start on `node` and calls `fn` when they end on it.
void onTap(Node* node, std::function<void()> fn) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    auto inside = [node](Touch* t) {
        Size s = node->getContentSize();
        return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(t->getLocation()));
    };
    l->onTouchBegan = [inside](Touch* t, Event*) { return inside(t); };
    l->onTouchEnded = [inside, fn](Touch* t, Event*) {
        if (inside(t)) fn();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
}

class FixtureSecond : public Layer {
public:
    const char* className() const override { return "FixtureSecond"; }
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create(Color4B{90, 30, 30, 255}));
        onBack(this, [] { Director::getInstance()->end(); });
        return true;
    }
};

class FixtureHome : public Layer {
public:
    const char* className() const override { return "FixtureHome"; }
    bool init() override {
        if (!Layer::init()) return false;
        LayerColor* backdrop = LayerColor::create(Color4B{20, 50, 80, 255});
        backdrop->setName("backdrop");
        addChild(backdrop);

        Label* status = Label::createWithSystemFont(
            KeyValueStore::getInstance()->getStringForKey("greeting", "ready"), "Arial", 40);
        status->setName("status");
        status->setPosition(640, 650);
        addChild(status);

        Sprite* go = Sprite::create("fixture/go.png");
        go->setName("go");
        go->setPosition(200, 200);
        addChild(go);
        onTap(go, [status] {
            int taps = KeyValueStore::getInstance()->getIntegerForKey("taps", 0) + 1;
            KeyValueStore::getInstance()->setIntegerForKey("taps", taps);
            AudioEngine::getInstance()->playEffect("sounds/_click.wav");
            status->setString(formatString("go %d", taps));
        });

        for (int i = 0; i < 2; ++i) {
            Sprite* star = Sprite::create("fixture/star.png");
            star->setName("star");
            star->setPosition(500.0f + 200.0f * i, 200);
            addChild(star);
            onTap(star, [status, i] { status->setString(formatString("star %d", i)); });
        }

        Label* edge = Label::createWithSystemFont("past the edge", "Arial", 30);
        edge->setName("edge");
        edge->setPosition(1250, 500);
        addChild(edge);
        Label* badge = Label::createWithSystemFont("1", "Arial", 30);
        badge->setName("badge");
        badge->setPosition(500, 200);
        addChild(badge);

        Node* half = Node::create();
        half->setName("half");
        half->setScale(0.5f);
        half->setPosition(640, 60);
        addChild(half);
        Label* small = Label::createWithSystemFont("fine print", "Arial", 24);
        small->setName("small");
        half->addChild(small);

        auto* shelf = ui::Layout::create();
        shelf->setName("shelf");
        shelf->setClippingEnabled(true);
        shelf->setContentSize({200, 120});
        shelf->setPosition(850, 320);
        addChild(shelf);
        for (int i = 0; i < 2; ++i) {
            Sprite* card = Sprite::create("fixture/card.png");
            card->setName("card");
            card->setPosition(60.0f + 300.0f * i, 60);
            shelf->addChild(card);
            onTap(card, [status, i] { status->setString(formatString("card %d", i)); });
        }

        Node* secret = Sprite::create("fixture/go.png");
        secret->setName("secret");
        secret->setVisible(false);
        addChild(secret);

        // Drags that start off the pieces land here.
        auto* drag = EventListenerTouchOneByOne::create();
        drag->onTouchBegan = [](Touch*, Event*) { return true; };
        drag->onTouchEnded = [status](Touch* t, Event*) {
            Vec2 a = t->getStartLocation(), b = t->getLocation();
            status->setString(formatString("drag %.0f,%.0f -> %.0f,%.0f", a.x, a.y, b.x, b.y));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(drag, this);

        onBack(this, [] {
            Scene* next = Scene::create();
            next->addChild(createNode<FixtureSecond>());
            Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
        });
        return true;
    }
};

class FixtureApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        if (!d->getOpenGLView()) d->setOpenGLView(GLView::createWithRect("Tidewit", Rect(0, 0, 1280, 800), 1.0f));
        d->getOpenGLView()->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);
        d->setAnimationInterval(1.0 / 60);
        std::srand(static_cast<unsigned>(Clock::nowSeconds()));
        TW_LOGI("fixture", "random %d", std::rand());
        // Text printed straight to stdout and a log text with a line break: neither may split the
        // trace.
        std::printf("\nstray output ");
        std::fflush(stdout);
        TW_LOGI("fixture", "two\nlines");

        addPicture("fixture/go.png", 120, 80, Color4B{240, 180, 40, 255}, "Đi");
        addPicture("fixture/star.png", 90, 90, Color4B{250, 240, 120, 255}, "★");
        addPicture("fixture/card.png", 80, 100, Color4B{120, 200, 160, 255}, "♣");
        Sprite::create("fixture/absent.png");  // reported as a missing file

        Scene* scene = Scene::create();
        scene->addChild(createNode<FixtureHome>());
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

std::unique_ptr<FixtureApp> g_app;

}  // namespace

void appInitHook(void*) {
    g_app.reset();
    g_app = std::make_unique<FixtureApp>();
}
