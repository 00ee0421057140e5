#pragma once
// Observable events (scene changes, sounds, store writes, kit calls, HTTP requests, missing files).
// Components report here; nobody listens unless the runner (--trace) or a test installs a sink.
#include <functional>
#include <string>

namespace tw {

class Trace {
public:
    using Sink = std::function<void(const std::string& kind, const std::string& details)>;
    static void setSink(Sink sink);
    static bool enabled();
    // kind is one word ("scene", "sound", "store", "kit", "http", "log", "missing"...).
    static void emit(const std::string& kind, const std::string& details);
};

}  // namespace tw
