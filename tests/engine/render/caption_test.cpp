// A picture's caption drawn through the software back end: wherever the piece is flipped, turned
// or mirrored by a parent, the caption's place follows the piece and its letters read the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/platform/RenderSettings.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawnRect.h"
#include "engine/ui/ImageView.h"

using namespace tw;

namespace {

constexpr int kW = 1280, kH = 800;

// The lit pixels of a frame: where they sit and their shape, cut to their bounding box.
struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    double cx = 0, cy = 0;  // centre of the lit pixels, design points (y up)
    std::vector<bool> mask;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Ink inkOf(const std::vector<uint8_t>& px) {
    Ink ink;
    long n = 0;
    auto lit = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * kW + x) * 4] > 128; };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (lit(x, y)) {
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
                ink.cx += x + 0.5, ink.cy += kH - y - 0.5;
                ++n;
            }
    if (!n) return ink;
    ink.cx /= n, ink.cy /= n;
    for (int y = ink.y0; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x) ink.mask.push_back(lit(x, y));
    return ink;
}

// The letters lie in the rectangle the layout check measures for the caption, and fill its
// width: a measure that misses them, or one far too wide, lets a caption overflow unseen.
void expectMeasured(const Ink& ink, const Rect& measured) {
    ASSERT_TRUE(paints(measured)) << "no caption rectangle measured for a drawn caption";
    EXPECT_GE(ink.x0, measured.minX() - 1);
    EXPECT_LE(ink.x1 + 1, measured.maxX() + 1);
    EXPECT_LE(kH - ink.y0, measured.maxY() + 1);
    EXPECT_GE(kH - ink.y1 - 1, measured.minY() - 1);
    EXPECT_GT(ink.width(), 0.85 * measured.size.width);
}

// Share of lit pixels that two same-sized shapes disagree on.
double difference(const Ink& a, const Ink& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    long differ = 0, lit = 0;
    for (std::size_t i = 0; i < a.mask.size(); ++i) {
        differ += a.mask[i] != b.mask[i];
        lit += a.mask[i];
    }
    return lit ? static_cast<double>(differ) / lit : 1;
}

class Caption : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(kW, kH);
        d->setDesignResolutionSize(kW, kH, ResolutionPolicy::ExactFit);
        RenderSettings::setLanguageSource([this] { return language; });
    }
    void TearDown() override {
        Director::getInstance()->reset();
        RenderSettings::setLanguageSource(nullptr);
    }

    // A clear 120 x 60 piece whose only ink is its white caption, "F7" in English, at (30, 20).
    Texture* piece() {
        Texture* t = Texture::createWithPixels("piece", 120, 60, std::vector<uint8_t>(120 * 60 * 4, 0));
        auto cap = std::make_shared<PictureCaption>();
        cap->texts = {{"", "Bảy"}, {"e", "F7"}};
        cap->hasAt = true;
        cap->at = Vec2(30, 20);
        cap->size = 28;
        cap->color = Color4B{255, 255, 255, 255};
        cap->frontOnly = frontOnly;
        t->setCaption(cap);
        return t;
    }

    // The sprite at (640, 400), inside a parent at the origin, after `pose` changed either.
    Ink draw(const std::function<void(Sprite*, Node*)>& pose) {
        SetUp();  // a fresh director for each scene
        Scene* scene = Scene::create();
        Node* parent = Node::create();
        scene->addChild(parent);
        Sprite* s = Sprite::createWithTexture(piece());
        s->setPosition(640, 400);
        parent->addChild(s);
        pose(s, parent);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
        measured = captionRect(s);
        SoftwareRenderer out(kW, kH);
        out.drawRunningScene();
        return inkOf(out.pixels());
    }

    std::string language = "e";
    bool frontOnly = false;
    Rect measured;  // captionRect of the last piece drawn
};

}  // namespace

