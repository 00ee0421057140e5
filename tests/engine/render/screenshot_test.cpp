// The software back end drawing real node trees: a fixture scene against a reviewed reference
// picture, the exact-fit stretch on a square output, clipping, the placeholder language and the
// texture cache's lifetime rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture.h"
#include "engine/base/Ref.h"
#include "engine/platform/RenderSettings.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using namespace tw;

namespace {

// Node trees are built from pictures made in memory, drawn through the software back end and
// judged from the RGBA bytes it hands back. The fixture resets the Director, run() makes a scene
// current and ticks the main loop once, and then drawRunningScene() draws it and pixels() returns
// the frame for probing. The clip test is the exception: it calls the renderer directly, with no
// scene. The Director, the texture cache and the language source outlive a single test, so SetUp
// and TearDown put them back.
const std::string kReference = std::string(TW_FIXTURES) + "/render/fixture_scene.png";

struct Pixel {
    int r, g, b;
};

// Rows count from the top, while design points count y from the bottom. Alpha is dropped and
// nothing is bounds-checked, so width must be that of the frame px came from: with width 1280,
// pixel (10, 2) starts at byte (2 * 1280 + 10) * 4 = 10280.
Pixel at(const std::vector<uint8_t>& px, int width, int x, int y) {
    const uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

// A 64 x 64 picture whose orientation shows: red top-left quarter, blue bottom row, white
// elsewhere, a dark border.
Texture* orientedPicture() {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[(y * 64 + x) * 4];
            // The border is three pixels on each side: 0 to 2 and 61 to 63.
            bool border = x < 3 || y < 3 || x > 60 || y > 60;
            // The first match wins, so the border cuts into both the red quarter and the blue
            // band, which keeps rows 49 to 60. colourOf in the placement test repeats these
            // conditions, so the two must change together.
            Color4B c = border ? Color4B{30, 30, 30, 255}
                        : (x < 32 && y < 32) ? Color4B{220, 40, 40, 255}
                        : (y > 48) ? Color4B{40, 60, 220, 255}
                                   : Color4B{240, 240, 240, 255};
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return Texture::createWithPixels("oriented", 64, 64, std::move(px));
}

// A 48 x 48 frame: 12-pixel dark corners and edges around a light centre, for nine-slice drawing.
Texture* framePicture() {
    std::vector<uint8_t> px(48 * 48 * 4);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            uint8_t* p = &px[(y * 48 + x) * 4];
            // The light centre is pixels 12 to 35 both ways, 24 x 24, which is the rectangle
            // fixtureScene passes as cap insets. Corner pixels satisfy this test too, so the
            // colour choice below has to ask for corner first.
            bool edge = x < 12 || y < 12 || x >= 36 || y >= 36;
            bool corner = (x < 12 || x >= 36) && (y < 12 || y >= 36);
            Color4B c = corner ? Color4B{200, 120, 20, 255} : edge ? Color4B{120, 70, 10, 255} : Color4B{250, 230, 180, 255};
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::createWithPixels("frame", 48, 48, std::move(px));
}

Texture* placeholder(const char* name, PlaceholderLook::Shape shape, Color4B fill, const char* vi, const char* en,
                     int w = 140, int h = 100) {
    Texture* t = Texture::createEmpty(name, w, h);
    PlaceholderLook look;
    look.shape = shape;
    look.fill = fill;
    look.labels[""] = vi;
    // A null en leaves the placeholder without an "e" label, as the triangle and diamond in the
    // fixture scene do.
    if (en) look.labels["e"] = en;
    t->setPlaceholder(look);
    return t;
}

Sprite* sprite(Texture* t, float x, float y) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(x, y);
    return s;
}

class Render : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        // Frame and design space have the same size, so on a 1280 x 800 output one design unit is
        // one pixel and a point at height y falls in row 800 - y.
        d->setFrameSize(1280, 800);
        d->setDesignResolutionSize(1280, 800, ResolutionPolicy::ExactFit);
        RenderSettings::setLanguageSource(nullptr);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // fixtureScene puts its frame picture in the shared cache under this key; taking it out
        // keeps it from reaching later tests.
        TextureCache::getInstance()->removeTextureForKey("render/frame.png");
        // The language test installs a lambda that refers to a string local to its body. Clearing
        // the source here means no later test can call it once that string is gone.
        RenderSettings::setLanguageSource(nullptr);
    }
    void run(Scene* scene) {
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
    }
};

