// Feeds arbitrary bytes to the runner's script reader, then plays what it read for a few frames
// against an empty screen. Reading either succeeds or fails with one short printable line; playing
// never crashes, whatever the numbers and names in the lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/Script.h"

namespace {
// Longer than any error the reader builds from a quoted part of the line and a reason.
constexpr std::size_t kMaxErrorBytes = 512;
constexpr int kFramesPerInput = 120;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::quietLogs();
        tw::KeyValueStore::setPath(fuzz::scratch("tidewit-script-fuzz").string() + ".sqlite");
        return true;
    }();
    (void)once;

    tw::runner::Script script;
    std::string error;
    if (!tw::runner::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", script, error)) {
        if (error.empty() || error.size() > kMaxErrorBytes) std::abort();
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();  // raw bytes of the line leaked
        return 0;
    }

    tw::Director* d = tw::Director::getInstance();
    d->reset();
    d->runWithScene(tw::Scene::create());
    tw::runner::ScriptPlayer::Io io;
    io.touch = [d](tw::TouchPhase phase, tw::Vec2 p) { d->queueTouch(phase, 0, p); };
    io.backKey = [d](bool pressed) { d->queueKey(tw::KeyCode::Back, pressed); };
    io.screenshot = [](const std::string&) { return false; };
    io.report = [](const std::string& line) {
        if (line.find('\n') != std::string::npos) std::abort();
    };
    tw::runner::ScriptPlayer player(std::move(script), io);
    player.applyLeadingStores();
    for (int f = 0; f < kFramesPerInput && !d->hasEnded() && player.beforeFrame(); ++f) d->mainLoop();
    d->reset();
    tw::ReleasePool::instance().drain();
    return 0;
}
