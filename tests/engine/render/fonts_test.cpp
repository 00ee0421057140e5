// Fonts through the real loader: every face the game ships or falls back to opens, measures and
// draws; broken font files are refused with their name; and however many sizes the screens ask
// for, no face keeps its font file open.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

// Every font file under the assets folder, and the two system faces every other name maps to.
std::vector<std::string> everyFace() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(TW_SOURCE_ASSETS)) {
        std::string ext = e.path().extension().string();
        // The cast to unsigned char matters: tolower is undefined for negative values, which a
        // plain char can hold for bytes above 127. Lowering the case lets ".TTF" and ".Otf" match
        // the two endings below.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The regular-file check leaves out a folder whose name happens to end like a font's.
        if (e.is_regular_file() && (ext == ".ttf" || ext == ".otf")) out.push_back(e.path().string());
    }
    // The system faces go in last, and callers lean on that order: the first test expects at least
    // three entries, and the broken-file test takes back() as a real face to cut short.
    out.push_back(FontCache::getInstance()->resolve("Arial", FontKind::System));
    out.push_back(FontCache::getInstance()->resolve("Arial bold", FontKind::System));
    return out;
}

// Open descriptors of this process that lead to `file`.
int handlesTo(const std::string& file) {
    // With error codes in place of exceptions, a path that cannot be resolved leaves the target
    // empty, and an unreadable descriptor folder gives an empty loop. canonical() also follows
    // symbolic links, because the kernel's descriptor links name the final file and not an alias
    // of it.
    std::error_code ec;
    const fs::path target = fs::canonical(file, ec);
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        // A descriptor may close between listing and reading, so a failed read is skipped. Pipes
        // and sockets read as text such as "pipe:[123]", which never equals an absolute path.
        const fs::path to = fs::read_symlink(e.path(), linkError);
        if (!linkError && to == target) ++n;
    }
    return n;
}

// Starts each test from a reset director and an empty font cache, so faces opened by one test
// cannot satisfy another. Frame and design size are both 640 x 400, which makes one design unit
// one output pixel.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(640, 400);
        d->setDesignResolutionSize(640, 400, ResolutionPolicy::ExactFit);
        FontCache::getInstance()->clear();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        FontCache::getInstance()->clear();
        // The broken-file test installs a sink that captures a local vector by reference. A failed
        // ASSERT there returns before the test's own reset, so the sink is dropped here as well.
        Logger::setSink(nullptr);
    }
};

}  // namespace

TEST_F(Fonts, everyShippedFaceOpensMeasuresAndDraws) {
    const std::vector<std::string> faces = everyFace();
    // Two entries are the system faces, so a third proves that at least one font was found under
    // the assets folder.
    ASSERT_GE(faces.size(), 3u) << "the shipped font is missing from " << TW_SOURCE_ASSETS;
    for (const std::string& file : faces) {
        SCOPED_TRACE(file);
        // A failed assertion leaves the test here, before the null pointer could reach the SDL_ttf
        // calls below.
        auto* font = static_cast<TTF_Font*>(FontCache::getInstance()->openFace(file, 24));
        ASSERT_NE(font, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, "TIDEWIT 2048", &w, &h), 0) << TTF_GetError();
        // Twelve characters at size 24 must average more than 5 pixels each, which catches a face
        // that opens but has no usable widths.
        EXPECT_GT(w, 60);
        EXPECT_GE(TTF_FontLineSkip(font), 20);

        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B{0, 0, 0, 255}));
        Label* label = Label::createWithTTF("TIDEWIT 2048", file, 40);
        label->setPosition(320, 200);
        scene->addChild(label);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
        SoftwareRenderer out(640, 400);
        out.drawRunningScene();
        const std::vector<uint8_t> px = out.pixels();
        int lit = 0;
        // Pixels are four bytes each and only the first, red, is read. The black backdrop
        // contributes nothing, so the count is of bright text pixels, and 300 of the 256,000 in
        // the frame are enough.
        for (std::size_t i = 0; i < px.size(); i += 4) lit += px[i] > 128;
        EXPECT_GT(lit, 300) << "the label drew almost nothing";
    }
}

