/*
 * Exercises Menu and MenuItemImage by sending touches through the director and watching which item
 * callbacks run. The fixture registers small blank textures under fixed names, so items can be
 * created without image files. Items log their name when activated, and tests compare the log with
 * the expected names. Other tests cover the default position, the picture shown in each state,
 * letting touches through, teardown from inside a callback and the alignment arithmetic.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace tw;

namespace {

// Window 1280 x 800: a default menu's origin is at (640, 400).
class MenuTest : public ::testing::Test {
public:
    void SetUp() override {
        Director::getInstance()->reset();
        // Names ending in 1 serve as selected pictures and a2 as the disabled one. At 100 x 40, an
        // item reaches 50 to each side and 20 up and down from its position.
        for (const char* name : {"mt/a.png", "mt/a1.png", "mt/a2.png", "mt/b.png", "mt/b1.png"})
            TextureCache::getInstance()->addTexture(name, Texture::createEmpty(name, 100, 40));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Cleared here, so the looping tests below that call SetUp for each case need not do it.
        log.clear();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
    }

    MenuItemImage* item(const std::string& name, Vec2 at) {
        auto* i = MenuItemImage::create("mt/" + name + ".png", "mt/" + name + "1.png", "mt/a2.png",
                                        [this, name](Ref*) { log.push_back(name); });
        // Creation yields null when the normal picture is missing, hence the check.
        if (i) i->setPosition(at);
        return i;
    }

    void touch(TouchPhase phase, Vec2 at) {
        Director::getInstance()->queueTouch(phase, 1, at);
        Director::getInstance()->runFrames(1);
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace

TEST_F(MenuTest, DefaultPlaceIsTheWindowCentre) {
    Menu* m = Menu::create(item("a", {0, 0}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(m->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(m->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(m->getPosition(), (Vec2{640, 400}));
    scene->addChild(m);
    // The item at (0, 0) lands on the window centre: item positions count from the menu's
    // position, not from the lower-left corner of its content.
    EXPECT_TRUE(m->getChildren()[0]->convertToWorldSpaceAR({0, 0}).fuzzyEquals({640, 400}, 1e-3f));
}

TEST_F(MenuTest, TouchesSelectAndActivateTheItemUnderTheFinger) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // began, moves..., ended (world points)
        const char* activated;
    };
    // a spans x 590..690, y 380..420; b the same, 100 higher; c spans 520..620, on top of a.
    const std::vector<Case> cases = {
        {"tap on a", {{640, 400}, {640, 400}}, "a"},
        {"edges are inside", {{690, 420}, {690, 420}}, "a"},
        {"just outside", {{690.5f, 400}, {690.5f, 400}}, ""},
        {"press a, drag to b, lift on b", {{640, 400}, {640, 450}, {640, 500}, {640, 500}}, "b"},
        {"press a, lift off every item", {{640, 400}, {640, 300}}, ""},
        {"press outside, lift on a: not claimed", {{640, 300}, {640, 400}}, ""},
        {"topmost of overlapping items", {{600, 400}, {600, 400}}, "c"},
    };
    for (const auto& c : cases) {
        SetUp();
        Menu* m = Menu::create(item("a", {0, 0}), item("b", {0, 100}));
        // Uses b's pictures but gets its own callback, so it logs "c". At x 640 - 70 = 570 it
        // covers 520 to 620, and being added last it wins the overlap at x 600.
        MenuItemImage* top = item("b", {-70, 0});
        top->setCallback([this](Ref*) { log.push_back("c"); });
        m->addChild(top);
        scene->addChild(m);
        touch(TouchPhase::Began, c.path.front());
        // Sends only the points between the first and the last, so a two-point path has no Moved.
        // Lifting away from a must then be judged by the Ended point alone. In the drag case, y
        // 450 lies in the gap between a (up to 420) and b (from 480).
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) touch(TouchPhase::Moved, c.path[i]);
        touch(TouchPhase::Ended, c.path.back());
        EXPECT_EQ(join(log), c.activated) << c.what;
        // The selection must be gone after the lift, whether or not an item was activated.
        EXPECT_EQ(m->getSelectedItem(), nullptr) << c.what;
        TearDown();
    }
}

TEST_F(MenuTest, SelectedPictureShowsWhilePressed) {
    MenuItemImage* a = item("a", {0, 0});
    MenuItemImage* b = item("b", {0, 100});
    Menu* m = Menu::create(a, b);
    scene->addChild(m);
    EXPECT_EQ(a->getShownImage(), a->getNormalImage());

    touch(TouchPhase::Began, {640, 400});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->getShownImage(), a->getSelectedImage());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());

    // Dragging moves the selection from a to b: a returns to its normal picture while the finger
    // is still down.
    touch(TouchPhase::Moved, {640, 500});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(a->getShownImage(), a->getNormalImage());
    EXPECT_EQ(m->getSelectedItem(), b);

    touch(TouchPhase::Cancelled, {640, 500});
    EXPECT_FALSE(b->isSelected());
    // The touch was over b when it was cancelled, where an ordinary lift would have activated b.
    EXPECT_TRUE(log.empty()) << "a cancelled touch activates nothing";

    a->setEnabled(false);
    EXPECT_EQ(a->getShownImage(), a->getDisabledImage());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
}

TEST_F(MenuTest, HiddenOrDisabledMenusAndItemsLetTheTouchThrough) {
    struct Case {
        const char* what;
        std::function<void(Node* holder, Menu*, MenuItem*)> spoil;
    };
    const std::vector<Case> cases = {
        {"menu hidden", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }},
        {"an ancestor hidden", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }},
        {"menu disabled", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"item disabled", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }},
        {"item hidden", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SetUp();
        // Below the menu, a listener that sees whatever the menu does not swallow.
        auto* below = EventListenerTouchOneByOne::create();
        // Returns false so that it logs Began only, giving one "below" per tap that gets past the
        // menu.
        below->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("below");
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        Node* holder = Node::create();
        scene->addChild(holder);
        MenuItemImage* a = item("a", {0, 0});
        Menu* m = Menu::create(a);
        holder->addChild(m);
        tap({640, 400});
        // Also shows that a working menu swallows the touch, as the listener on the scene stays
        // silent.
        ASSERT_EQ(join(log), "a") << c.what << ": works before it is spoilt";
        log.clear();
        c.spoil(holder, m, a);
        tap({640, 400});
        EXPECT_EQ(join(log), "below") << c.what;
        TearDown();
    }
}

TEST_F(MenuTest, HitTestFollowsTheMenuTransform) {
    struct Case {
        const char* what;
        Vec2 position;
        float rotation, scale;
    };
    const std::vector<Case> cases = {
        {"menu at the origin, item placed in window terms", {0, 0}, 0, 1},
        {"turned a quarter", {0, 0}, -90, 1},
        {"half size off centre", {300, 200}, 0, 0.5f},
    };
    for (const auto& c : cases) {
        SetUp();
        MenuItemImage* a = item("a", {640, 80});
        Menu* m = Menu::create(a);
        m->setPosition(c.position);
        m->setRotation(c.rotation);
        m->setScale(c.scale);
        scene->addChild(m);
        // World points are taken from the item's own transform, so the same taps fit the moved,
        // turned and scaled menus without hand-worked positions.
        Vec2 centre = a->convertToWorldSpaceAR({0, 0});
        Vec2 corner = a->convertToWorldSpace({100, 40});
        tap(centre);
        // Goes 2 percent further out along the diagonal. For an unscaled item the corner is (50,
        // 20) from the centre, so the tap is (1, 0.4) beyond it. It must miss, leaving a single
        // "a" in the log.
        tap(corner + (corner - centre) * 0.02f);  // just beyond the far corner
        EXPECT_EQ(join(log), "a") << c.what;
        TearDown();
    }
}

TEST_F(MenuTest, MissingPicturesAndNullItems) {
    EXPECT_EQ(MenuItemImage::create("mt/none.png", "mt/a1.png"), nullptr) << "no normal picture, no item";
    MenuItemImage* noSelected = MenuItemImage::create("mt/a.png", "mt/none.png", [this](Ref*) { log.push_back("a"); });
    ASSERT_NE(noSelected, nullptr);
    MenuItemImage* missing = nullptr;
    Menu* m = Menu::create(noSelected, missing);
    ASSERT_NE(m, nullptr);
    // The null item is left out and the valid one is kept.
    EXPECT_EQ(m->getChildrenCount(), 1u);
    scene->addChild(m);
    touch(TouchPhase::Began, {640, 400});
    // Checked between Began and Ended, as the selected picture is wanted only during the press.
    EXPECT_EQ(noSelected->getShownImage(), noSelected->getNormalImage()) << "falls back to the normal picture";
    touch(TouchPhase::Ended, {640, 400});
    EXPECT_EQ(join(log), "a");
}

TEST_F(MenuTest, CallbackMayTearDownTheMenuAndTheScene) {
    Menu* m = nullptr;
    MenuItemImage* a = item("a", {0, 0});
    // Captures m by reference because the menu is created after its item. By the time a tap runs
    // this, m has been assigned.
    a->setCallback([&](Ref* sender) {
        log.push_back(sender == a ? "a" : "?");
        // After the frame below, the scene holds the only reference to the menu, so this call
        // drops it while the menu is still handling the touch. The rest of that handling has to
        // cope with it.
        m->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
    });
    m = Menu::create(a);
    scene->addChild(m);
    Director::getInstance()->runFrames(1);  // the pool lets go: the scene holds the only references
    tap({640, 400});
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(join(log), "a");
    // Compares addresses only. The old scene may be destroyed by now, so the pointer must not be
    // followed.
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(MenuTest, AlignItems) {
    MenuItemImage* a = item("a", {0, 0});
    MenuItemImage* b = item("b", {0, 0});
    MenuItemImage* c = item("a", {0, 0});
    b->setScale(1.5f);  // 150 x 60
    Menu* m = Menu::create(a, b, c);
    // Centres the stack on the menu's origin and runs downwards from y 80: a is at 80 - 20 = 60, b
    // at 80 - 40 - 10 - 30 = 0 and c at -60. The scaled height of b counts, not its picture's 40.
    m->alignItemsVerticallyWithPadding(10);  // 40 + 10 + 60 + 10 + 40 = 160 tall
    EXPECT_EQ(a->getPosition(), (Vec2{0, 60}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(c->getPosition(), (Vec2{0, -60}));
    // Runs from x -185 to the right: a at -185 + 50 = -135, b at -185 + 100 + 10 + 75 = 0, c at
    // 135. The y values left by the vertical layout go back to 0.
    m->alignItemsHorizontallyWithPadding(10);  // 100 + 10 + 150 + 10 + 100 = 370 wide
    EXPECT_EQ(a->getPosition(), (Vec2{-135, 0}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(c->getPosition(), (Vec2{135, 0}));
}