// Everything the screens draw, once: transformed sprites, placeholders in each shape, text with
// Vietnamese marks, strokes, a colour layer, a nine-slice frame and a clipped list.
Scene* fixtureScene() {
    // A change to anything in this scene that shows moves pixels away from the stored reference,
    // which then has to be written again with TW_UPDATE_REFERENCES. The full-size layer goes in
    // first so that the rest is drawn over it.
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{24, 64, 84, 255}));
    LayerColor* band = LayerColor::create(Color4B{255, 255, 255, 60}, 1280, 120);
    band->setPosition(0, 660);
    scene->addChild(band);

    // One texture serves the whole row of sprites and the nested child, so a flip, tint or opacity
    // that leaked from one sprite to another would show in the comparison.
    Texture* pic = orientedPicture();
    scene->addChild(sprite(pic, 80, 580));
    Sprite* rotated = sprite(pic, 200, 580);
    rotated->setRotation(30);
    scene->addChild(rotated);
    Sprite* squashed = sprite(pic, 340, 580);
    squashed->setScale(2.0f, 0.5f);
    scene->addChild(squashed);
    Sprite* flipX = sprite(pic, 480, 580);
    flipX->setFlippedX(true);
    scene->addChild(flipX);
    Sprite* flipY = sprite(pic, 580, 580);
    flipY->setFlippedY(true);
    scene->addChild(flipY);
    Sprite* faded = sprite(pic, 680, 580);
    faded->setOpacity(100);
    scene->addChild(faded);
    Sprite* tinted = sprite(pic, 780, 580);
    tinted->setColor(Color3B{255, 120, 120});
    scene->addChild(tinted);
    Sprite* part = Sprite::createWithTexture(pic, Rect(0, 0, 32, 32));  // the red quarter alone
    part->setPosition(880, 580);
    scene->addChild(part);
    Sprite* turned = sprite(pic, 980, 580);
    turned->setOrbitAngle(180);  // a half turn about the vertical axis shows it mirrored
    scene->addChild(turned);
    // The position is in the parent's own space, whose origin is its lower left corner. At half
    // scale the child is 32 wide, so it spans x 16 to 48 and y 64 to 96, resting on the parent's
    // top edge before the parent's turn is applied.
    Sprite* child = sprite(pic, 32, 80);  // drawn through its parent's rotation and scale
    child->setScale(0.5f);
    rotated->addChild(child);

    using Shape = PlaceholderLook::Shape;
    const struct {
        Shape shape;
        Color4B fill;
        const char* vi;
        const char* en;
    } looks[] = {
        {Shape::Rect, {230, 170, 60, 255}, "Sói", "Wolf"},
        {Shape::RoundRect, {120, 200, 120, 255}, "Cừu", "Sheep"},
        {Shape::Circle, {240, 240, 240, 255}, "Bắp cải", "Cabbage"},
        {Shape::Ellipse, {200, 140, 220, 255}, "Thuyền", "Boat"},
        {Shape::Triangle, {250, 220, 80, 255}, "A", nullptr},
        {Shape::Diamond, {90, 170, 240, 255}, "♦", nullptr},
        {Shape::None, {0, 0, 0, 0}, "Chữ", "Text"},
    };
    float x = 100;
    for (const auto& l : looks) {
        scene->addChild(sprite(placeholder("look", l.shape, l.fill, l.vi, l.en), x, 420));
        // Seven pictures 140 wide at steps of 165 leave gaps of 25; the last is centred at 100 + 6
        // * 165 = 1090 and ends at 1160, inside the frame.
        x += 165;
    }

    Label* title = Label::createWithSystemFont("Qua sông: sói, cừu và bắp cải — ấy, ỡ, ự", "Arial", 34);
    title->setPosition(640, 720);
    scene->addChild(title);
    Label* block = Label::createWithSystemFont("Dòng một\nDòng hai dài hơn", "Arial", 24, Size(300, 0),
                                               TextHAlignment::Right);
    block->setTextColor(Color4B{255, 230, 120, 255});
    block->setPosition(1120, 300);
    block->setRotation(-8);
    scene->addChild(block);

    DrawNode* strokes = DrawNode::create();
    strokes->drawSegment({60, 320}, {360, 240}, 8, Color4F{1, 0.3f, 0.3f, 0.7f});
    strokes->drawLine({60, 220}, {360, 220}, Color4F{1, 1, 1, 1});
    strokes->drawDot({420, 280}, 20, Color4F{0.3f, 1, 0.5f, 1});
    strokes->drawRect({460, 230}, {560, 320}, Color4F{1, 1, 0, 1});
    strokes->drawSolidRect({580, 230}, {680, 320}, Color4F{0, 0, 0, 0.5f});
    scene->addChild(strokes);

    // This has to come before the image views are created, since they find the picture by this
    // key.
    TextureCache::getInstance()->addTexture("render/frame.png", framePicture());
    ui::ImageView* nine = ui::ImageView::create("render/frame.png");
    nine->setScale9Enabled(true);
    // The 12-pixel corners keep their size and the 24 x 24 middle takes up the stretch: in the 300
    // x 110 box it grows to 276 x 86.
    nine->setCapInsets(Rect(12, 12, 24, 24));
    nine->setContentSize(Size(300, 110));
    nine->setPosition(Vec2(860, 270));
    scene->addChild(nine);

    ui::ListView* list = ui::ListView::create();
    list->setDirection(ui::ListView::Direction::HORIZONTAL);
    list->setContentSize(Size(500, 110));
    list->setItemsMargin(10);
    list->setPosition(Vec2(60, 40));
    list->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    list->setBackGroundColor(Color3B{10, 30, 40});
    // The items need 6 * 100 + 5 * 10 = 650 points and the list is 500 wide, so the row overruns
    // and the clip has something to cut: the fifth item would run from 440 to 540.
    for (int i = 0; i < 6; ++i) {
        ui::ImageView* item = ui::ImageView::create("render/frame.png");
        item->setScale9Enabled(true);
        item->setContentSize(Size(100, 90));
        list->pushBackCustomItem(item);
    }
    scene->addChild(list);
    return scene;
}

}  // namespace

