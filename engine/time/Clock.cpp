/*
 * Answers with std::time unless a value is pinned; the pin is one process-wide variable, so every
 * caller sees it.
 */
#include "engine/time/Clock.h"

#include <ctime>
#include <optional>

namespace tw {

namespace {
std::optional<int64_t> g_fixed;
}

int64_t Clock::nowSeconds() { return g_fixed ? *g_fixed : static_cast<int64_t>(std::time(nullptr)); }
void Clock::setFixedSeconds(int64_t seconds) { g_fixed = seconds; }
void Clock::clearFixedSeconds() { g_fixed.reset(); }
bool Clock::isFixed() { return g_fixed.has_value(); }

}  // namespace tw
