/*
 * Both calls append one line to a single process-wide list before logging and tracing it; the list
 * grows until clearHistory().
 */
#include "engine/platform/Native.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace tw {

namespace {
// Made on first use and never deleted, so calls during static destruction still find it.
std::vector<std::string>& historyList() {
    static auto* h = new std::vector<std::string>();
    return *h;
}
}  // namespace

bool Native::callStaticBoolMethod(const std::string& className, const std::string& method, const std::string& arg) {
    std::string line = "call " + className + "." + method + " " + arg;
    historyList().push_back(line);
    TW_LOGI("native", "%s (no Java on this platform: false)", line.c_str());
    Trace::emit("native", line);
    return false;
}

void Native::openURL(const std::string& url) {
    historyList().push_back("open " + url);
    TW_LOGI("native", "open %s (not opened on this platform)", url.c_str());
    Trace::emit("native", "open " + url);
}

// A reference to the live list: later calls and clearHistory() show through it.
const std::vector<std::string>& Native::history() { return historyList(); }
void Native::clearHistory() { historyList().clear(); }

}  // namespace tw
