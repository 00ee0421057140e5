#pragma once
// Stand-ins for the Android side of the platform: a static Java method looked up through JNI and
// opening an address in the browser or store. On this machine no app is installed and nothing is
// opened: every call is recorded (history()) and logged, and traced as "native ...".
#include <string>
#include <vector>

namespace tw {

class Native {
public:
    // Looks up and calls a static boolean Java method with one string argument. No Java here:
    // records "call CLASS.METHOD ARG" and returns false (the app asked about is not installed).
    static bool callStaticBoolMethod(const std::string& className, const std::string& method, const std::string& arg);
    // Records "open URL"; nothing is opened.
    static void openURL(const std::string& url);

    static const std::vector<std::string>& history();
    static void clearHistory();
};

}  // namespace tw
