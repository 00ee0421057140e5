/*
 * Specifies how touches and keys travel from the director's queue to listeners: who is asked
 * first, who follows a touch after Began, and what happens when listeners, nodes or scenes change
 * on the way. The helpers build nodes with listeners that append to a shared log, and tests
 * compare that log with an expected string. Most touches go through queueTouch and one frame.
 * Tests that need several touches in one call, or a touch outside the frame cycle, call
 * dispatchTouches directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

using namespace tw;

namespace {

std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

// The members are public because the case tables hold lambdas that reach the fixture through a
// DispatcherTest reference, where protected access would not compile.
class DispatcherTest : public ::testing::Test {
public:
    // Starts from a fresh director with an empty running scene. It leaves the log alone, so tests
    // that call it again for each case also clear the log themselves.
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A one-by-one listener on `node` that writes "<name>.<phase>" to the log.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        // The callbacks capture this fixture and copy the name. With a null node the listener
        // comes back unregistered, which lets listenFixed and the refusal tests decide how to
        // register it.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Claims nothing by default, unlike listen, so that a fixed listener is logged once per Began
    // and does not follow the touch.
    EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name, bool claim = false) {
        auto* l = listen(nullptr, name, claim);
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }

    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // Through the director's queue, as the window back end delivers it.
    void touch(TouchPhase phase, int id = 1, Vec2 at = {10, 10}) {
        // The queue is emptied by running a frame, so a queued touch is seen by the listeners
        // before this returns.
        Director::getInstance()->queueTouch(phase, id, at);
        Director::getInstance()->runFrames(1);
    }
    // Takes two frames, one for each phase, so changes made by a Began callback have a frame to
    // settle before the Ended arrives.
    void tap(int id = 1) {
        touch(TouchPhase::Began, id);
        touch(TouchPhase::Ended, id);
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DispatcherTest, SceneGraphListenersAreAskedTopmostDrawnFirst) {
    // Expected order is the reverse of drawing order. The listeners here refuse the touch, so each
    // one gets asked and the log shows the full order.
    struct Case {
        const char* what;
        std::function<void(DispatcherTest&, Scene*)> build;
        const char* order;
    };
    const std::vector<Case> cases = {
        {"later sibling draws on top",
         [](DispatcherTest& t, Scene* s) {
             t.listen(t.child(s), "a", false);
             t.listen(t.child(s), "b", false);
         },
         "b.began a.began"},
        {"child draws above its parent",
         [](DispatcherTest& t, Scene* s) {
             Node* p = t.child(s);
             t.listen(p, "parent", false);
             t.listen(t.child(p), "child", false);
         },
         "child.began parent.began"},
        {"negative z child draws below its parent",
         [](DispatcherTest& t, Scene* s) {
             Node* p = t.child(s);
             t.listen(p, "parent", false);
             t.listen(t.child(p, -1), "child", false);
         },
         "parent.began child.began"},
        {"z beats arrival",
         [](DispatcherTest& t, Scene* s) {
             t.listen(t.child(s, 5), "high", false);
             t.listen(t.child(s, 1), "low", false);
         },
         "high.began low.began"},
        {"reorder moves a sibling to the top",
         [](DispatcherTest& t, Scene* s) {
             Node* a = t.child(s);
             t.listen(a, "a", false);
             t.listen(t.child(s), "b", false);
             s->reorderChild(a, 0);  // same z, newer arrival: now drawn last
         },
         "a.began b.began"},
        {"a hidden node keeps its place",
         [](DispatcherTest& t, Scene* s) {
             t.listen(t.child(s), "a", false);
             Node* b = t.child(s);
             t.listen(b, "b", false);
             b->setVisible(false);
         },
         "b.began a.began"},
        {"a later sibling covers an earlier sibling's whole subtree",
         [](DispatcherTest& t, Scene* s) {
             Node* p = t.child(s);
             // The listener sits two levels below p. Depth alone does not win: the later sibling
             // is drawn after p's whole branch and so is asked before it.
             t.listen(t.child(t.child(p)), "deep", false);
             t.listen(t.child(s), "sibling", false);
         },
         "sibling.began deep.began"},
        {"two listeners on one node: the later first",
         [](DispatcherTest& t, Scene* s) {
             Node* n = t.child(s);
             t.listen(n, "first", false);
             t.listen(n, "second", false);
         },
         "second.began first.began"},
        {"fixed bands around the scene graph, ascending",
         [](DispatcherTest& t, Scene* s) {
             // Registered out of order, so the result can come only from the priorities: negative
             // ones ascending (-10, -5), then the scene graph, then positive ones ascending (1,
             // 3).
             t.listenFixed(3, "p3");
             t.listenFixed(-5, "m5");
             t.listen(t.child(s), "graph", false);
             t.listenFixed(-10, "m10");
             t.listenFixed(1, "p1");
         },
         "m10.began m5.began graph.began p1.began p3.began"},
    };
    for (const auto& c : cases) {
        // The framework has already run SetUp once, so calling it here rebuilds the director and
        // scene for each case. The framework's own TearDown follows the last one below, which
        // means a reset right after a reset has to work.
        SetUp();
        log.clear();
        c.build(*this, scene);
        touch(TouchPhase::Began);
        EXPECT_EQ(join(log), c.order) << c.what;
        TearDown();
    }
}

TEST_F(DispatcherTest, ClaimAndSwallowDecideWhoFollowsTheTouch) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        const char* log;
    };
    // Claiming decides whether a listener gets the later phases, and swallowing hides the touch
    // from those below. Swallowing counts only together with a claim: in the third case top asks
    // to swallow but returns false, so low still gets the touch.
    const std::vector<Case> cases = {
        {"swallowed: the lower one never hears of it", true, true, "top.began top.moved top.ended"},
        {"claimed without swallowing: both follow", true, false,
         "top.began low.began top.moved low.moved top.ended low.ended"},
        {"not claimed: only the lower one follows, swallow or not", false, true,
         "top.began low.began low.moved low.ended"},
    };
    for (const auto& c : cases) {
        SetUp();
        log.clear();
        // Added first at the same z, so low is drawn under top and is asked after it.
        listen(child(scene), "low", true, false);
        listen(child(scene), "top", c.topClaims, c.topSwallows);
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
        EXPECT_EQ(join(log), c.log) << c.what;
        TearDown();
    }
}

TEST_F(DispatcherTest, AllAtOnceListenersGetOnlyUnswallowedTouches) {
    // Swallows touches on the left half only.
    auto* left = EventListenerTouchOneByOne::create();
    left->setSwallowTouches(true);
    left->onTouchBegan = [](Touch* t, Event*) { return t->location.x < 100; };
    dispatcher()->addEventListenerWithSceneGraphPriority(left, child(scene));

    std::vector<std::string> seen;
    auto* all = EventListenerTouchAllAtOnce::create();
    // Builds one callback per phase that writes the phase and the ids of the touches it was given,
    // such as "began:2". Ids are joined without a separator, which is clear enough with single
    // digits.
    auto record = [&seen](const char* phase) {
        return [&seen, phase](const std::vector<Touch*>& ts, Event*) {
            std::string ids;
            for (Touch* t : ts) ids += std::to_string(t->id);
            seen.push_back(std::string(phase) + ":" + ids);
        };
    };
    all->onTouchesBegan = record("began");
    all->onTouchesMoved = record("moved");
    all->onTouchesEnded = record("ended");
    dispatcher()->addEventListenerWithSceneGraphPriority(all, child(scene, -1));

    Touch a{1, {50, 10}, {50, 10}, {50, 10}};
    Touch b{2, {150, 10}, {150, 10}, {150, 10}};
    // Dispatched as one list, because the point is how a single phase is split: touch 1 at x 50 is
    // claimed and swallowed on the left, touch 2 at x 150 goes on.
    std::vector<Touch*> both = {&a, &b};
    dispatcher()->dispatchTouches(TouchPhase::Began, both);
    // Touch 1 has to stay withheld in Moved and Ended too, although the left listener sets no
    // callbacks for those phases. The claim made at Began decides.
    dispatcher()->dispatchTouches(TouchPhase::Moved, both);
    dispatcher()->dispatchTouches(TouchPhase::Ended, both);
    // Only the left one swallowed: every phase carries the right touch alone.
    EXPECT_EQ(join(seen), "began:2 moved:2 ended:2");

    seen.clear();
    Touch c{3, {20, 10}, {20, 10}, {20, 10}};
    dispatcher()->dispatchTouches(TouchPhase::Began, {&c});
    EXPECT_TRUE(seen.empty()) << "a phase with every touch swallowed is not delivered";
}

TEST_F(DispatcherTest, TouchWithoutBeganIsIgnored) {
    listen(child(scene), "one");
    int allCalls = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesMoved = [&](const std::vector<Touch*>&, Event*) { ++allCalls; };
    all->onTouchesEnded = [&](const std::vector<Touch*>&, Event*) { ++allCalls; };
    dispatcher()->addEventListenerWithFixedPriority(all, 1);

    Touch t{7, {1, 1}, {1, 1}, {1, 1}};
    dispatcher()->dispatchTouches(TouchPhase::Moved, {&t});
    dispatcher()->dispatchTouches(TouchPhase::Ended, {&t});
    // A null entry in the list must be skipped, not dereferenced.
    dispatcher()->dispatchTouches(TouchPhase::Ended, {nullptr});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(allCalls, 0);

    // After a complete touch its id is free again: a second lift is ignored too.
    tap();
    // Same id 1 as the tap. The claim ended with the first Ended, so this lift finds no listener
    // following it.
    touch(TouchPhase::Ended);
    EXPECT_EQ(join(log), "one.began one.ended");
}

TEST_F(DispatcherTest, TouchPointsFarOffAnyScreenArriveWithinTheLimit) {
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    const float L = Director::kTouchLimit;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Each axis is limited separately to the range -L to L, infinities included, and NaN turns
    // into 0. The point (-350.5, 1900) passes unchanged, so points outside the window are kept as
    // long as they are within the limit.
    const struct {
        Vec2 queued, delivered;
    } cases[] = {
        {{640, 400}, {640, 400}},
        {{-350.5f, 1900}, {-350.5f, 1900}},
        {{1e30f, -1e30f}, {L, -L}},
        {{std::numeric_limits<float>::max(), 5}, {L, 5}},
        {{-inf, inf}, {-L, L}},
        {{nan, 7}, {0, 7}},
    };
    for (const auto& c : cases) {
        seen.clear();
        touch(TouchPhase::Began, 1, c.queued);
        touch(TouchPhase::Ended, 1, c.queued);
        // Both phases must arrive, and both are checked, so an Ended point is limited just as a
        // Began point is. The comparison is exact, since limiting must give L itself.
        ASSERT_EQ(seen.size(), 2u);
        for (Vec2 p : seen) {
            EXPECT_EQ(p.x, c.delivered.x) << c.queued.x;
            EXPECT_EQ(p.y, c.delivered.y) << c.queued.y;
        }
    }
}

TEST_F(DispatcherTest, SilentListeners) {
    struct Case {
        const char* what;
        std::function<void(DispatcherTest&, Scene*)> build;  // adds a listener named "x" that must stay silent
    };
    const std::vector<Case> cases = {
        {"node never added to the scene",
         [](DispatcherTest& t, Scene*) {
             Node* n = Node::create();
             t.listen(n, "x");
         }},
        {"node paused", [](DispatcherTest& t, Scene* s) {
             Node* n = t.child(s);
             t.listen(n, "x");
             n->pause();
         }},
        {"listener added to a node already paused", [](DispatcherTest& t, Scene* s) {
             Node* n = t.child(s);
             n->pause();
             t.listen(n, "x");
         }},
        {"node removed from the scene but kept alive", [](DispatcherTest& t, Scene* s) {
             Node* n = t.child(s);
             t.listen(n, "x");
             // The extra reference keeps the node alive through removeFromParent, and autorelease
             // hands it back to the pool. The silence thus comes from being out of the scene, not
             // from the node dying at the removal.
             n->retain();
             n->removeFromParent();
             n->autorelease();
         }},
        {"listener disabled", [](DispatcherTest& t, Scene* s) { t.listen(t.child(s), "x")->setEnabled(false); }},
        {"dispatcher disabled", [](DispatcherTest& t, Scene* s) {
             t.listen(t.child(s), "x");
             t.dispatcher()->setEnabled(false);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        log.clear();
        c.build(*this, scene);
        // Sends a whole tap, so a listener that skipped Began but heard Ended would be caught as
        // well.
        tap();
        EXPECT_TRUE(log.empty()) << c.what << ": " << join(log);
        TearDown();
    }
}

TEST_F(DispatcherTest, PausedNodeSpeaksAgainWhenResumed) {
    Node* n = child(scene);
    listen(n, "n");
    n->pause();
    tap();
    // Resuming brings back the existing registration with no new add call. Only the second tap is
    // in the log, so the touch made during the pause is not replayed.
    n->resume();
    tap();
    EXPECT_EQ(join(log), "n.began n.ended");
}

TEST_F(DispatcherTest, ListenersChangedDuringDispatchTakeEffectSafely) {
    Node* top = child(scene);
    Node* low = child(scene, -1);
    auto* lowListener = listen(low, "low", false);
    Node* third = child(scene, -2);
    auto* again = listen(child(scene, -3), "again", false);
    // Doubles as a flag: while it is null the callback has not made its changes yet. The second
    // touch finds it set and returns early, so the listeners are changed only once.
    EventListenerTouchOneByOne* added = nullptr;

    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top.began");
        if (added) return false;
        dispatcher()->removeEventListener(lowListener);  // below us: must not be called now
        added = listen(third, "added", false);           // joins after this dispatch
        // Removed and re-added at once: it is still in this dispatch's list, yet must wait too.
        dispatcher()->removeEventListener(again);
        // Moves this listener from the scene graph to fixed priority 5, which also shifts its
        // place: it now comes after the graph listeners.
        dispatcher()->addEventListenerWithFixedPriority(again, 5);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);

    touch(TouchPhase::Began, 1);
    EXPECT_EQ(join(log), "top.began");
    log.clear();
    // Uses a new id because touch 1 was never ended. Now low is gone, added is asked at its node's
    // z of -2, and again follows in the positive fixed band.
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(join(log), "top.began added.began again.began");
}

TEST_F(DispatcherTest, ListenerDestroyingItsOwnNodeMidDispatch) {
    Node* victim = child(scene);
    Node* below = child(scene, -1);
    listen(below, "below", false);
    auto* l = EventListenerTouchOneByOne::create();
    // Holds the listener past the death of its node, so its state can still be read at the end of
    // the test.
    RefPtr<EventListener> keep(l);
    l->onTouchBegan = [&](Touch*, Event*) {
        victim->removeFromParent();  // the last reference: the node dies inside its own callback
        victim = nullptr;
        log.push_back("victim.began");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, victim);
    Director::getInstance()->runFrames(1);  // drain the pool: the parent holds the only reference
    const std::size_t before = dispatcher()->listenerCount();
    tap();
    // The listener below must still be asked, although the node being served has just died. No
    // ended line appears: below refused the touch, and the victim's listener has no Ended
    // callback.
    EXPECT_EQ(join(log), "victim.began below.began");
    EXPECT_EQ(dispatcher()->listenerCount(), before - 1);
    // With the node gone, the listener must hold neither a registration nor a stale pointer to it.
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->sceneGraphNode(), nullptr);
}

TEST_F(DispatcherTest, RemovingTargetListeners) {
    struct Case {
        bool recursive;
        const char* survivors;  // in draw order: grandkid above kid above p above other
    };
    // Without recursion only p's own listener goes and its descendants keep theirs. With recursion
    // the whole branch goes quiet, and other, which lies outside it, is left in both cases.
    for (const Case& c : std::vector<Case>{{false, "grandkid.began kid.began other.began"},
                                           {true, "other.began"}}) {
        SetUp();
        log.clear();
        listen(child(scene, -1), "other", false);
        Node* p = child(scene);
        listen(p, "p", false);
        Node* kid = child(p);
        listen(kid, "kid", false);
        listen(child(kid), "grandkid", false);
        dispatcher()->removeEventListenersForTarget(p, c.recursive);
        touch(TouchPhase::Began);
        EXPECT_EQ(join(log), c.survivors) << "recursive=" << c.recursive;
        TearDown();
    }
}

TEST_F(DispatcherTest, DestroyedNodeDropsItsListeners) {
    Node* n = Node::create();
    n->retain();
    auto* l = listen(n, "n");
    RefPtr<EventListener> keep(l);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    // Gives back only the explicit retain. The pool still holds the creation reference, so the
    // node dies in the frame that follows.
    n->release();
    Director::getInstance()->runFrames(1);  // drains the pool: the node is gone
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    EXPECT_FALSE(l->isRegistered());
    // The one reference left is the one held by keep.
    EXPECT_EQ(l->referenceCount(), 1) << "the dispatcher let go of it";
}

TEST_F(DispatcherTest, RefusesBadRegistrations) {
    auto* l = listen(child(scene), "n");
    dispatcher()->addEventListenerWithFixedPriority(l, 5);           // already registered
    // listen with a null node yields an unregistered listener, so it is the priority 0 alone that
    // gets this call refused.
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "zero"), 0);  // the scene graph's band
    dispatcher()->addEventListenerWithSceneGraphPriority(nullptr, scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen(nullptr, "orphan"), nullptr);
    dispatcher()->removeEventListener(nullptr);
    // Only the first registration counts. The four add calls above and the null removal change
    // nothing and must not crash.
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    tap();
    EXPECT_EQ(join(log), "n.began n.ended") << "registered once, called once";
}

TEST_F(DispatcherTest, StopPropagationStopsLaterListeners) {
    listen(child(scene), "low");
    auto* top = EventListenerTouchOneByOne::create();
    top->onTouchBegan = [&](Touch*, Event* e) {
        log.push_back("top.began");
        e->stopPropagation();
        // Refusing the touch rules out claim and swallow as the cause, so the silence below comes
        // from stopPropagation alone. It also cuts off the all-at-once listener in the positive
        // fixed band.
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(top, child(scene));
    int allCalls = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++allCalls; };
    dispatcher()->addEventListenerWithFixedPriority(all, 1);
    touch(TouchPhase::Began);
    EXPECT_EQ(join(log), "top.began");
    EXPECT_EQ(allCalls, 0);
}

TEST_F(DispatcherTest, CloneCopiesBehaviourNotRegistration) {
    auto* l = listen(child(scene), "orig", true, true);
    auto* copy = l->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    // The copy's node is added later, so it is asked first. A single line in the log proves that
    // the callback, its claim and the swallow flag were all copied, since the original below hears
    // nothing.
    dispatcher()->addEventListenerWithSceneGraphPriority(copy, child(scene));
    touch(TouchPhase::Began);
    // The copy logs under the same name and, on top, swallows.
    EXPECT_EQ(join(log), "orig.began");
}

TEST_F(DispatcherTest, KeyListenersAndTheBackKey) {
    std::vector<std::string> keys;
    // Makes a keyboard listener that logs presses and releases under a name and, if asked, stops
    // the event on release only.
    auto makeKeys = [&](const std::string& name, bool stop) {
        auto* k = EventListenerKeyboard::create();
        k->onKeyPressed = [&keys, name](KeyCode c, Event*) {
            keys.push_back(name + (c == KeyCode::Back ? ".backDown" : ".down"));
        };
        k->onKeyReleased = [&keys, name, stop](KeyCode c, Event* e) {
            keys.push_back(name + (c == KeyCode::Back ? ".backUp" : ".up"));
            if (stop) e->stopPropagation();
        };
        return k;
    };
    Node* low = child(scene);
    Node* top = child(scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeKeys("low", false), low);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeKeys("top", true), top);
    Director::getInstance()->queueKey(KeyCode::Back, true);
    Director::getInstance()->queueKey(KeyCode::Back, false);
    Director::getInstance()->queueKey(KeyCode::Enter, true);
    Director::getInstance()->runFrames(1);
    // The Back release ends at top, while both presses reach low. That the Enter press gets
    // through shows a stop holds for its own event and does not carry over to the next one.
    EXPECT_EQ(join(keys), "top.backDown low.backDown top.backUp top.down low.down");

    keys.clear();
    top->pause();
    Director::getInstance()->queueKey(KeyCode::Back, false);
    Director::getInstance()->runFrames(1);
    // A paused node's key listener is skipped and so cannot stop the release, which now reaches
    // low.
    EXPECT_EQ(join(keys), "low.backUp");
}

// --- mapping and transitions ------------------------------------------------------------------

class ExactFitTest : public DispatcherTest {
protected:
    // Puts the 1280 x 800 frame and design size back before the base class resets the director,
    // because other tests rely on one point per pixel.
    void TearDown() override {
        Director::getInstance()->setFrameSize(1280, 800);
        Director::getInstance()->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);
        DispatcherTest::TearDown();
    }
};

TEST_F(ExactFitTest, FramePixelsReachListenersAsDesignPoints) {
    Director* d = Director::getInstance();
    d->setFrameSize(1920, 1080);
    d->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);

    Node* n = child(scene);
    n->setPosition(100, 100);
    n->setScale(2);
    Vec2 seen, local;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event* e) {
        seen = t->getLocation();
        // The node sits at (100, 100) with scale 2, so its local point is (design - 100) / 2.
        // Design (1280, 800) gives (590, 350).
        local = e->getCurrentTarget()->convertToNodeSpace(t->getLocation());
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);

    struct Case {
        Vec2 frame, design, local;
    };
    // Frame y runs downwards and design y upwards. For (300, 270), x is 300 / 1.5 = 200 and y is
    // (1080 - 270) / 1.35 = 600.
    const std::vector<Case> cases = {
        {{0, 1080}, {0, 0}, {-50, -50}},            // bottom left pixel row is design y 0
        {{1920, 0}, {1280, 800}, {590, 350}},       // top right
        {{960, 540}, {640, 400}, {270, 150}},       // centre
        {{300, 270}, {200, 600}, {50, 250}},        // axes stretch differently: 1.5 and 1.35
    };
    int id = 1;
    for (const auto& c : cases) {
        Vec2 p = d->frameToDesign(c.frame);
        EXPECT_TRUE(p.fuzzyEquals(c.design, 1e-3f)) << c.frame.x << "," << c.frame.y;
        // The queue takes design points, so the conversion from frame pixels has to happen before
        // this call.
        d->queueTouch(TouchPhase::Began, id, p);
        d->queueTouch(TouchPhase::Ended, id, p);
        ++id;
        d->runFrames(1);
        EXPECT_TRUE(seen.fuzzyEquals(c.design, 1e-3f)) << seen.x << "," << seen.y;
        EXPECT_TRUE(local.fuzzyEquals(c.local, 1e-3f)) << local.x << "," << local.y;
    }
}

TEST_F(DispatcherTest, TransitionBlocksTouchesUntilItEnds) {
    listen(child(scene), "old");
    Scene* next = Scene::create();
    listen(child(next), "new");
    Director* d = Director::getInstance();
    d->replaceScene(TransitionFade::create(0.5f, next));
    tap(1);  // the transition starts in this frame, before input
    // Halfway through the 0.5 second fade, so the second tap falls in the middle of it. Neither
    // the old nor the new scene may hear a tap while it runs.
    d->advance(0.25);
    tap(2);
    EXPECT_TRUE(log.empty()) << join(log);

    // Brings the total to 0.55 seconds, past the end of the fade. The extra frames let the switch
    // to the new scene finish before the check.
    d->advance(0.3);
    d->runFrames(2);
    ASSERT_EQ(d->getRunningScene(), next);
    tap(3);
    EXPECT_EQ(join(log), "new.began new.ended");
}

TEST_F(DispatcherTest, LiftDuringTransitionLeavesNoStaleClaim) {
    // A fixed-priority listener outlives the scene change, so a claim it kept would show.
    listenFixed(-1, "fixed", true);
    Touch t{1, {5, 5}, {5, 5}, {5, 5}};
    dispatcher()->dispatchTouches(TouchPhase::Began, {&t});
    Director::getInstance()->replaceScene(TransitionFade::create(0.1f, Scene::create()));
    Director::getInstance()->runFrames(1);
    ASSERT_FALSE(dispatcher()->isEnabled());
    // The blocked dispatcher delivers nothing but must still forget that the listener was
    // following touch 1.
    dispatcher()->dispatchTouches(TouchPhase::Ended, {&t});  // lifted while blocked
    Director::getInstance()->advance(0.3);
    ASSERT_TRUE(dispatcher()->isEnabled());
    // If the claim had survived, the log would now also hold "fixed.moved" and "fixed.ended".
    dispatcher()->dispatchTouches(TouchPhase::Moved, {&t});
    dispatcher()->dispatchTouches(TouchPhase::Ended, {&t});
    EXPECT_EQ(join(log), "fixed.began");
}
