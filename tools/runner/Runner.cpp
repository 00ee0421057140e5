#include "tools/runner/Runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/platform/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "tools/runner/Options.h"
#include "tools/runner/Script.h"

#ifndef TW_ASSETS_FROM_BIN
#define TW_ASSETS_FROM_BIN "../share/tidewit"
#endif

namespace tw::runner {

namespace {

namespace fs = std::filesystem;

constexpr int kDesignWidth = 1280, kDesignHeight = 800;
// A headless run with nothing to stop it (no --frames, no --script) lasts this long.
constexpr long long kDefaultHeadlessFrames = 300;
// The file every assets folder holds.
const char* const kAssetsMarker = "pictures.json";
// Exit code of a run that cannot start at all (no assets).
constexpr int kCannotStart = 3;

// Where trace lines go: the process's standard output, which nothing else writes to while the
// trace is on (see keepStdoutForTrace).
std::FILE* g_traceOut = stdout;

// One event, one line: a line break or other control byte inside the details is written escaped
// (\n, \r, \t, \xNN), so a log text can never start a line of its own.
void traceLine(const std::string& kind, const std::string& details) {
    std::string line = std::to_string(Director::getInstance()->getTotalFrames()) + " " + kind;
    if (!details.empty()) {
        line += ' ';
        for (char ch : details) {
            // Compared as unsigned: where char is signed, a UTF-8 byte of 0x80 or more would be
            // negative, fall below 0x20 and be escaped. Here such bytes pass unchanged.
            const auto c = static_cast<unsigned char>(ch);
            if (c == '\n') line += "\\n";
            else if (c == '\r') line += "\\r";
            else if (c == '\t') line += "\\t";
            else if (c < 0x20 || c == 0x7F) line += formatString("\\x%02X", c);
            else line += ch;
        }
    }
    line += '\n';
    // The line goes out in one call, its line break included.
    std::fwrite(line.data(), 1, line.size(), g_traceOut);
}

// Gives standard output to the trace alone: the trace writes to a copy of it, and whatever else
// prints to stdout (game code, a library) goes to standard error instead, where it cannot split a
// trace line.
void keepStdoutForTrace() {
    // Text already buffered belongs on the old standard output, so it is flushed before the
    // descriptor is redirected.
    std::fflush(stdout);
    const int copy = dup(STDOUT_FILENO);
    std::FILE* out = copy >= 0 ? fdopen(copy, "w") : nullptr;
    if (!out) {
        if (copy >= 0) close(copy);
        return;  // the trace shares stdout as before
    }
    // The copy has to exist by now, because dup2 closes the old standard output. If the redirect
    // fails, the copy is closed and the trace stays on stdout.
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fclose(out);
        return;
    }
    g_traceOut = out;
}

// Pointing g_traceOut back at stdout after closing the copy means that a second call merely
// flushes.
void releaseTraceOutput() {
    std::fflush(g_traceOut);
    if (g_traceOut != stdout) {
        std::fclose(g_traceOut);
        g_traceOut = stdout;
    }
}

// A run with no display shows what the game does instead: its trace on standard output and a
// screenshot of the last frame. It plays on a store of its own, so a look at the game never
// touches the player's progress, and writes the screenshot into a new folder of its own (never
// the working folder, which may be a checkout), unless --store or --screenshot name files.
class HeadlessSession {
public:
    // Sets the options for the session and says so in one line; false (after a line) when its
    // folder cannot be made.
    bool start(Options& o, bool scripted, const std::string& why) {
        o.trace = true;
        if (!o.frames && !scripted) o.frames = kDefaultHeadlessFrames;
        if (o.store.empty() || o.screenshot.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            const std::string base = tmp && *tmp ? tmp : "/tmp";
            std::string pattern = base + "/tidewit-XXXXXX";
            if (!mkdtemp(pattern.data())) {
                std::fprintf(stderr, "tidewit: no display (%s), and no folder for a headless run can be made in %s: %s\n",
                             why.c_str(), base.c_str(), std::strerror(errno));
                return false;
            }
            dir_ = pattern;
        }
        if (o.store.empty()) {
            o.store = (dir_ / "store.sqlite").string();
            ownStore_ = true;
        }
        if (o.screenshot.empty()) {
            o.screenshot = (dir_ / "screenshot.png").string();
            ownScreenshot_ = true;
        }
        std::string length = scripted ? "the script" : std::to_string(*o.frames) + " frames";
        if (scripted && o.frames) length += " (at most " + std::to_string(*o.frames) + " frames)";
        std::fprintf(stderr, "tidewit: no display (%s); running headless for %s%s, trace below, screenshot in %s\n",
                     why.c_str(), length.c_str(), ownStore_ ? " on a store of its own" : "", o.screenshot.c_str());
        return true;
    }

