/*
 * Formats printf-style messages, filters them by level and hands them to one shared sink, or to
 * standard error when no sink is set. logf builds the text and passes it to Logger::write, which
 * holds the mutex while the line goes out, so lines from two threads do not mix. That mutex is not
 * recursive, so a sink must not write a log line or call setSink itself.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tw {

namespace {
std::mutex g_mutex;  // the HTTP worker may log too
LogSink g_sink;
LogLevel g_min = LogLevel::Info;

// Runs the format twice: once on a copy of the arguments to measure, since reading a va_list uses
// it up, then into a string of that length. "%d" with 42 measures 2. An empty result or a format
// error gives an empty string.
std::string vformat(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, ap);
    return out;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Logger::setSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

void Logger::setMinLevel(LogLevel level) { g_min = level; }
LogLevel Logger::minLevel() { return g_min; }

void Logger::write(LogLevel level, const std::string& tag, const std::string& text) {
    if (level < g_min) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        g_sink(level, tag, text);
    } else {
        std::fprintf(stderr, "[%s] %s: %s\n", logLevelName(level), tag.c_str(), text.c_str());
    }
}

void logf(LogLevel level, const char* tag, const char* fmt, ...) {
    if (level < g_min) return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformat(fmt, ap);
    va_end(ap);
    Logger::write(level, tag ? tag : "", text);
}

std::string formatString(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformat(fmt, ap);
    va_end(ap);
    return text;
}

}  // namespace tw
