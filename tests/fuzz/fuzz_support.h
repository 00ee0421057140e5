// What the fuzz targets share: quiet logs, scratch files of their own, and an HTTP client that
// answers every request with the bytes under test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"

namespace fuzz {

// Refused inputs log on every run; the fuzzer's own output is what counts.
inline void quietLogs() {
    tw::Logger::setMinLevel(static_cast<tw::LogLevel>(static_cast<int>(tw::LogLevel::Error) + 1));
}

// `name` with this process's id, in memory when the machine has /dev/shm (millions of writes),
// else in the temporary folder; parallel fuzz jobs never share one.
inline std::filesystem::path scratch(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / (name + "-" + std::to_string(::getpid()));
}

// Every request succeeds with 200 and the bytes `body()` gives when the request is answered.
template <typename Body>
void answerEveryRequestWith(Body body) {
    tw::HttpClient::setResponder([body](const tw::HttpRequest&) {
        const std::string_view bytes = body();
        tw::HttpResponse r;
        r.succeed = true;
        r.responseCode = 200;
        r.data.assign(bytes.begin(), bytes.end());
        return r;
    });
}

}  // namespace fuzz