    // After the store is closed: removes the session's own store, and its folder unless the
    // screenshot is there.
    void finish() {
        if (dir_.empty()) return;
        std::error_code ec;
        if (ownStore_)
            for (const char* f : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm", "store.sqlite-journal"})
                fs::remove(dir_ / f, ec);
        if (!ownScreenshot_) fs::remove(dir_, ec);  // only when empty
    }

private:
    fs::path dir_;
    bool ownStore_ = false;
    bool ownScreenshot_ = false;
};

bool holdsAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / kAssetsMarker, ec);
}

// The game's assets, found from where the executable lies and never from the source tree or the
// working folder (a copied or installed game must not quietly draw a checkout's pictures):
// $TIDEWIT_ASSETS when set, else the installed layout beside the executable (TW_ASSETS_FROM_BIN,
// which the build tree mirrors with a link to the source's assets), else `assets` beside it.
// A folder counts when it holds the picture manifest. "" when none does, with the places tried.
std::string findAssets(std::string& tried) {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("TIDEWIT_ASSETS"); env && *env) {
        candidates.push_back(env);
    } else {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) {
            tried = "nowhere: the executable's own path cannot be read (" + ec.message() + ")";
            return "";
        }
        candidates.push_back(exe.parent_path() / TW_ASSETS_FROM_BIN);
        candidates.push_back(exe.parent_path() / "assets");
    }
    std::error_code ec;
    for (const auto& c : candidates)
        if (holdsAssets(c)) return fs::weakly_canonical(c, ec).string();
    tried.clear();
    for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c.lexically_normal().string();
    return "";
}

// The store must be a regular file, or a new one in a folder that exists: SQLite would otherwise
// make its side files ("NAME-journal") beside a device or a FIFO, or open a folder's name as a
// database. Returns what is wrong, or "" when the path will do. Nothing is created here.
std::string storePathProblem(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return "";
        if (S_ISDIR(st.st_mode)) return "is a folder, not a store file";
        if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a store file";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a store file";
        if (S_ISSOCK(st.st_mode)) return "is a socket, not a store file";
        return "is not a regular file";
    }
    const int err = errno;
    if (err != ENOENT) return std::string("cannot be reached (") + std::strerror(err) + ")";
    if (::lstat(path.c_str(), &st) == 0) return "is a symbolic link to nothing";
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::stat(folder.c_str(), &st) != 0)
        return "is in the folder '" + quoteForError(folder) + "', which does not exist";
    if (!S_ISDIR(st.st_mode)) return "is in '" + quoteForError(folder) + "', which is not a folder";
    return "";
}

}  // namespace

