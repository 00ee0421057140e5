/*
 * Turns picture manifest JSON into a map from picture name to size, look, kind and caption. The
 * file loaders find and read the bytes, addFromData guards against exceptions, and parseDocument
 * walks the document with an EntryReader that checks the fields. The reader logs each problem and
 * clears a flag shared with parseDocument, so one bad field makes the result false while the good
 * entries are still stored. The load functions empty the map first; the add functions keep what is
 * there, and the first entry under a name wins.
 */
#include "engine/assets/PictureManifest.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

using json = nlohmann::json;

// Pairs a manifest word with its enum value; readChoice relies on the members being called name
// and value.
struct Shape {
    const char* name;
    PlaceholderLook::Shape value;
};
constexpr Shape kShapes[] = {
    {"rect", PlaceholderLook::Shape::Rect},       {"roundrect", PlaceholderLook::Shape::RoundRect},
    {"circle", PlaceholderLook::Shape::Circle},   {"ellipse", PlaceholderLook::Shape::Ellipse},
    {"triangle", PlaceholderLook::Shape::Triangle}, {"diamond", PlaceholderLook::Shape::Diamond},
    {"none", PlaceholderLook::Shape::None},
};

struct Kind {
    const char* name;
    PictureKind value;
};
// PictureKind::Thing has no word here, so an entry gets it only by leaving "kind" out.
constexpr Kind kKinds[] = {
    {"button", PictureKind::Button}, {"panel", PictureKind::Panel}, {"frame", PictureKind::Frame}, {"text", PictureKind::Text},
};

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#ff8000" gives 255, 128, 0 with alpha left at 255; "#ff800040" gives the same colour with alpha
// 64. The two accepted lengths guarantee whole digit pairs after the '#', so s[i + 1] stays in
// range. `out` is written only once every digit has passed.
bool parseColour(const std::string& s, Color4B& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color4B(v[0], v[1], v[2], v[3]);
    return true;
}

// Holds references to the file name and the caller's flag, so both must outlive the reader. The
// flag is only ever cleared here, never set back to true.
class EntryReader {
public:
    EntryReader(const std::string& file, bool& ok) : file_(file), ok_(ok) {}

    void error(const std::string& path, const std::string& what) {
        TW_LOGE("texture", "broken picture manifest \"%s\": %s: %s", file_.c_str(), path.c_str(), what.c_str());
        ok_ = false;
    }

    // Applies the look fields of `j` (an entry or the defaults) over `look`. False on a bad field.
    bool readLook(const json& j, const std::string& path, PlaceholderLook& look) {
        bool good = readChoice(j, "shape", path, kShapes, look.shape,
                          "expected one of rect, roundrect, circle, ellipse, triangle, diamond, none");
        // The call stands left of `&& good` so that it runs even after an earlier field failed;
        // swapped round, short-circuiting would hide the later errors and report one problem per
        // run.
        good = readColours(j, path, {{"fill", &look.fill}, {"outline", &look.outline}, {"text", &look.textColor}}) && good;
        if (auto it = j.find("label"); it != j.end()) good = readTexts(*it, path + "/label", look.labels) && good;
        if (auto it = j.find("symbol"); it != j.end()) {
            if (it->is_string()) look.symbol = it->get<std::string>();
            else good = fail(path + "/symbol", "expected a string");
        }
        return good;
    }

    // A field naming one of `choices` (each with .name and .value), stored into `out`.
    template <typename Choice, std::size_t N, typename T>
    bool readChoice(const json& j, const char* key, const std::string& path, const Choice (&choices)[N], T& out,
                    const char* expected) {
        auto it = j.find(key);
        // An absent field is no error and leaves `out` alone, which is how a value copied from the
        // defaults survives.
        if (it == j.end()) return true;
        if (it->is_string())
            for (const auto& c : choices)
                if (it->template get<std::string>() == c.name) {
                    out = c.value;
                    return true;
                }
        // Reached both by a value that is not a string and by a word not in the table.
        return fail(path + "/" + key, expected);
    }

    // Each key comes with the address its colour goes to. A missing or malformed colour leaves
    // that destination as it was, and the loop goes on to report the other bad ones.
    bool readColours(const json& j, const std::string& path,
                     std::initializer_list<std::pair<const char*, Color4B*>> colours) {
        bool good = true;
        for (const auto& [key, dst] : colours) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_string() || !parseColour(it->get<std::string>(), *dst))
                good = fail(path + "/" + key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return good;
    }

