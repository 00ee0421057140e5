/*
 * Passes each event to the one installed sink with the mutex held, so a sink must not emit or call
 * setSink; without a sink, emit returns before locking.
 */
#include "engine/base/Trace.h"

#include <mutex>

namespace tw {

namespace {
std::mutex g_mutex;
Trace::Sink g_sink;
bool g_enabled = false;
}  // namespace

void Trace::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
    g_enabled = static_cast<bool>(g_sink);
}

bool Trace::enabled() { return g_enabled; }

void Trace::emit(const std::string& kind, const std::string& details) {
    if (!g_enabled) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) g_sink(kind, details);
}

}  // namespace tw
