/*
 * Checks and encodes text before it is used in an address or as a package name. The letter and
 * digit tests compare ASCII ranges, so the locale plays no part.
 */
#include "services/ServiceSettings.h"

namespace services {

namespace {
// The platform store's web page for an app; the package identifier is appended.
constexpr const char* kStorePage = "https://store.tidewit.example/apps/details?id=";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string percentEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Bytes are read as unsigned so that those from 128 up give a table index of 8 to 15, not a
    // negative one. A space (32) becomes %20.
    for (unsigned char c : value) {
        if (isLetter(static_cast<char>(c)) || isDigit(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string storePageForPackage(const std::string& package) { return kStorePage + percentEncode(package); }

bool isValidPackageName(const std::string& package) {
    if (package.empty() || package.size() > 255) return false;
    int segments = 0;
    std::size_t start = 0;
    // The `<=` gives a trailing dot one more pass, where the empty segment is refused: "a.b."
    // fails at index 4. For "a.b" the segments end at 1 and 3, start becomes 4 and the loop stops
    // with two.
    while (start <= package.size()) {
        std::size_t dot = package.find('.', start);
        if (dot == std::string::npos) dot = package.size();
        if (dot == start || !isLetter(package[start])) return false;
        for (std::size_t i = start + 1; i < dot; ++i)
            if (!isLetter(package[i]) && !isDigit(package[i]) && package[i] != '_') return false;
        ++segments;
        start = dot + 1;
    }
    return segments >= 2;
}

bool isHttpUrl(const std::string& url) {
    std::size_t rest = 0;
    if (url.compare(0, 7, "http://") == 0) {
        rest = 7;
    } else if (url.compare(0, 8, "https://") == 0) {
        rest = 8;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters anywhere
    return true;
}

}  // namespace services