TEST_F(Render, renderFixtureSceneMatchesTheReference) {
    run(fixtureScene());
    SoftwareRenderer out(1280, 800);
    ASSERT_TRUE(out.ok());
    out.drawRunningScene();
    std::vector<uint8_t> px = out.pixels();

    const std::string actual = std::string(TW_BUILD_DIR) + "/render-fixture-actual.png";
    // The variable only has to exist; its value is not read. The run ends as skipped, not passed,
    // because nothing was compared.
    if (std::getenv("TW_UPDATE_REFERENCES")) {
        ASSERT_TRUE(out.savePNG(kReference));
        GTEST_SKIP() << "wrote " << kReference << "; look at it before keeping it";
    }
    Image ref;
    ASSERT_TRUE(ref.initWithImageFile(kReference)) << kReference;
    // The size checks are fatal because the loop below uses one index for both pictures, and a
    // smaller reference would be read past its end.
    ASSERT_EQ(ref.getWidth(), 1280);
    ASSERT_EQ(ref.getHeight(), 800);
    // Font rasterisers differ by a level here and there; a wrong transform, colour or missing
    // piece changes thousands of pixels by far more.
    int off = 0;
    const auto& want = ref.getData();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // d is the largest difference among red, green and blue; alpha is ignored. A pixel whose
        // worst channel is off by exactly 24 still counts as matching, and 400 pixels beyond that
        // are allowed out of 1,024,000.
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(px[i + c]) - int(want[i + c])));
        if (d > 24) ++off;
    }
    if (off > 400) out.savePNG(actual);
    EXPECT_LE(off, 400) << "pixels off the reference; this frame is in " << actual;
}

