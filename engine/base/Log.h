#pragma once
// Levelled logging. Lines go to standard error by default; the runner installs a sink that also
// writes them to its trace.
#include <functional>
#include <string>

namespace tw {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

const char* logLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& text)>;

class Logger {
public:
    // Replaces the sink; an empty sink restores the default (standard error).
    static void setSink(LogSink sink);
    // Lines below this level are dropped before formatting.
    static void setMinLevel(LogLevel level);
    static LogLevel minLevel();
    static void write(LogLevel level, const std::string& tag, const std::string& text);
};

// printf-style helpers; tag names the room or component ("store", "texture", "main").
void logf(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

std::string formatString(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tw

#define TW_LOGD(tag, ...) ::tw::logf(::tw::LogLevel::Debug, tag, __VA_ARGS__)
#define TW_LOGI(tag, ...) ::tw::logf(::tw::LogLevel::Info, tag, __VA_ARGS__)
#define TW_LOGW(tag, ...) ::tw::logf(::tw::LogLevel::Warn, tag, __VA_ARGS__)
#define TW_LOGE(tag, ...) ::tw::logf(::tw::LogLevel::Error, tag, __VA_ARGS__)
