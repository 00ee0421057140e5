/*
 * Keeps one replaceable callback and runs it on each language() call, so a changed language needs
 * no notification.
 */
#include "engine/platform/RenderSettings.h"

#include <utility>

namespace tw {

namespace {
RenderSettings::LanguageSource& source() {
    static RenderSettings::LanguageSource s;
    return s;
}
}  // namespace

void RenderSettings::setLanguageSource(LanguageSource s) { source() = std::move(s); }

std::string RenderSettings::language() { return source() ? source()() : std::string(); }

}  // namespace tw