TEST_F(Caption, captionKeepsItsLettersUprightAndFollowsThePiece) {
    const Ink plain = draw([](Sprite*, Node*) {});
    ASSERT_FALSE(plain.mask.empty()) << "the caption drew nothing";
    EXPECT_NEAR(plain.cx, 610, 4);  // (640 - 60 + 30, 400 - 30 + 20)
    EXPECT_NEAR(plain.cy, 390, 4);

    const struct {
        const char* what;
        std::function<void(Sprite*, Node*)> pose;
        double x, y;  // where the caption's point lands
    } cases[] = {
        {"picture flipped across", [](Sprite* s, Node*) { s->setFlippedX(true); }, 670, 390},
        {"picture flipped upside down", [](Sprite* s, Node*) { s->setFlippedY(true); }, 610, 410},
        {"node mirrored by a negative scale", [](Sprite* s, Node*) { s->setScaleX(-1); }, 670, 390},
        {"half turn", [](Sprite* s, Node*) { s->setRotation(180); }, 670, 410},
        {"quarter turn of the parent about the piece",
         [](Sprite* s, Node* p) {
             s->setPosition(0, 0);
             p->setPosition(640, 400);
             p->setRotation(90);
         },
         -1, -1},
        {"parent mirrored top to bottom", [](Sprite* s, Node* p) {
             s->setPosition(640, -400);
             p->setScaleY(-1);
         }, 610, 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ink ink = draw(c.pose);
        ASSERT_FALSE(ink.mask.empty());
        if (c.x >= 0) {
            EXPECT_NEAR(ink.cx, c.x, 4);
            EXPECT_NEAR(ink.cy, c.y, 4);
        }
        // Mirrored or turned, "F7" would disagree with the upright one on most of its pixels.
        EXPECT_LT(difference(ink, plain), 0.12);
        expectMeasured(ink, measured);
    }
}

TEST_F(Caption, captionGrowsWithThePieceAndFollowsTheLanguage) {
    const Ink plain = draw([](Sprite*, Node*) {});
    const Ink big = draw([](Sprite*, Node* p) {
        p->setScale(-2, 2);  // doubled and mirrored: still readable
        p->setPosition(1920, -400);
    });
    EXPECT_NEAR(big.width(), 2 * plain.width(), 4);
    EXPECT_NEAR(big.height(), 2 * plain.height(), 4);

    expectMeasured(big, measured);

    language = "";
    const Ink vi = draw([](Sprite*, Node*) {});
    expectMeasured(vi, measured);
    EXPECT_NE(vi.width(), plain.width()) << "the English caption was shown in Vietnamese";

    language = "fr";  // no text of its own: the Vietnamese one
    EXPECT_EQ(difference(draw([](Sprite*, Node*) {}), vi), 0);

    EXPECT_TRUE(draw([](Sprite* s, Node*) { s->setCaptionShown(false); }).mask.empty()) << "a hidden caption drew";
    EXPECT_FALSE(paints(measured)) << "a hidden caption was measured";
}

TEST_F(Caption, aButtonOrImageShowingThePieceDrawsItsCaptionToo) {
    const Ink sprite = draw([](Sprite*, Node*) {});
    const struct {
        const char* what;
        std::function<Node*()> make;
        double x, y;  // where the caption's point lands
    } cases[] = {
        {"button", [] { return static_cast<Node*>(ui::Button::create("piece")); }, 610, 390},
        {"image", [] { return static_cast<Node*>(ui::ImageView::create("piece")); }, 610, 390},
        // Stretched to 240 x 120, the point (30, 20) of the picture lands at (60, 40) of the box;
        // a nine-part frame keeps its letters' size, as it keeps its corners'.
        {"image stretched by scale9", [] {
             auto* v = ui::ImageView::create("piece");
             v->setScale9Enabled(true);
             v->setContentSize(Size(240, 120));
             return static_cast<Node*>(v);
         }, 640 - 120 + 60, 400 - 60 + 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        TextureCache::getInstance()->addTexture("piece", piece());
        Scene* scene = Scene::create();
        Node* w = c.make();
        ASSERT_NE(w, nullptr);
        w->setPosition(640, 400);
        scene->addChild(w);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
        const Rect m = captionRect(w);
        SoftwareRenderer out(kW, kH);
        out.drawRunningScene();
        const Ink ink = inkOf(out.pixels());
        TextureCache::getInstance()->removeAllTextures();
        expectMeasured(ink, m);
        ASSERT_FALSE(ink.mask.empty()) << "the caption drew nothing";
        EXPECT_NEAR(ink.cx, c.x, 4);
        EXPECT_NEAR(ink.cy, c.y, 4);
        EXPECT_LT(difference(ink, sprite), 0.12);  // the same letters, the same size
    }
}

TEST_F(Caption, aCardsPrintShowsOnlyOnItsFront) {
    frontOnly = true;
    const struct {
        const char* what;
        std::function<void(Sprite*, Node*)> pose;
        bool shown;
    } cases[] = {
        {"facing the player", [](Sprite*, Node*) {}, true},
        {"turned by a negative scale", [](Sprite* s, Node*) { s->setScaleX(-1); }, false},
        {"picture flipped", [](Sprite* s, Node*) { s->setFlippedX(true); }, false},
        {"flipped and turned: the front again", [](Sprite* s, Node*) {
             s->setFlippedX(true);
             s->setScaleX(-1);
         }, true},
        {"upside down is still the front", [](Sprite* s, Node*) { s->setRotation(180); }, true},
        {"laid out from behind and half turned", [](Sprite* s, Node*) {
             s->setScaleX(-1);
             s->setOrbitAngle(180);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!draw(c.pose).mask.empty(), c.shown);
        EXPECT_EQ(paints(measured), c.shown) << "measured where nothing is drawn, or the reverse";
    }
}

// The back end rasterises a rimmed text as one picture; it must look like the nine copies it
// stands for, wherever and however large it is drawn, opaque or faded.
TEST_F(Caption, aRimmedTextDrawnAsOnePictureMatchesItsNineCopies) {
    const struct {
        const char* what;
        const char* text;
        float size, rimWidth;  // whole pixels of rim: the nine copies then land on whole pixels too
        Vec2 at;
        Color4B fill, rim;
    } cases[] = {
        {"white on black", "Túi 8", 16, 1, {640, 400}, {255, 255, 255, 255}, {0, 0, 0, 255}},
        {"large, two lines, off centre", "12\nAB", 60, 4, {301.3f, 555.6f}, {250, 220, 40, 255}, {20, 20, 120, 255}},
        {"half faded", "7", 28, 2, {100, 100}, {255, 255, 255, 128}, {0, 0, 0, 128}},
        {"translucent letters on a solid rim", "Go", 24, 2, {900, 200}, {255, 0, 0, 100}, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle style;
        style.font = FontCache::getInstance()->resolve("caption bold", FontKind::System);
        style.fontSize = c.size;
        const Rect box(-200, -100, 400, 200);
        const AffineTransform m{1, 0, 0, 1, c.at.x, c.at.y};
        auto frame = [&](bool asOne) {
            SoftwareRenderer out(kW, kH);
            SdlRenderer& r = *out.renderer();
            r.beginFrame(Color4B{90, 140, 60, 255});
            if (asOne) r.drawOutlinedText(c.text, style, box, m, c.fill, c.rim, c.rimWidth);
            else r.Renderer::drawOutlinedText(c.text, style, box, m, c.fill, c.rim, c.rimWidth);
            r.endFrame();
            return out.pixels();
        };
        const std::vector<uint8_t> one = frame(true), nine = frame(false);
        long changed = 0, differ = 0;
        int worst = 0;
        for (std::size_t i = 0; i < one.size(); i += 4) {
            bool touched = false;
            int d = 0;
            for (int k = 0; k < 3; ++k) {
                touched |= nine[i + k] != (k == 0 ? 90 : k == 1 ? 140 : 60);
                d = std::max(d, std::abs(one[i + k] - nine[i + k]));
            }
            changed += touched;
            differ += d > 24;
            worst = std::max(worst, d);
        }
        ASSERT_GT(changed, 50) << "the nine copies drew nothing";
        EXPECT_LT(static_cast<double>(differ) / changed, 0.03) << "worst channel difference " << worst;
    }
}