TEST_F(Fonts, brokenFontFilesAreRefusedWithTheirName) {
    // The process id keeps test runs that share the temp folder from overwriting each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("tw-fonts-" + std::to_string(::getpid()));
    // One call makes both the working folder and, inside it, a folder that carries a font's name.
    fs::create_directories(dir / "folder.ttf");
    const char* const cases[] = {"missing.ttf", "empty.ttf", "garbage.ttf", "cut.ttf", "folder.ttf"};
    {
        // The inner block closes the real font, and the temporary output stream closes at the end
        // of its own statement, so the cut file is complete on disk before anything opens it.
        std::ifstream real(everyFace().back(), std::ios::binary);
        std::string head(2048, '\0');
        real.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(dir / "cut.ttf", std::ios::binary) << head;  // a real face cut short
    }
    std::ofstream(dir / "empty.ttf").close();
    std::ofstream(dir / "garbage.ttf", std::ios::binary) << std::string(4096, 'x');

    for (const char* name : cases) {
        SCOPED_TRACE(name);
        const std::string file = (dir / name).string();
        // A fresh list for each file, so the count below covers this file's messages alone.
        std::vector<std::string> lines;
        // Messages below Warn are left out, so ordinary information about fonts cannot upset the
        // count. The sink refers to the list by reference and must be taken off before the list
        // goes out of scope.
        Logger::setSink([&](LogLevel level, const std::string&, const std::string& text) {
            if (level >= LogLevel::Warn) lines.push_back(text);
        });
        FontCache* fonts = FontCache::getInstance();
        // Two sizes are asked for on purpose: together with the measurement below, the broken file
        // is requested three times and may be reported once, so the refusal has to be remembered
        // by file and not by size.
        EXPECT_EQ(fonts->openFace(file, 20), nullptr);
        EXPECT_EQ(fonts->openFace(file, 30), nullptr);
        // Layout still works from an estimate.
        EXPECT_GT(fonts->lineWidth("abc", file, 20), 0);
        // This has to stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u) << "one line per broken file";
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
        Logger::setSink(nullptr);
    }
    fs::remove_all(dir);
}

TEST_F(Fonts, facesAtManySizesKeepNoFontFileOpen) {
    const std::string regular = FontCache::getInstance()->resolve("Arial", FontKind::System);
    const std::string bold = FontCache::getInstance()->resolve("Arial bold", FontKind::System);
    FontCache* fonts = FontCache::getInstance();
    // Labels measured at every size a screen might use...
    for (int size = 8; size <= 80; size += 2) {
        EXPECT_GT(fonts->lineWidth("Câu hỏi", regular, static_cast<float>(size)), 0);
        EXPECT_GT(fonts->lineWidth("Câu hỏi", bold, static_cast<float>(size)), 0);
    }
    // ...and drawn, with placeholder pictures whose labels are fitted to them at many sizes.
    Scene* scene = Scene::create();
    for (int i = 0; i < 12; ++i) {
        // The pictures grow from 40 x 30 to 370 x 250, so their labels have to be fitted to twelve
        // different boxes.
        Texture* t = Texture::createEmpty("card", 40 + 30 * i, 30 + 20 * i);
        PlaceholderLook look;
        look.shape = PlaceholderLook::Shape::RoundRect;
        look.fill = Color4B{200, 180, 120, 255};
        look.labels[""] = "Thẻ " + std::to_string(i);
        t->setPlaceholder(look);
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(50.0f * static_cast<float>(i), 200);
        scene->addChild(s);
        // Sizes 10 to 65 in steps of 5 add odd values such as 15 and 25, which the even sizes
        // measured above did not cover.
        Label* label = Label::createWithSystemFont("Dòng " + std::to_string(i), "Arial", 10.0f + 5.0f * static_cast<float>(i));
        label->setPosition(300, 30.0f * static_cast<float>(i));
        scene->addChild(label);
    }
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop();
    SoftwareRenderer out(640, 400);
    out.drawRunningScene();

    // Counted while the cache is still filled: it is cleared only in TearDown, so a zero here
    // cannot come from faces having been thrown away by the test.
    EXPECT_EQ(handlesTo(regular), 0);
    EXPECT_EQ(handlesTo(bold), 0);
    // However many pairs were requested above, the cache has to stay within its own limit.
    EXPECT_LE(fonts->faceCount(), FontCache::kMaxFaces);
}
