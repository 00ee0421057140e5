/*
 * Runs actions on sprites frame by frame and checks what they leave behind. The first half covers
 * actions that finish in one step, running both an original and a clone through a table of setup,
 * factory and check. The second half covers picture animations, whose 0.1 s delay equals 6 frames
 * at 60 per second, so pictures can be predicted by frame number. Frames are counted by the base
 * fixture, and both the picture table and the logged callback depend on that counter.
 */
#include <functional>
#include <vector>

#include "engine/assets/Animation.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/action/ActionFixture.h"

using namespace tw;
using namespace tw::testing;

class ActionOneStep : public ActionTest {};

TEST_F(ActionOneStep, EachChangesItsTargetOnceAndClonesTheSame) {
    struct Case {
        const char* what;
        std::function<void(Sprite*)> setup;
        // A factory rather than a finished action, so that the original pass and the clone pass
        // each get an action that has never run.
        std::function<Action*()> make;
        std::function<bool(const Sprite*)> applied;
    };
    // The lambdas below write to these by reference, and the setup of a row resets what it uses,
    // so the clone pass can't succeed on values left by the original.
    int calls = 0;
    Node* seen = nullptr;
    void* seenData = nullptr;
    int token = 0;
    std::vector<Case> cases = {
        {"Show", [](Sprite* s) { s->setVisible(false); }, [] { return Show::create(); },
         [](const Sprite* s) { return s->isVisible(); }},
        {"Hide", [](Sprite*) {}, [] { return Hide::create(); }, [](const Sprite* s) { return !s->isVisible(); }},
        {"ToggleVisibility toggles once", [](Sprite*) {}, [] { return ToggleVisibility::create(); },
         [](const Sprite* s) { return !s->isVisible(); }},
        {"Place", [](Sprite*) {}, [] { return Place::create({7, 8}); },
         [](const Sprite* s) { return s->getPosition() == Vec2(7, 8); }},
        {"FlipX", [](Sprite*) {}, [] { return FlipX::create(true); },
         [](const Sprite* s) { return s->isFlippedX() && !s->isFlippedY(); }},
        {"FlipY", [](Sprite* s) { s->setFlippedY(true); }, [] { return FlipY::create(false); },
         [](const Sprite* s) { return !s->isFlippedY(); }},
        {"CallFunc", [&](Sprite*) { calls = 0; }, [&] { return CallFunc::create([&] { ++calls; }); },
         [&](const Sprite*) { return calls == 1; }},
        {"CallFuncN passes the target", [&](Sprite*) { seen = nullptr; },
         [&] { return CallFuncN::create([&](Node* t) { seen = t; }); },
         [&](const Sprite* s) { return seen == s; }},
        {"CallFuncND passes the target and the data", [&](Sprite*) { seen = nullptr, seenData = nullptr; },
         [&] { return CallFuncND::create([&](Node* t, void* d) { seen = t, seenData = d; }, &token); },
         [&](const Sprite* s) { return seen == s && seenData == &token; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool useClone : {false, true}) {
            SCOPED_TRACE(useClone ? "clone" : "original");
            Sprite* s = addNode(Sprite::create());
            c.setup(s);
            Action* a = c.make();
            // In the clone pass only the clone runs and the original stays idle, so the effect has
            // to come from what was copied.
            s->runAction(useClone ? a->clone() : a);
            // One frame would do for the effect. The others reveal repeats: a visibility toggle
            // run twice would show the sprite again, and the call counter would pass 1.
            frames(5);
            EXPECT_TRUE(c.applied(s));
            EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
            s->removeFromParent();
        }
    }
}

class ActionAnimate : public ActionTest {
protected:
    void SetUp() override {
        // The base creates the scene that addNode() below hangs the sprite on, so it has to run
        // first.
        ActionTest::SetUp();
        Texture* sheet = Texture::createEmpty("sheet", 30, 10);
        for (int i = 0; i < 3; ++i) {
            // Cuts the 30 wide sheet into three 10 wide pictures; the last one, f2, starts at x =
            // 20.
            SpriteFrame* f = SpriteFrame::create(sheet, Rect(10.0f * static_cast<float>(i), 0, 10, 10));
            f->setName("f" + std::to_string(i));
            frames_.emplace_back(f);
        }
        // This picture isn't part of the animation, so seeing its name again proves a restore.
        sprite = addNode(Sprite::createWithTexture(Texture::createEmpty("still", 12, 12)));
    }
    Animation* animation(bool restore, unsigned loops) {
        std::vector<SpriteFrame*> list;
        for (const auto& f : frames_) list.push_back(f.get());
        Animation* a = Animation::create(list, 0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    std::vector<RefPtr<SpriteFrame>> frames_;  // outlive the release pool's drains
    Sprite* sprite = nullptr;
};

// Pictures shown at given frames: each lasts 6 frames (0.1 s).
TEST_F(ActionAnimate, ShowsEachFrameForItsDelayAndRestoresWhenAsked) {
    struct Case {
        const char* what;
        bool restore;
        unsigned loops;
        bool forever;
        std::vector<std::pair<int, const char*>> shown;  // after frame n, the picture shown
    };
    // One loop takes 3 x 6 = 18 frames: f1 appears at 6, f2 at 12, and at 18 the loop ends or
    // starts again. The far checks look for drift: 594 is 33 full loops, so f0 shows, and f1
    // follows at 600.
    std::vector<Case> cases = {
        {"once, keeping the last frame", false, 1, false, {{1, "f0"}, {6, "f1"}, {12, "f2"}, {18, "f2"}, {40, "f2"}}},
        {"once, restoring the first picture", true, 1, false, {{1, "f0"}, {12, "f2"}, {17, "f2"}, {18, "still"}}},
        {"two loops", false, 2, false, {{17, "f2"}, {18, "f0"}, {30, "f2"}, {36, "f2"}}},
        {"forever", false, 1, true, {{17, "f2"}, {18, "f0"}, {24, "f1"}, {594, "f0"}, {600, "f1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stop first, then set the picture: stopping a restoring animation changes the picture
        // itself and would overwrite it.
        sprite->stopAllActions();
        sprite->setTexture(Texture::createEmpty("still", 12, 12));
        // The table counts from the start of its own row, while the fixture's counter runs on
        // through the whole test.
        frame = 0;
        Animate* anim = Animate::create(animation(c.restore, c.loops));
        EXPECT_NEAR(anim->getDuration(), 0.3f * static_cast<float>(c.loops), 1e-5);
        if (c.forever) {
            sprite->runAction(RepeatForever::create(anim));
        } else {
            sprite->runAction(anim);
        }
        for (const auto& [at, name] : c.shown) {
            // Runs only the frames still lacking, for example 5 to get from 1 to 6, so the entries
            // of a row must be in ascending order.
            frames(at - frame);
            EXPECT_EQ(sprite->getPictureName(), name) << "after frame " << at;
        }
    }
}

// Stopped early, a restoring animation still puts the first picture back; a clone plays the same.
TEST_F(ActionAnimate, StopRestoresAndCloneMatches) {
    Sprite* twin = addNode(Sprite::createWithTexture(Texture::createEmpty("still", 12, 12)));
    Animate* anim = Animate::create(animation(true, 1));
    sprite->runAction(anim);
    twin->runAction(anim->clone());
    // Frame 7 falls within f1, which shows from 6 to 11, so the stop comes in mid-animation.
    frames(7);
    EXPECT_EQ(sprite->getPictureName(), "f1");
    EXPECT_EQ(twin->getPictureName(), "f1");
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getPictureName(), "still");
    // The clone keeps its own progress and target, so stopping the original leaves the twin's
    // picture alone.
    EXPECT_EQ(twin->getPictureName(), "f1");
}

TEST_F(ActionAnimate, OnAPlainNodeOnlyTakesItsTime) {
    Node* n = addNode();
    // A plain node has no picture to change, yet the animation must still fill its 0.3 s, or the
    // callback behind it would come too early. It is due at frame 18 and not at 17.
    n->runAction(Sequence::create(Animate::create(animation(true, 1)), mark("done")));
    frames(17);
    EXPECT_EQ(logText(), "");
    frames(1);
    EXPECT_EQ(logText(), "done@18");
}
