/*
 * Converts property-list XML into a tree of Values by walking the parsed elements recursively.
 * parse checks the <plist> wrapper and its single child, then Reader dispatches on the element
 * name and calls itself for the contents of dictionaries and arrays. The path to the current
 * element is passed down the recursion so that an error can say where it happened. The first error
 * ends the walk, and the caller receives the finished tree or none of it.
 */
#include "engine/assets/PropertyList.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/assets/XmlReader.h"

namespace tw::plist {

namespace {

// Returns an empty string when there is nothing but whitespace, which the number readers then
// refuse.
std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string where(const std::string& path) { return path.empty() ? std::string("(root)") : path; }

class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool read(const xmlNode* n, const std::string& path, int depth, Value& out) {
        // The outermost value has depth 0, so depth 64 is still accepted and 65 is refused, for
        // plain values as well as containers. This bounds the recursion on deeply nested input.
        if (depth > kMaxDepth) return fail(path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        const std::string tag = xml::name(n);
        if (tag == "dict") return readDict(n, path, depth, out);
        if (tag == "array") return readArray(n, path, depth, out);
        if (tag == "string" || tag == "date" || tag == "data") {
            // Whitespace inside <string> is part of the value and is kept. Dates and data are
            // trimmed, because line breaks and indentation around them carry no meaning.
            out = Value(tag == "string" ? xml::text(n) : trim(xml::text(n)));
            return true;
        }
        if (tag == "integer") return readInteger(n, path, out);
        if (tag == "real") return readReal(n, path, out);
        if (tag == "true" || tag == "false") {
            out = Value(tag == "true");
            return true;
        }
        return fail(path, "unknown element <" + tag + ">");
    }

private:
    bool fail(const std::string& path, const std::string& what) {
        error_ = where(path) + ": " + what;
        return false;
    }

    static std::string join(const std::string& path, const std::string& part) {
        return path.empty() ? part : path + "/" + part;
    }

    // Children must alternate between <key> and a value, hence the step of two. A key that appears
    // twice keeps its last value.
    bool readDict(const xmlNode* n, const std::string& path, int depth, Value& out) {
        ValueMap& map = out.asValueMap();
        auto kids = xml::children(n);
        for (std::size_t i = 0; i < kids.size(); i += 2) {
            if (!xml::isNamed(kids[i], "key"))
                return fail(path, "expected <key>, found <" + xml::name(kids[i]) + ">");
            std::string key = xml::text(kids[i]);
            const std::string childPath = join(path, key);
            // Tested before kids[i + 1] is touched, as a trailing key has no partner to look at.
            if (i + 1 >= kids.size()) return fail(childPath, "key has no value");
            if (xml::isNamed(kids[i + 1], "key")) return fail(childPath, "key has no value");
            Value v;
            if (!read(kids[i + 1], childPath, depth + 1, v)) return false;
            map[key] = std::move(v);
        }
        return true;
    }

    bool readArray(const xmlNode* n, const std::string& path, int depth, Value& out) {
        ValueVector& vec = out.asValueVector();
        auto kids = xml::children(n);
        vec.reserve(kids.size());
        for (std::size_t i = 0; i < kids.size(); ++i) {
            Value v;
            // Elements are named by index from 0, so the third item under "frames" is reported as
            // "frames[2]".
            if (!read(kids[i], path + "[" + std::to_string(i) + "]", depth + 1, v)) return false;
            vec.push_back(std::move(v));
        }
        return true;
    }

    bool readInteger(const xmlNode* n, const std::string& path, Value& out) {
        const std::string s = trim(xml::text(n));
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a valid number look out of range.
        errno = 0;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // The empty case needs its own test: with no text, `end` already points at the terminator
        // and looks like a full match. "12px" fails because `end` stops at the 'p'.
        if (s.empty() || *end != '\0') return fail(path, "\"" + s + "\" is not an integer");
        // Values are stored as int, so 3000000000 is refused even where long long can hold it.
        if (errno == ERANGE || v > INT_MAX || v < INT_MIN) return fail(path, "integer " + s + " out of range");
        out = Value(static_cast<int>(v));
        return true;
    }

    bool readReal(const xmlNode* n, const std::string& path, Value& out) {
        const std::string s = trim(xml::text(n));
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // strtod also accepts "inf" and "nan" and returns infinity for "1e999"; isfinite turns all
        // of these away.
        if (s.empty() || *end != '\0' || !std::isfinite(v)) return fail(path, "\"" + s + "\" is not a real number");
        out = Value(v);
        return true;
    }

    std::string& error_;
};

}  // namespace

// `root` is cleared first and filled last from a local value, so a failure midway leaves no
// partial tree in it. `error` is written only on failure.
bool parse(const uint8_t* data, std::size_t size, Value& root, std::string& error) {
    root = Value();
    std::string xmlError;
    xml::DocPtr doc = xml::parse(data, size, xmlError);
    if (!doc) {
        error = xmlError;
        return false;
    }
    const xmlNode* top = xmlDocGetRootElement(doc.get());
    if (!xml::isNamed(top, "plist")) {
        error = "root element is <" + xml::name(top) + ">, expected <plist>";
        return false;
    }
    auto kids = xml::children(top);
    if (kids.size() != 1) {
        error = "<plist> must hold exactly one value, holds " + std::to_string(kids.size());
        return false;
    }
    Reader reader(error);
    Value v;
    if (!reader.read(kids[0], "", 0, v)) return false;
    root = std::move(v);
    return true;
}

}  // namespace tw::plist