// Each way a picture can be placed, drawn alone: the pixel under the centre of each of its
// regions shows that region's colour, wherever the node's transform carries it. Placements that
// keep pixels one to one on the output's grid must reproduce every pixel of the picture exactly.
TEST_F(Render, renderPicturesLandWhereTheirTransformPutsThem) {
    // The 64-pixel picture is centred on a whole point, so unscaled its edges fall on whole
    // pixels, 608 and 672 across, and being square it still does so after a quarter turn. That is
    // what lets the pixelExact rows demand equality; the others get only the region probes with
    // their tolerance.
    const struct Case {
        const char* name;
        float scaleX, scaleY, rotation, skewX, orbit;
        bool flipX, flipY;
        bool pixelExact;
    } cases[] = {
        {"upright", 1, 1, 0, 0, 0, false, false, true},
        {"mirrored across", 1, 1, 0, 0, 0, true, false, true},
        {"mirrored upside down", 1, 1, 0, 0, 0, false, true, true},
        {"mirrored both ways", 1, 1, 0, 0, 0, true, true, true},
        {"negative scale", -1, 1, 0, 0, 0, false, false, true},
        {"half turn", 1, 1, 180, 0, 0, false, false, true},
        {"quarter turn", 1, 1, 90, 0, 0, false, false, true},
        {"three quarter turn, mirrored", 1, 1, 270, 0, 0, true, false, true},
        {"doubled", 2, 2, 0, 0, 0, false, false, false},
        {"stretched and squashed", 2.5f, 0.75f, 0, 0, 0, false, true, false},
        {"turned", 1.5f, 1.5f, 30, 0, 0, false, false, false},
        {"turned and mirrored", 1.5f, 1.5f, -50, 0, 0, true, false, false},
        {"turned and stretched", 3, 1.5f, 120, 0, 0, false, false, false},
        {"large and turned", 9, 9, 20, 0, 0, false, false, false},
        {"orbited half way round", 1, 1, 0, 0, 180, false, false, false},
        {"sheared", 2, 2, 0, 25, 0, false, false, false},
        {"sheared and turned", 4, 4, 40, -20, 0, false, true, false},
    };
    // Texel centres well inside each region of the oriented picture, with the region's colour.
    const struct {
        // Each point keeps at least 6 texels from the nearest change of colour, so smoothing along
        // edges does not reach it even at the 0.75 squash. For example, (32, 55) lies midway
        // between blue's first row, 49, and the border at 61.
        float u, v;
        Pixel colour;
    } regions[] = {{16, 16, {220, 40, 40}}, {48, 16, {240, 240, 240}}, {32, 40, {240, 240, 240}}, {32, 55, {40, 60, 220}}};
    auto colourOf = [](int u, int v) -> Pixel {
        if (u < 3 || v < 3 || u > 60 || v > 60) return {30, 30, 30};
        if (u < 32 && v < 32) return {220, 40, 40};
        if (v > 48) return {40, 60, 220};
        return {240, 240, 240};
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case has to clear the previous scene itself.
        Director::getInstance()->reset();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B{0, 0, 0, 255}));
        Sprite* s = sprite(orientedPicture(), 640, 400);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        s->setSkewX(c.skewX);
        s->setOrbitAngle(c.orbit);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        scene->addChild(s);
        run(scene);
        SoftwareRenderer out(1280, 800);
        out.drawRunningScene();
        const std::vector<uint8_t> px = out.pixels();
        const AffineTransform m = s->getNodeToWorldTransform();
        // The output pixel under a texel's point (u, v: picture pixels, origin top left).
        auto under = [&](float u, float v) {
            // The node's transform does not include the picture flips, so they are applied here,
            // together with the change from rows counted down to local y counted up. Texel point
            // (16, 16) is local (16, 48) upright, which lands at world (624, 416) and pixel (624,
            // 384); with flipX it is local (48, 48) and pixel (656, 384).
            const float x = c.flipX ? 64 - u : u, y = c.flipY ? v : 64 - v;
            const Vec2 w = m.apply({x, y});
            return std::pair<int, int>{static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(800 - w.y))};
        };
        for (const auto& r : regions) {
            auto [x, y] = under(r.u, r.v);
            Pixel p = at(px, 1280, x, y);
            EXPECT_TRUE(std::abs(p.r - r.colour.r) <= 8 && std::abs(p.g - r.colour.g) <= 8 && std::abs(p.b - r.colour.b) <= 8)
                << "texel " << r.u << "," << r.v << " at pixel " << x << "," << y << " shows " << p.r << "," << p.g << ","
                << p.b;
        }
        if (!c.pixelExact) continue;
        int wrong = 0;
        for (int v = 0; v < 64; ++v)
            for (int u = 0; u < 64; ++u) {
                // The half steps aim at texel centres. On a texel's corner, floor could pick the
                // neighbour: with flipX, u = 0 would give x = 64 and column 672, just outside the
                // picture, while 0.5 gives 63.5 and column 671.
                auto [x, y] = under(u + 0.5f, v + 0.5f);
                Pixel p = at(px, 1280, x, y), want = colourOf(u, v);
                if (p.r != want.r || p.g != want.g || p.b != want.b) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels that do not show the texel the transform puts there";
    }
}