    // A string (every language) or an object of language suffix -> string.
    bool readTexts(const json& j, const std::string& path, std::map<std::string, std::string>& out) {
        if (j.is_string()) {
            out = {{"", j.get<std::string>()}};
            return true;
        }
        if (!j.is_object()) return fail(path, "expected a string or an object of language -> text");
        bool good = true;
        // An entry's own texts replace those inherited from the defaults; the two sets are not
        // merged, so an empty object leaves no text at all.
        out.clear();
        for (auto l = j.begin(); l != j.end(); ++l) {
            if (l.value().is_string()) out[l.key()] = l.value().get<std::string>();
            else good = fail(path + "/" + l.key(), "expected a string");
        }
        return good;
    }

    // "kind" and the caption fields, which only an entry (not the defaults) may carry.
    bool readKindAndCaption(const json& j, const std::string& path, PictureEntry& e) {
        bool good = readChoice(j, "kind", path, kKinds, e.kind, "expected one of button, panel, frame, text");
        // A text or panel picture is read through (a help card, a dialog); other words in passing.
        e.look.letterFloor = e.kind == PictureKind::Text || e.kind == PictureKind::Panel ? 22 : 18;
        if (auto it = j.find("letters"); it != j.end()) {
            // A value that is not a number becomes 0, which lies outside the range, so one error
            // branch covers both mistakes.
            const double v = it->is_number() ? it->get<double>() : 0;
            if (v >= 1 && v <= 512) e.look.letterFloor = static_cast<float>(v);
            else good = fail(path + "/letters", "expected the least letter size in points, 1 to 512");
        }
        auto text = j.find("caption");
        // Caption details without a caption fail the entry, with one error for each such key.
        for (const char* key : {"captionAt", "captionSize", "captionColor", "captionOutline", "captionFrontOnly"})
            if (j.contains(key) && text == j.end()) good = fail(path + "/" + key, "given without a \"caption\"");
        if (text == j.end()) return good;
        // Filled in while still mutable, then handed to the entry as a pointer to const, so copies
        // of the entry share one caption that they cannot change.
        auto cap = std::make_shared<PictureCaption>();
        good = readTexts(*text, path + "/caption", cap->texts) && good;
        if (auto it = j.find("captionAt"); it != j.end()) {
            if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
                cap->hasAt = true;
                cap->at = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
            } else {
                good = fail(path + "/captionAt", "expected [x, y] in points from the bottom left");
            }
        }
        if (auto it = j.find("captionSize"); it != j.end()) {
            const double v = it->is_number() ? it->get<double>() : 0;
            if (v > 0 && v <= 512) cap->size = static_cast<float>(v);
            else good = fail(path + "/captionSize", "expected a size in points, above 0 and at most 512");
        }
        good = readColours(j, path, {{"captionColor", &cap->color}, {"captionOutline", &cap->outline}}) && good;
        // Records that the key was given, whatever its colour; a malformed colour has already
        // failed the entry.
        cap->hasOutline = j.contains("captionOutline");
        if (auto it = j.find("captionFrontOnly"); it != j.end()) {
            if (it->is_boolean()) cap->frontOnly = it->get<bool>();
            else good = fail(path + "/captionFrontOnly", "expected true or false");
        }
        e.caption = std::move(cap);
        return good;
    }

    bool readSize(const json& j, const std::string& path, Size& out) {
        auto it = j.find("size");
        if (it == j.end()) return fail(path + "/size", "missing");
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return fail(path + "/size", "expected [width, height]");
        const double w = (*it)[0].get<double>(), h = (*it)[1].get<double>();
        // The range is tested before rounding: 0.6 is refused although it would round to 1, while
        // 100.5 passes and becomes 101.
        if (!(w >= 1 && h >= 1 && w <= PictureManifest::kMaxSide && h <= PictureManifest::kMaxSide))
            return fail(path + "/size", "width and height must lie in 1.." + std::to_string(PictureManifest::kMaxSide));
        out = Size(static_cast<float>(std::round(w)), static_cast<float>(std::round(h)));
        return true;
    }

private:
    bool fail(const std::string& path, const std::string& what) {
        error(path, what);
        return false;
    }
    const std::string& file_;
    bool& ok_;
};

}  // namespace

// The old entries are gone even when the new document turns out to be broken.
bool PictureManifest::loadFromData(const uint8_t* data, std::size_t size, const std::string& name) {
    entries_.clear();
    return addFromData(data, size, name);
}

// Catches what parseDocument does not handle itself. Entries stored before the exception stay in
// the map.
bool PictureManifest::addFromData(const uint8_t* data, std::size_t size, const std::string& name) {
    try {
        return parseDocument(data, size, name);
    } catch (const std::exception& e) {
        TW_LOGE("texture", "broken picture manifest \"%s\": %s", name.c_str(), e.what());
        return false;
    }
}

