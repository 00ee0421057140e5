/*
 * Checks which log lines pass the minimum level and what text the sink receives, when trace output
 * is delivered, and that formatString returns its full result. Logger and Trace keep their sink in
 * process-wide state. The tests therefore remove the sinks they install, since those capture a
 * vector local to the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

using namespace tw;

TEST(Logger, LevelsFilterAndSinkReceivesFormattedText) {
    std::vector<std::string> lines;
    Logger::setSink([&](LogLevel l, const std::string& tag, const std::string& text) {
        lines.push_back(std::string(logLevelName(l)) + " " + tag + " " + text);
    });
    Logger::setMinLevel(LogLevel::Warn);
    TW_LOGI("store", "dropped %d", 1);
    TW_LOGW("store", "kept %s=%d", "level", 7);
    TW_LOGE("texture", "missing picture \"%s\"", "a.png");
    // The level is global too, so it is put back to Info for whatever test runs next.
    Logger::setMinLevel(LogLevel::Info);
    Logger::setSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "warn store kept level=7");
    EXPECT_EQ(lines[1], "error texture missing picture \"a.png\"");
}

TEST(Trace, SilentUntilASinkIsInstalled) {
    EXPECT_FALSE(Trace::enabled());
    Trace::emit("sound", "nobody hears this");
    std::vector<std::string> got;
    Trace::setSink([&](const std::string& k, const std::string& d) { got.push_back(k + " " + d); });
    Trace::emit("store", "set 1level_ 3");
    Trace::setSink(nullptr);
    Trace::emit("store", "after");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "store set 1level_ 3");
}

TEST(FormatString, LongOutputIsNotTruncated) {
    // Expected length is 5000 + 3 = 5003 characters, so a cut at a fixed buffer size would show.
    std::string big(5000, 'x');
    EXPECT_EQ(formatString("%s|%d", big.c_str(), 42), big + "|42");
    EXPECT_EQ(formatString("Dapan%d", 13), "Dapan13");
}
