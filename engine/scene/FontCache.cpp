/*
 * Finds a font file for a name, opens it at a point size and measures or breaks text with it. The
 * file resolve() returns is what the measuring calls expect; they go through face() to openFace(),
 * which searches the open faces first and otherwise builds one from the bytes fileBytes() keeps.
 * wrap() rests wholly on lineWidth(), which estimates when no face opens, so layout gets numbers
 * even without a usable font. Faces and bytes are shared state: a face may be closed by a later
 * openFace(), while the bytes stay until clear().
 */
#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

// The error_code overload keeps a path that cannot be examined from throwing; it counts as absent.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

// Rounds to the nearest whole point, then clamps: 12.5 gives 13, 0.3 rounds to 0 and becomes 1,
// 900 becomes 512. NaN and infinity have no usable rounding, so they give 20.
int pointSize(float size) {
    if (!std::isfinite(size)) return 20;
    long v = std::lround(size);
    return static_cast<int>(std::clamp<long>(v, FontCache::kMinPointSize, FontCache::kMaxPointSize));
}

// Length in bytes of the UTF-8 sequence that starts with byte c (1 for stray bytes, so that
// broken text still advances).
std::size_t utf8Length(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

// Steps from lead byte to lead byte. A sequence cut off at the end of the text moves i past the
// size, which ends the loop with that character counted once.
std::size_t codepointCount(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += utf8Length(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

}  // namespace

// Built on first use and shared by all callers. Nothing locks the caches, so calls must not
// overlap between threads.
FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::~FontCache() { clear(); }

// Only the tests use the lower-case copy; the paths tried keep the caller's spelling, which
// matters on case-sensitive file systems. A project file that is nowhere to be found falls through
// to the system face: a missing "Title-Bold.ttf" gives DejaVuSans-Bold.ttf. That last path is
// returned unchecked, so a failure to open it shows up in openFace().
std::string FontCache::resolve(const std::string& fontName, FontKind kind) const {
    std::string low = lower(fontName);
    if (kind == FontKind::TrueType && (endsWith(low, ".ttf") || endsWith(low, ".otf"))) {
        // The project's own face wins: the path as given, on the search paths, then under the
        // assets folder.
        if (fileExists(fontName)) return fontName;
        std::string found = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (fileExists(found)) return found;
        const std::string& assets = FileUtils::getInstance()->getDefaultResourceRoot();
        if (fileExists(assets + "/" + fontName)) return assets + "/" + fontName;
        std::string base = std::filesystem::path(fontName).filename().string();
        if (fileExists(assets + "/fonts/" + base)) return assets + "/fonts/" + base;
    }
    // Bitmap fonts in the game are heavy digits and titles: the bold face reads closest.
    bool bold = kind == FontKind::Bitmap || low.find("bold") != std::string::npos;
    return std::string(kSystemFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void FontCache::reportOnce(const std::string& file, const std::string& why) {
    // One line per broken face, not one per measured string.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), file) != reportedMissing_.end()) return;
    reportedMissing_.push_back(file);
    TW_LOGE("font", "cannot open font \"%s\": %s", file.c_str(), why.c_str());
}

// The pointer stays good while other files are added, because map entries do not move; only
// clear() ends it.
const std::vector<uint8_t>* FontCache::fileBytes(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return it->second.empty() ? nullptr : &it->second;
    std::vector<uint8_t> bytes;
    std::string why;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // On error file_size() returns the largest possible value, so ec has to be tested before the
    // size is.
    if (ec) {
        why = ec.message();
    } else if (size == 0 || size > kMaxFileBytes) {
        why = size == 0 ? "the file is empty" : "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    } else {
        std::ifstream in(file, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        // A short read counts as a failure too: the partly filled buffer is emptied, so no
        // truncated font is kept.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            why = "the file cannot be read";
            bytes.clear();
        }
    }
    if (bytes.empty()) reportOnce(file, why);
    // A file that failed stays remembered as empty, so it is not read again for every string.
    auto& kept = files_[file] = std::move(bytes);
    return kept.empty() ? nullptr : &kept;
}

void* FontCache::openFace(const std::string& file, int size) {
    // Clamping comes before the search so that equal results share one face: requests for 600 and
    // 512 both look for 512.
    size = std::clamp(size, kMinPointSize, kMaxPointSize);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->size == size && it->file == file) {
            // splice relinks the node without copying it, so the face moves to the front as the
            // most recently used and its font pointer does not change.
            if (it != faces_.begin()) faces_.splice(faces_.begin(), faces_, it);
            return faces_.front().font;
        }
    }
    if (!ttfReady_) {
        // A failed start is remembered for the life of the cache, as clear() does not reset it.
        // Later calls return null without trying or logging again.
        if (ttfFailed_) return nullptr;
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            TW_LOGE("font", "cannot start the TrueType renderer: %s", TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    const std::vector<uint8_t>* bytes = fileBytes(file);
    if (!bytes) return nullptr;
    // The stream reads the cached bytes in place, which is why files_ must outlive the faces. The
    // cast to int cannot overflow, because fileBytes() refuses files above 64 MiB. The 1 below
    // hands the stream to SDL_ttf, which closes it with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!f) {
        reportOnce(file, TTF_GetError());
        return nullptr;
    }
    // Room is made only once the new face has opened, so a failed open closes nothing. With 24
    // faces held, the one at the back goes, and pointers to it that callers kept are dead from
    // here.
    if (faces_.size() >= kMaxFaces) {
        TTF_CloseFont(static_cast<TTF_Font*>(faces_.back().font));
        faces_.pop_back();
    }
    faces_.push_front(Face{file, size, f});
    return f;
}

void* FontCache::face(const std::string& file, float fontSize) { return openFace(file, pointSize(fontSize)); }

float FontCache::lineWidth(const std::string& utf8, const std::string& ttfFile, float fontSize) {
    if (utf8.empty()) return 0;
    if (auto* f = static_cast<TTF_Font*>(face(ttfFile, fontSize))) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    // Estimate of 0.6 of the point size for each character: 5 characters at 20 points give 60.
    return 0.6f * static_cast<float>(pointSize(fontSize)) * static_cast<float>(codepointCount(utf8));
}

float FontCache::lineHeight(const std::string& ttfFile, float fontSize) {
    if (auto* f = static_cast<TTF_Font*>(face(ttfFile, fontSize))) return static_cast<float>(TTF_FontLineSkip(f));
    // Without a face the baselines are taken as 1.2 times the point size apart, so 20 points give
    // 24.
    return 1.2f * static_cast<float>(pointSize(fontSize));
}

// Each '\n' ends a paragraph, and each paragraph yields at least one line. Empty text therefore
// gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> FontCache::wrap(const std::string& utf8, const std::string& ttfFile, float fontSize,
                                         float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = utf8.find('\n', start);
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || lineWidth(para, ttfFile, fontSize) <= maxWidth) {
            lines.push_back(para);
        } else {
            // Greedy: take as many whole words as fit; a word too long alone is cut between
            // characters.
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                // Skips the blank after the word, so a blank where a line breaks appears in
                // neither line. Within a line, the candidate puts it back.
                std::size_t next = sp == std::string::npos ? para.size() : sp + 1;
                std::string candidate = line.empty() ? word : line + " " + word;
                if (lineWidth(candidate, ttfFile, fontSize) <= maxWidth) {
                    line = candidate;
                } else if (!line.empty() && lineWidth(word, ttfFile, fontSize) <= maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    if (!line.empty()) {
                        lines.push_back(line);
                        line.clear();
                    }
                    // Cuts a word wider than the line. With an estimated 6 points a character and
                    // a maxWidth of 20, "abcdefg" becomes "abc", "def" and "g". The last piece
                    // stays open as the current line, so a following "h" joins it as "g h".
                    std::string piece;
                    for (std::size_t k = 0; k < word.size();) {
                        // The min keeps a sequence cut off at the end of the word from running
                        // past it.
                        std::size_t len = std::min(utf8Length(static_cast<unsigned char>(word[k])), word.size() - k);
                        std::string grown = piece + word.substr(k, len);
                        // A piece takes its first character without a width test, so a maxWidth
                        // narrower than one character gives one character a line instead of empty
                        // lines.
                        if (!piece.empty() && lineWidth(grown, ttfFile, fontSize) > maxWidth) {
                            lines.push_back(piece);
                            piece = word.substr(k, len);
                        } else {
                            piece = grown;
                        }
                        k += len;
                    }
                    line = piece;
                }
                i = next;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Also forgets which files were reported, so a font that is still broken is read and logged once
// more on its next use.
void FontCache::clear() {
    for (auto& f : faces_) TTF_CloseFont(static_cast<TTF_Font*>(f.font));
    faces_.clear();
    files_.clear();  // after the faces: they read from these bytes
    reportedMissing_.clear();
}

}  // namespace tw
