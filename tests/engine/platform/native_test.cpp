// Android stand-ins: recorded, logged, nothing installed, nothing opened.
#include <gtest/gtest.h>

#include "engine/base/Trace.h"
#include "engine/platform/Native.h"

using tw::Native;

TEST(NativeTest, StaticMethodLookupIsRecordedAndFalse) {
    // The history is reached through static calls, so entries left by an earlier test in the same
    // process would break the exact comparison below.
    Native::clearHistory();
    EXPECT_FALSE(Native::callStaticBoolMethod("org/tidewit/AppActivity", "isAppInstalled", "com.example.app"));
    Native::openURL("https://play.google.com/store/apps/details?id=com.example.app");
    // Comparing the whole vector pins order and count too: class and method joined by a dot, then
    // the argument.
    EXPECT_EQ(Native::history(), (std::vector<std::string>{
                                     "call org/tidewit/AppActivity.isAppInstalled com.example.app",
                                     "open https://play.google.com/store/apps/details?id=com.example.app"}));
    Native::clearHistory();
    EXPECT_TRUE(Native::history().empty());
}
