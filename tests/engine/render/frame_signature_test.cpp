// The window skips a frame whose signature equals the shown one's, so every change a player could
// see must change the signature, and an unchanged screen must keep it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/platform/FrameSignature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace tw;

namespace {

// The handles a test case needs to change the scene and put it back. The two textures carry an
// extra reference taken in makeScreen, which the test must release; the nodes are added to the
// scene and get no such reference.
struct Screen {
    Scene* scene = nullptr;
    LayerColor* backdrop = nullptr;
    Sprite* piece = nullptr;
    Label* label = nullptr;
    Texture* first = nullptr;
    Texture* other = nullptr;
};

Screen makeScreen() {
    Screen s;
    s.scene = Scene::create();
    s.backdrop = LayerColor::create(Color4B{20, 40, 60, 255});
    s.scene->addChild(s.backdrop);
    s.first = Texture::createEmpty("piece", 40, 40);
    // Keeps this picture alive while the piece shows the other one, so that the undo step can
    // still set it again.
    s.first->retain();
    s.piece = Sprite::createWithTexture(s.first);
    s.piece->setPosition(200, 200);
    s.scene->addChild(s.piece);
    s.label = Label::createWithSystemFont("Câu 1", "Arial", 30);
    s.label->setPosition(640, 700);
    s.scene->addChild(s.label);
    s.other = Texture::createEmpty("other", 40, 40);
    // No node shows this picture at first, so this reference is what holds it until a case puts it
    // on the piece.
    s.other->retain();
    return s;
}

// Runs the director's normal drawing pass with a signature as the target in place of a renderer,
// so the value depends on what would be drawn. Each call starts from a new signature, and the
// language goes in before the scene.
uint64_t signatureOf(const std::string& language = "") {
    FrameSignature s;
    s.add(language);
    Director::getInstance()->drawScene(s);
    return s.value();
}

}  // namespace

TEST(FrameSignature, everyVisibleChangeChangesItAndUndoingItRestoresIt) {
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(1280, 800);
    d->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);
    Screen screen = makeScreen();
    d->runWithScene(screen.scene);
    d->mainLoop();
    const uint64_t rest = signatureOf();
    // A second pass of the loop with no change made must leave the drawn content, and so the
    // value, as it was.
    d->mainLoop();
    EXPECT_EQ(signatureOf(), rest) << "a screen at rest changed its signature";

    Screen& s = screen;
    // The numeric steps are as small as one point, one degree or one level of a colour or opacity,
    // for instance opacity 255 to 254. Each undo has to restore exactly what makeScreen set up,
    // since the cases share one screen.
    const struct {
        const char* name;
        std::function<void()> change, undo;
    } cases[] = {
        {"moved a point", [&] { s.piece->setPosition(201, 200); }, [&] { s.piece->setPosition(200, 200); }},
        {"turned", [&] { s.piece->setRotation(1); }, [&] { s.piece->setRotation(0); }},
        {"faded", [&] { s.piece->setOpacity(254); }, [&] { s.piece->setOpacity(255); }},
        {"tinted", [&] { s.piece->setColor(Color3B{255, 254, 255}); }, [&] { s.piece->setColor(Color3B{255, 255, 255}); }},
        {"mirrored", [&] { s.piece->setFlippedX(true); }, [&] { s.piece->setFlippedX(false); }},
        {"hidden", [&] { s.piece->setVisible(false); }, [&] { s.piece->setVisible(true); }},
        {"another picture", [&] { s.piece->setTexture(s.other); },
         [&] { s.piece->setTexture(s.first); }},
        {"new text", [&] { s.label->setString("Câu 2"); }, [&] { s.label->setString("Câu 1"); }},
        {"recoloured backdrop", [&] { s.backdrop->setColor(Color3B{20, 40, 61}); },
         [&] { s.backdrop->setColor(Color3B{20, 40, 60}); }},
    };
    // The order is change, compare, undo, compare. Checking the resting value after each undo
    // keeps a leftover change from making the next case pass for the wrong reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_NE(signatureOf(), rest);
        c.undo();
        EXPECT_EQ(signatureOf(), rest);
    }
    // The nodes are untouched here; the language string alone has to move the value.
    EXPECT_NE(signatureOf("e"), rest) << "placeholders show their labels in the language";
    // Gives back the two references taken in makeScreen.
    screen.other->release();
    screen.first->release();
    d->reset();
}