bool PictureManifest::parseDocument(const uint8_t* data, std::size_t size, const std::string& name) {
    // Must be declared before the reader, which keeps a reference to it; an error at any depth
    // reaches the final return this way.
    bool ok = true;
    EntryReader reader(name, ok);
    json doc;
    try {
        doc = json::parse(data, data + size);
    } catch (const json::exception& e) {
        // The library's message says where the text broke (line and column).
        reader.error("(root)", e.what());
        return false;
    }
    if (!doc.is_object()) {
        reader.error("(root)", "expected an object with \"pictures\"");
        return false;
    }
    PlaceholderLook defaults;
    if (auto d = doc.find("defaults"); d != doc.end()) {
        // The result of readLook can be ignored because an error has already cleared `ok`. The
        // default fields that did parse still apply, and the pictures are still read.
        if (!d->is_object()) reader.error("defaults", "expected an object");
        else reader.readLook(*d, "defaults", defaults);
    }
    auto pics = doc.find("pictures");
    if (pics == doc.end() || !pics->is_object()) {
        reader.error("pictures", "missing or not an object of picture name -> entry");
        return false;
    }
    for (auto it = pics->begin(); it != pics->end(); ++it) {
        const std::string path = "pictures/\"" + it.key() + "\"";
        if (it.key().empty()) {
            reader.error(path, "empty picture name");
            continue;
        }
        if (!it.value().is_object()) {
            reader.error(path, "expected an object");
            continue;
        }
        PictureEntry e;
        // Each entry starts from its own copy, so its overrides do not leak into the next one.
        // With a default "fill", an entry giving only "outline" keeps that fill.
        e.look = defaults;
        bool good = reader.readSize(it.value(), path, e.size);
        good = reader.readLook(it.value(), path, e.look) && good;
        good = reader.readKindAndCaption(it.value(), path, e) && good;
        // A partly read entry is never stored; its errors are already logged.
        if (!good) continue;
        // A JSON object holds a key once, so a hit here comes from a document added earlier. The
        // repeat is dropped and makes the result false.
        if (entries_.count(it.key())) {
            reader.error(path, "already listed by an earlier manifest file; the first entry is kept");
            continue;
        }
        entries_[it.key()] = std::move(e);
    }
    return ok;
}

// A file that cannot be found leaves the manifest empty, since clearing comes first.
bool PictureManifest::loadFromFile(const std::string& file) {
    entries_.clear();
    return addFromFile(file);
}

std::vector<std::string> PictureManifest::shippedFiles(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ec;
    if (std::filesystem::is_regular_file(root + "/pictures.json", ec)) files.push_back(root + "/pictures.json");
    std::vector<std::string> parts;
    // With the error code overloads, a missing or unreadable directory ends the loop instead of
    // throwing, and pictures.json alone may be returned.
    for (std::filesystem::directory_iterator it(root + "/pictures", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") parts.push_back(it->path().string());
    }
    // Directory iteration has no set order. Sorting makes it repeatable which file wins a name
    // listed twice: pictures.json before any part, then a.json before b.json.
    std::sort(parts.begin(), parts.end());
    files.insert(files.end(), parts.begin(), parts.end());
    return files;
}

bool PictureManifest::loadShipped(const std::string& root) {
    entries_.clear();
    const std::vector<std::string> files = shippedFiles(root);
    if (files.empty()) {
        TW_LOGE("texture", "no picture manifest under \"%s\"; only real picture files will load", root.c_str());
        return false;
    }
    bool ok = true;
    // The call comes first so that the remaining files load even after one has failed.
    for (const std::string& f : files) ok = addFromFile(f) && ok;
    return ok;
}

bool PictureManifest::addFromFile(const std::string& file) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        TW_LOGE("texture", "picture manifest \"%s\" not found; only real picture files will load", file.c_str());
        return false;
    }
    bool found = false;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(full, &found);
    if (!found) return false;
    // Errors name the file as the caller gave it, not the resolved path.
    return addFromData(bytes.data(), bytes.size(), file);
}

// Null when the name is not listed. The pointer stays valid while further documents are added,
// since std::map does not move its elements, but clear and the load functions invalidate it.
const PictureEntry* PictureManifest::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// The names come out in ascending order, the order of the map's keys.
std::vector<std::string> PictureManifest::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [k, v] : entries_) out.push_back(k);
    return out;
}

}  // namespace tw