TEST_F(Render, renderExactFitStretchesEachAxisOnASquareWindow) {
    Director* d = Director::getInstance();
    // The axes now scale differently, 1000 / 1280 = 0.78125 across and 1000 / 800 = 1.25 up, so
    // the 640 x 400 layer must cover exactly 500 x 500 pixels.
    d->setFrameSize(1000, 1000);
    Scene* scene = Scene::create();
    LayerColor* quarter = LayerColor::create(Color4B{255, 0, 0, 255}, 640, 400);  // bottom-left quarter
    scene->addChild(quarter);
    run(scene);

    SoftwareRenderer out(1000, 1000);
    out.drawRunningScene();
    std::vector<uint8_t> px = out.pixels();
    const struct {
        int x, y;
        // The layer should fill columns 0 to 499 and rows 500 to 999. The three middle probes sit
        // about five pixels from that corner, on either side of each edge, so a uniform scale or a
        // letterbox would fail them.
        bool red;
    } probes[] = {{10, 990, true}, {495, 505, true}, {505, 505, false}, {495, 495, false}, {990, 10, false}};
    for (const auto& p : probes) EXPECT_EQ(at(px, 1000, p.x, p.y).r == 255, p.red) << p.x << "," << p.y;

    // Input takes the same mapping back: the frame's centre is the design space's centre.
    EXPECT_TRUE(d->frameToDesign({500, 500}).fuzzyEquals({640, 400}, 0.01f));
    // Frame points count y downwards, so the bottom left of the window, (0, 1000), is the design
    // origin.
    EXPECT_TRUE(d->frameToDesign({0, 1000}).fuzzyEquals({0, 0}, 0.01f));
    EXPECT_TRUE(d->frameToDesign({1000, 0}).fuzzyEquals({1280, 800}, 0.01f));
}

TEST_F(Render, renderScreenshotFileHoldsTheDrawnFrame) {
    run(fixtureScene());
    SoftwareRenderer out(640, 400);
    out.drawRunningScene();
    const std::string path = std::string(TW_BUILD_DIR) + "/render-screenshot-roundtrip.png";
    ASSERT_TRUE(out.savePNG(path));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    ASSERT_EQ(back.getWidth(), 640);
    ASSERT_EQ(back.getHeight(), 400);
    const std::vector<uint8_t> drawn = out.pixels();
    const auto& read = back.getData();
    ASSERT_EQ(read.size(), drawn.size());
    int off = 0;
    // The conditions are joined with ||, so a pixel adds at most one to off. The file's alpha must
    // be 255 whatever the drawn alpha is.
    for (std::size_t i = 0; i < drawn.size(); i += 4)
        off += read[i] != drawn[i] || read[i + 1] != drawn[i + 1] || read[i + 2] != drawn[i + 2] || read[i + 3] != 255;
    EXPECT_EQ(off, 0);
    // A failed ASSERT above returns before this line and leaves the file in the build directory to
    // be looked at.
    std::remove(path.c_str());
}