int run(int argc, const char* const* argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "tidewit: %s\nRun 'tidewit --help' for the options.\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!o.store.empty()) {
        if (std::string why = storePathProblem(o.store); !why.empty()) {
            std::fprintf(stderr, "tidewit: --store: '%s' %s\n", quoteForError(o.store).c_str(), why.c_str());
            return 2;
        }
    }

    std::optional<Script> script;
    if (!o.script.empty()) {
        std::error_code ec;
        if (!fs::is_regular_file(o.script, ec) || access(o.script.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "tidewit: --script: cannot read the script '%s'\n", o.script.c_str());
            return 2;
        }
        script.emplace();
        if (!loadScript(o.script, *script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }

    std::string tried;
    const std::string assets = findAssets(tried);
    if (assets.empty()) {
        std::fprintf(stderr,
                     "tidewit: cannot find the game's assets (a folder holding %s); looked in %s. "
                     "Set TIDEWIT_ASSETS to the assets folder.\n",
                     kAssetsMarker, tried.c_str());
        return kCannotStart;
    }

    if (o.seed) {
        Clock::setFixedSeconds(*o.seed);
        std::srand(static_cast<unsigned>(*o.seed));
    }
    appInitHook(nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        std::fprintf(stderr, "tidewit: the game's init hook made no application object\n");
        return 1;
    }
    if (!o.open.empty() && !app->canStartOn(o.open, error)) {
        std::fprintf(stderr, "tidewit: --open %s\n", error.c_str());
        return 2;
    }

    bool windowed = !o.headless;
    std::optional<HeadlessSession> session;
    if (windowed) {
        std::string why;
        if (!Window::displayAvailable(&why)) {
            windowed = false;
            session.emplace();
            if (!session->start(o, script.has_value(), why)) return kCannotStart;
        }
    }
    if (!windowed && !o.frames && !script) o.frames = kDefaultHeadlessFrames;

    if (o.trace) {
        keepStdoutForTrace();
        Trace::setSink(traceLine);
        Logger::setSink([](LogLevel level, const std::string& tag, const std::string& text) {
            traceLine("log", std::string(logLevelName(level)) + " " + tag + ": " + text);
        });
    }
    if (!o.store.empty()) KeyValueStore::setPath(o.store);
    FileUtils::getInstance()->setDefaultResourceRoot(assets);
    if (!windowed) AudioEngine::setSilent(true);

    Director* director = Director::getInstance();
    director->setFrameSize(kDesignWidth, kDesignHeight);

    Window window;
    std::unique_ptr<SoftwareRenderer> software;
    auto screenshot = [&](const std::string& path) {
        if (window.isOpen()) return window.saveScreenshot(path);
        if (!software) software = std::make_unique<SoftwareRenderer>(kDesignWidth, kDesignHeight);
        if (!software->ok()) return false;
        software->drawRunningScene();
        return software->savePNG(path);
    };

    std::unique_ptr<ScriptPlayer> player;
    if (script) {
        ScriptPlayer::Io io;
        io.touch = [&](TouchPhase phase, Vec2 p) {
            if (window.isOpen()) window.injectMouse(phase, p);
            else director->queueTouch(phase, 0, p);
        };
        io.backKey = [&](bool pressed) {
            if (window.isOpen()) window.injectBackKey(pressed);
            else director->queueKey(KeyCode::Back, pressed);
        };
        io.screenshot = screenshot;
        io.report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        player = std::make_unique<ScriptPlayer>(std::move(*script), std::move(io));
        player->applyLeadingStores();
    }

    Application::setStartScreen(o.open);
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
    Application::setStartScreen("");
    int code = 0;
    if (!o.open.empty()) {
        const std::string wanted = o.open.substr(0, o.open.find(':'));
        const Scene* first = director->getRunningScene();
        if (!first || first->screenClassName() != wanted) {
            std::fprintf(stderr, "tidewit: --open %s: the screen could not be built (the log says why)\n",
                         o.open.c_str());
            code = kCannotStart;
        }
    }
    const bool started = code == 0;

    if (started && windowed) {
        Window::Options wo;
        if (GLView* view = director->getOpenGLView()) {
            if (!view->getTitle().empty()) wo.title = view->getTitle();
            if (view->getRect().size.width > 0 && view->getRect().size.height > 0) {
                wo.width = static_cast<int>(view->getRect().size.width);
                wo.height = static_cast<int>(view->getRect().size.height);
            }
            wo.zoom = view->getFrameZoomFactor();
        }
        if (!window.open(wo)) {
            windowed = false;
            if (!o.frames && !player) o.frames = kDefaultHeadlessFrames;
            std::fprintf(stderr, "tidewit: cannot open the window; running headless instead\n");
        }
    }

    long long ran = 0;
    auto beforeFrame = [&]() {
        if (o.frames && ran >= *o.frames) return false;
        if (player && !player->beforeFrame()) return false;
        ++ran;
        return true;
    };
    if (started && windowed) {
        runDesktopLoop(window, DesktopHooks{beforeFrame, nullptr});
    } else if (started) {
        while (!director->hasEnded() && beforeFrame()) director->mainLoop();
    }

    if (started && player) {
        if (player->failures() > 0) code = 1;
        // A script cut short by --frames is what was asked for; one cut short by the game is not.
        const std::optional<Command> left = director->hasEnded() ? player->nextCommand() : std::nullopt;
        if (left) {
            std::fprintf(stderr, "%s:%d: %s: the game ended before this line\n", player->file().c_str(), left->line,
                         quoteForError(left->text).c_str());
            code = 1;
        }
    }
    if (started && !o.screenshot.empty() && !screenshot(o.screenshot)) {
        std::fprintf(stderr, "tidewit: cannot write the screenshot '%s'\n", o.screenshot.c_str());
        code = 1;
    }

    software.reset();
    window.close();
    director->reset();
    Application::shutdownPlatform();
    // Whatever the game set and the store could not write is gone with the process: a run that
    // lost values has not done what it was asked.
    if (const std::size_t lost = KeyValueStore::lostAtLastClose()) {
        std::fprintf(stderr, "tidewit: %zu store value(s) could not be written to '%s'\n", lost,
                     quoteForError(KeyValueStore::path()).c_str());
        code = 1;
    }
    Trace::setSink(nullptr);
    Logger::setSink(nullptr);
    std::fflush(stdout);
    releaseTraceOutput();
    if (session) session->finish();
    return code;
}

}  // namespace tw::runner
