#pragma once
// Settings every drawing back end reads when it draws: which language placeholder labels are
// shown in. The game points the source at its stored "language" value; nothing else is needed
// from it, so the engine stays unaware of the store's keys.
#include <functional>
#include <string>

namespace tw {

class RenderSettings {
public:
    // Returns the current language suffix: "" Vietnamese, "e" English.
    using LanguageSource = std::function<std::string()>;
    // An empty source restores the default (Vietnamese).
    static void setLanguageSource(LanguageSource source);
    static std::string language();
};

}  // namespace tw