TEST_F(Render, renderClipsNestAndAnEmptyClipHidesEverything) {
    SoftwareRenderer out(128, 80);
    // Matching the design space to the 128 x 80 output makes clip rectangles read directly as
    // pixels, apart from the direction of y.
    Director::getInstance()->setDesignResolutionSize(128, 80, ResolutionPolicy::ExactFit);
    SdlRenderer& r = *out.renderer();
    const Rect all(0, 0, 128, 80);
    r.beginFrame();
    r.pushClip(Rect(0, 0, 64, 80));
    r.pushClip(Rect(32, 0, 64, 40));  // intersects to x 32..64, y 0..40 (design, y up)
    // The fill covers the whole surface, so whatever stays unpainted was held back by the clips
    // alone.
    r.drawSolidRect(all, AffineTransform::identity(), Color4B{0, 255, 0, 255});
    r.popClip();
    r.popClip();
    r.pushClip(Rect(100, 10, 0, 0));  // SDL would read an empty rectangle as "no clip"
    r.drawSolidRect(all, AffineTransform::identity(), Color4B{255, 0, 0, 255});
    r.popClip();
    std::vector<uint8_t> px = out.pixels();
    EXPECT_EQ(at(px, 128, 48, 60).g, 255);  // inside both (row 60 is y 20 in design)
    EXPECT_EQ(at(px, 128, 20, 60).g, 0);    // inside the outer clip only
    EXPECT_EQ(at(px, 128, 48, 20).g, 0);    // above the inner clip
    // Red is drawn only under the empty clip, so any red at all means that clip let it through.
    // The probes rely on the cleared background having none.
    for (int x : {10, 48, 100}) EXPECT_EQ(at(px, 128, x, 60).r, 0) << x;
}

TEST_F(Render, renderPlaceholderFollowsTheLanguageSetting) {
    Scene* scene = Scene::create();
    scene->addChild(sprite(placeholder("word", PlaceholderLook::Shape::Rect, {255, 255, 255, 255}, "Ừ", "Yes—indeed"),
                           640, 400));
    run(scene);
    // The same renderer draws all three frames, so a label cached for one language is there to be
    // wrongly reused for the next.
    SoftwareRenderer out(1280, 800);
    out.drawRunningScene();
    std::vector<uint8_t> vi = out.pixels();
    std::string language = "e";
    // The lambda holds a reference, so assigning to language changes what the next draw sees
    // without setting the source again.
    RenderSettings::setLanguageSource([&] { return language; });
    out.drawRunningScene();
    std::vector<uint8_t> en = out.pixels();
    EXPECT_NE(vi, en) << "the cached Vietnamese label was shown for English";
    language = "";
    out.drawRunningScene();
    EXPECT_EQ(out.pixels(), vi);
}

TEST_F(Render, renderCacheLetsGoOfPicturesTheGameDropped) {
    Scene* scene = Scene::create();
    Sprite* s = sprite(placeholder("gone", PlaceholderLook::Shape::Circle, {255, 0, 0, 255}, "X", nullptr), 640, 400);
    scene->addChild(s);
    run(scene);
    SoftwareRenderer out(320, 200);
    out.drawRunningScene();
    EXPECT_EQ(out.renderer()->cachedPictureCount(), 1u);
    // Counted while the scene and the renderer's cache are both still in use, as the mark the
    // later count has to fall below.
    const long live = Ref::liveCount();
    s->removeFromParent();
    // Dropping the sprite does not by itself show that the cache let go; the checks come after
    // another drawn frame, which gives the renderer its chance to discard the unused picture. s
    // must not be used after its removal.
    out.drawRunningScene();
    EXPECT_EQ(out.renderer()->cachedPictureCount(), 0u);
    EXPECT_LT(Ref::liveCount(), live) << "the cache kept the texture alive";
}
